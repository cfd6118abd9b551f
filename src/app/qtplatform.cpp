/*
 * Answers the program's requests for dialogs, pointers, printing and help with Qt's own classes.
 * Message boxes, modal dialogs and file choosers run an event loop of their own, so the caller
 * continues only after the user has answered, while other events may be handled meanwhile. Two
 * things last between calls: whether an override cursor is in force, and the help viewer, built on
 * first use.
 */
#include "app/qtplatform.h"

#include "app/helpviewer.h"
#include "kernel/secondarywindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

Qt::CursorShape QtPlatform::cursorShape(Pointer pointer)
{
    switch (pointer) {
    case Pointer::Crosshair:
        return Qt::CrossCursor;
    case Pointer::Hourglass:
        return Qt::WaitCursor;
    case Pointer::Default:
        break;
    }
    return Qt::ArrowCursor;
}

void QtPlatform::beep()
{
    QApplication::beep();
}

Platform::Answer QtPlatform::messageBox(const QString &text, const QString &title,
                                        MessageStyle style)
{
    // Over the window the user is working in, not in the middle of the screen.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowFlags(kSecondaryWindowFlags);
    box.setWindowTitle(title);
    box.setText(text);
    switch (style) {
    case StyleStop:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case StyleQuestion:
    case StyleExclamation:
        box.setIcon(style == StyleQuestion ? QMessageBox::Question : QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Escape or closing the box counts as Cancel. The stop box has only OK, which Qt then
        // takes as its escape button, so it answers Ok however it is closed.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(QMessageBox::Ok);
    // Declared after the box and so destroyed before it; Qt drops a destroyed filter by itself.
    StayOnScreen stay;
    box.installEventFilter(&stay);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void QtPlatform::setPointer(Pointer pointer)
{
    // Qt keeps override cursors on a stack. Taking ours off before putting another on keeps at
    // most one there, so Hourglass twice and then Default leaves nothing behind.
    if (overridden_) {
        QApplication::restoreOverrideCursor();
        overridden_ = false;
    }
    if (pointer != Pointer::Default) {
        QApplication::setOverrideCursor(QCursor(cursorShape(pointer)));
        overridden_ = true;
    }
}

void QtPlatform::setWidgetPointer(QWidget &widget, Pointer pointer)
{
    // Has no visible effect while an override cursor is set, since that one wins over widget
    // cursors.
    widget.setCursor(cursorShape(pointer));
}

int QtPlatform::runModal(QDialog &dialog)
{
    StayOnScreen stay;
    dialog.installEventFilter(&stay);
    const int result = dialog.exec();
    // The dialog belongs to the caller and outlives the filter.
    dialog.removeEventFilter(&stay);
    return result;
}

Platform::PrintResult QtPlatform::printPage(const PageRenderer &render, const QString &jobName)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return PrintResult::NoPrinter;
    QPrinter printer(target, QPrinter::HighResolution);
    // Fine enough for sharp lines; the chart is drawn at this resolution.
    printer.setResolution(300);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(jobName);
    // Reported like a missing printer, which lets printChart offer the PDF file instead.
    if (!printer.isValid())
        return PrintResult::NoPrinter;
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintResult::Failed;
    // The renderer gets the printable area in printer dots, with its origin at the top left.
    // Resolution and orientation decide that size and must be set by now.
    render(painter, QRect(QPoint(0, 0), QSize(printer.width(), printer.height())));
    return painter.end() ? PrintResult::Printed : PrintResult::Failed;
}

// An empty name means the user cancelled; printChart relies on this.
QString QtPlatform::saveFileName(const QString &caption, const QString &suggested,
                                 const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}

QString QtPlatform::saveFileNameWithChoice(const QString &caption, const QString &suggested,
                                           const QString &filters, QString &chosen)
{
    // The file dialog writes the filter through its last argument, so it is given a copy, taken
    // over only when a name was picked.
    QString selected = chosen;
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption,
                                                      suggested, filters, &selected);
    if (!name.isEmpty())
        chosen = selected;
    return name;
}

QString QtPlatform::openFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}

void QtPlatform::showHelpContents(const QString &helpFile)
{
    // The viewer runs beside the program; nothing waits for it.
    if (!helpViewer_)
        helpViewer_ = std::make_unique<HelpViewer>();
    helpViewer_->showContents(helpFile);
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

// closeAllWindows stops at a window that refuses to close, but exit is called all the same. It
// returns to the caller, and the event loop ends once control is back there.
void QtPlatform::quit()
{
    if (helpViewer_)
        helpViewer_->close();
    QApplication::closeAllWindows();
    QApplication::exit(0);
}
