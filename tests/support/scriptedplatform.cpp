/*
 * Stands in for the desktop during a test, so no call here waits for a person. Calls that need a
 * reply take the front of a queue the test filled beforehand, and an empty queue gives a fixed
 * fallback instead of blocking. Arguments and counts pile up in public members for the test to
 * check afterwards.
 */
#include "support/scriptedplatform.h"

#include "app/qtplatform.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QWidget>

void ScriptedPlatform::beep()
{
    ++beeps;
}

Platform::Answer ScriptedPlatform::messageBox(const QString &text, const QString &title,
                                              MessageStyle style)
{
    messages.push_back({text, title, style});
    // Runs before the queue is looked at, so the hook can still queue the answer to this very box.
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
    // Taken off the queue before it runs, so a dialog opened from inside the script gets the next
    // entry, not this one again.
    DialogScript script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    // A script that never accepts the dialog thus reports Rejected, whatever result it held
    // before.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QApplication::processEvents();
    script(dialog);
    QApplication::processEvents();
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

Platform::PrintResult ScriptedPlatform::printPage(const PageRenderer &render,
                                                  const QString &jobName)
{
    printJobs.push_back(jobName);
    // A failed print still leaves its job name, but nothing is rendered and onPrint stays silent.
    if (printResult != PrintResult::Printed)
        return printResult;
    QImage page(kPageSize, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the page is copied into the list.
        QPainter painter(&page);
        render(painter, page.rect());
    }
    printedPages.push_back(page);
    if (onPrint)
        onPrint();
    return printResult;
}

namespace {

// The next queued answer of a file dialog; Cancel when none is left.
QString nextName(std::deque<QString> &names)
{
    if (names.empty())
        return {};
    QString name = names.front();
    names.pop_front();
    return name;
}

} // namespace

QString ScriptedPlatform::saveFileName(const QString &caption, const QString &suggested,
                                       const QString &)
{
    saveCaptions.push_back(caption);
    saveSuggestions.push_back(suggested);
    return nextName(saveFileNames);
}

QString ScriptedPlatform::openFileName(const QString &, const QString &filter)
{
    openFilters.push_back(filter);
    return nextName(openFileNames);
}

QString ScriptedPlatform::saveFileNameWithChoice(const QString &caption, const QString &suggested,
                                                 const QString &filters, QString &chosen)
{
    QString name = saveFileName(caption, suggested, filters);
    if (!filterChoices.empty()) {
        // A cancelled dialog leaves `chosen` alone yet still uses up its filter entry: with names
        // "", "a" and filters F, G, the second dialog gets G.
        if (!name.isEmpty())
            chosen = filterChoices.front();
        filterChoices.pop_front();
    }
    return name;
}

void ScriptedPlatform::showHelpContents(const QString &helpFile)
{
    helpRequests.push_back(helpFile);
}

void ScriptedPlatform::quit()
{
    ++quitRequests;
}
