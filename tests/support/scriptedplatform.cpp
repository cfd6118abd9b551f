#include "support/scriptedplatform.h"

#include "app/qtplatform.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

void ScriptedPlatform::beep() { ++beeps; }

Platform::Answer ScriptedPlatform::messageBox(const QString &text, const QString &title, int style)
{
    messages.push_back({text, title, style});
    if (onMessage)
        onMessage(messages.back());
    if (answers.empty()) {
        ++unansweredMessages;
        return defaultAnswer;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedPlatform::setPointer(Pointer p)
{
    pointer = p;
    pointerHistory.push_back(p);
}

void ScriptedPlatform::setWidgetPointer(QWidget &widget, Pointer p)
{
    // The shape is kept on the widget so tests can read it as a user would see it.
    widget.setCursor(QtPlatform::cursorShape(p));
}

int ScriptedPlatform::runModal(QDialog &dialog)
{
    if (dialogScripts.empty()) {
        ++unscriptedDialogs;
        return QDialog::Rejected;
    }
    DialogScript script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QApplication::processEvents();
    script(dialog);
    QApplication::processEvents();
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

bool ScriptedPlatform::printPicture(const QImage &picture, const QString &)
{
    printedPictures.push_back(picture);
    return printSucceeds;
}

void ScriptedPlatform::showHelpContents(const QString &helpFile) { helpRequests.push_back(helpFile); }

void ScriptedPlatform::quit() { ++quitRequests; }
