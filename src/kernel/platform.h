// The platform seam: every side effect that blocks, needs the user's answer
// in a window of its own, or leaves the process. The program talks only to
// this interface; QtPlatform does the real thing, and the tests script it.
#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QDialog;
class QPainter;
class QWidget;

class Platform
{
public:
    enum class Answer { Ok, Cancel };
    enum class Pointer { Default, Crosshair, Hourglass };
    enum class PrintResult { Printed, NoPrinter, Failed };

    // Draws one page: the painter is open on it, `page` is the area to fill
    // in the painter's device pixels.
    using PageRenderer = std::function<void(QPainter &painter, const QRect &page)>;

    // Message-box styles in use: OK with a stop icon, OK/Cancel with a
    // question icon, OK/Cancel with an exclamation icon. The numbers are the
    // design's style codes (icon plus buttons).
    enum MessageStyle : int { StyleStop = 16, StyleQuestion = 33, StyleExclamation = 49 };

    virtual ~Platform() = default;

    virtual void beep() = 0;
    virtual Answer messageBox(const QString &text, const QString &title, MessageStyle style) = 0;

    // The application-wide pointer (hourglass over long drawings).
    virtual void setPointer(Pointer pointer) = 0;
    // The pointer shown over one window's area (crosshair over the chart).
    virtual void setWidgetPointer(QWidget &widget, Pointer pointer) = 0;

    // Shows the dialog modally and returns its result code when it has closed.
    virtual int runModal(QDialog &dialog) = 0;

    // Prints one page on the default printer; the renderer runs only when a
    // printer is there to take the page.
    virtual PrintResult printPage(const PageRenderer &render, const QString &jobName) = 0;

    // Asks for the name of a file to save, starting from `suggested`; empty
    // when the user cancels.
    virtual QString saveFileName(const QString &caption, const QString &suggested,
                                 const QString &filter) = 0;
    // Asks for an existing file to open; empty when the user cancels.
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;

    // The same with a choice among `filters` (separated by ";;"): `chosen`
    // is the one selected at first and, when a name is given, the one the
    // user left selected.
    virtual QString saveFileNameWithChoice(const QString &caption, const QString &suggested,
                                           const QString &filters, QString &chosen) = 0;

    // Asks the help viewer for the contents page of a help file given by name.
    virtual void showHelpContents(const QString &helpFile) = 0;

    // Ends the program at once.
    virtual void quit() = 0;
};
