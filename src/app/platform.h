// The platform seam: every side effect that blocks, needs the user's answer
// in a window of its own, or leaves the process. The program talks only to
// this interface; QtPlatform does the real thing, and the tests script it.
#pragma once

#include <QString>

class QDialog;
class QImage;
class QWidget;

class Platform
{
public:
    enum class Answer { Ok, Cancel };
    enum class Pointer { Default, Crosshair, Hourglass };

    // Message-box styles in use: OK with a stop icon, OK/Cancel with a
    // question icon, OK/Cancel with an exclamation icon.
    static constexpr int StyleStop = 16;
    static constexpr int StyleQuestion = 33;
    static constexpr int StyleExclamation = 49;

    virtual ~Platform() = default;

    virtual void beep() = 0;
    virtual Answer messageBox(const QString &text, const QString &title, int style) = 0;

    // The application-wide pointer (hourglass over long drawings).
    virtual void setPointer(Pointer pointer) = 0;
    // The pointer shown over one window's area (crosshair over the chart).
    virtual void setWidgetPointer(QWidget &widget, Pointer pointer) = 0;

    // Shows the dialog modally and returns its result code when it has closed.
    virtual int runModal(QDialog &dialog) = 0;

    // Prints a window's picture as one page on the default printer.
    virtual bool printPicture(const QImage &picture, const QString &jobName) = 0;

    // Asks the help viewer for the contents page of a help file given by name.
    virtual void showHelpContents(const QString &helpFile) = 0;

    // Ends the program at once.
    virtual void quit() = 0;
};
