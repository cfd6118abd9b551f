// A platform seam for tests: records every beep, message box and pointer
// change, answers message boxes from a queue, and runs modal dialogs through
// scripts that drive the real dialog widgets.
#pragma once

#include "kernel/platform.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class ScriptedPlatform : public Platform
{
public:
    struct Message
    {
        QString text;
        QString title;
        MessageStyle style = StyleStop;
    };

    // A script for one modal run: it gets the shown dialog, may type into it
    // and click its buttons. The dialog's result after the script is returned.
    using DialogScript = std::function<void(QDialog &)>;

    // Answers for the coming message boxes, in order. When the queue is
    // empty the box is answered with `defaultAnswer` and counted in
    // `unansweredMessages`.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::Ok;
    int unansweredMessages = 0;

    // Runs while a message box is "open", before it is answered: a test can
    // look at the screen as the user sees it when asked.
    std::function<void(const Message &)> onMessage;

    std::deque<DialogScript> dialogScripts;
    int unscriptedDialogs = 0;

    int beeps = 0;
    std::vector<Message> messages;
    std::vector<Pointer> pointerHistory;
    Pointer pointer = Pointer::Default;
    std::vector<QString> helpRequests;
    // What the printer does with the next pages. A printed page is drawn
    // into an image of kPageSize (A4 landscape at 96 dpi) and kept.
    static constexpr QSize kPageSize{1123, 794};
    PrintResult printResult = PrintResult::Printed;
    std::vector<QImage> printedPages;
    std::vector<QString> printJobs;
    // Runs while the page is on the "printer", after it was drawn.
    std::function<void()> onPrint;

    // Answers for the coming file dialogs (an empty name is Cancel); each
    // dialog's suggested name is kept.
    std::deque<QString> saveFileNames;
    std::vector<QString> saveSuggestions;
    // The filter a save dialog with a choice leaves selected, in order; an
    // empty queue keeps the one it starts with.
    std::deque<QString> filterChoices;
    std::vector<QString> saveCaptions;
    // Answers for the coming open-file dialogs, likewise; each filter is kept.
    std::deque<QString> openFileNames;
    std::vector<QString> openFilters;
    int quitRequests = 0;

    void beep() override;
    Answer messageBox(const QString &text, const QString &title, MessageStyle style) override;
    void setPointer(Pointer p) override;
    void setWidgetPointer(QWidget &widget, Pointer p) override;
    int runModal(QDialog &dialog) override;
    PrintResult printPage(const PageRenderer &render, const QString &jobName) override;
    QString saveFileName(const QString &caption, const QString &suggested,
                         const QString &filter) override;
    QString saveFileNameWithChoice(const QString &caption, const QString &suggested,
                                   const QString &filters, QString &chosen) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    void showHelpContents(const QString &helpFile) override;
    void quit() override;

    // Queues an answer and returns *this, for chaining in tests.
    ScriptedPlatform &answer(Answer a)
    {
        answers.push_back(a);
        return *this;
    }
    const Message *lastMessage() const { return messages.empty() ? nullptr : &messages.back(); }
};
