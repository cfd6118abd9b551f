// The platform seam on Qt: QApplication's beep, QMessageBox, override
// cursors, QDialog::exec, QtPrintSupport, the file dialog and our own help
// viewer.
#pragma once

#include "kernel/platform.h"

#include <Qt>

#include <memory>

// Only declared here, so the constructor and destructor are defined in the source file, where the
// type is complete as unique_ptr needs it.
class HelpViewer;

class QtPlatform : public Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    // The one mapping behind both the application-wide and the per-widget pointer.
    static Qt::CursorShape cursorShape(Pointer pointer);

    void beep() override;
    Answer messageBox(const QString &text, const QString &title, MessageStyle style) override;
    void setPointer(Pointer pointer) override;
    void setWidgetPointer(QWidget &widget, Pointer pointer) override;
    int runModal(QDialog &dialog) override;
    PrintResult printPage(const PageRenderer &render, const QString &jobName) override;
    QString saveFileName(const QString &caption, const QString &suggested,
                         const QString &filter) override;
    // `chosen` goes in as the filter to preselect and comes out as the one the user picked; a
    // cancelled dialog leaves it unchanged.
    QString saveFileNameWithChoice(const QString &caption, const QString &suggested,
                                   const QString &filters, QString &chosen) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    void showHelpContents(const QString &helpFile) override;
    void quit() override;

private:
    // True while an override cursor set by setPointer is on Qt's stack.
    bool overridden_ = false;
    // Null until help is first asked for, so quit checks it.
    std::unique_ptr<HelpViewer> helpViewer_;
};
