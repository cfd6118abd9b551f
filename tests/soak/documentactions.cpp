/*
 * Drives the window's own menu actions and compares the design before and after each command.
 * Names for the file dialogs are queued on the ScriptedPlatform before the action is triggered,
 * and a refusal shows as growth of its message list. An empty return means that nothing broke,
 * while `note` gathers what was done for the failure report. The caller's draws from `Values`
 * decide the variations, such as a cancelled dialog or a Redo after Undo.
 */
#include "documentactions.h"

#include "app/mainwindow.h"
#include "chart/chartsurface.h"
#include "document/pictureexport.h"
#include "document/designdocument.h"
#include "formats/design.h"
#include "formats/designwriter.h"
#include "support/scriptedplatform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace soak {

namespace {

// Returns a copy, so a design taken before a command stays as it was while the command changes the
// document.
formats::Design designOf(ChartWindow &window)
{
    return window.document().design();
}

} // namespace

QString undoOnce(ChartWindow &window, Values &values, QString &note)
{
    QUndoStack &stack = window.document().history().stack();
    // With nothing to undo the command is triggered all the same, and no comparison follows.
    if (!stack.canUndo()) {
        note += u"nothing to undo"_s;
        window.action(u"DesignUndo"_s)->trigger();
        return {};
    }
    // The text is read before the trigger because it names the step about to be undone; afterwards
    // it would name another one.
    note += window.action(u"DesignUndo"_s)->text();
    const formats::Design before = designOf(window);
    window.action(u"DesignUndo"_s)->trigger();
    // In the other half of the cases the design stays undone, which leaves a step for a later
    // redoOnce.
    if (values.below(2) == 0) {
        note += u", then Redo"_s;
        window.action(u"DesignRedo"_s)->trigger();
        // The comparison itself is made by identical(); the two JSON texts only serve the report,
        // the expected design first.
        if (!formats::identical(designOf(window), before))
            return u"Redo after Undo did not give the design back:\n"_s +
                   QString::fromUtf8(formats::designJson(before, QJsonDocument::Compact)) +
                   u"\n"_s +
                   QString::fromUtf8(formats::designJson(designOf(window), QJsonDocument::Compact));
    }
    return {};
}

QString redoOnce(ChartWindow &window, QString &note)
{
    // There is no earlier design at hand to compare with here, so the result is empty; undoOnce
    // does the checking of Redo.
    note += window.action(u"DesignRedo"_s)->text();
    window.action(u"DesignRedo"_s)->trigger();
    return {};
}

QString saveAndOpen(ChartWindow &window, ScriptedPlatform &platform, const QString &folder,
                    Values &values, QString &note)
{
    // Three names, soak0.json to soak2.json, so later saves also land on files that are already
    // there.
    const QString file = QDir(folder).filePath(u"soak%1.json"_s.arg(values.below(3)));
    note += u"save and open "_s + file;
    const std::size_t messages = platform.messages.size();
    platform.saveFileNames.push_back(file);
    window.action(u"SaveDesignAs"_s)->trigger();
    if (platform.messages.size() != messages) {
        // A design the file cannot hold (a chart type from a hand-edited
        // settings file) is refused with a reason: nothing to open.
        note += u": "_s + platform.messages.back().text;
        return {};
    }
    // Taken after the save, not before it: the command commits the condition boxes first, and that
    // may change the design that goes into the file.
    const formats::Design saved = designOf(window);
    platform.openFileNames.push_back(file);
    window.action(u"OpenDesign"_s)->trigger();
    // Open commits the condition boxes first, as every command does: what
    // that says is not about the file.
    for (std::size_t i = messages; i < platform.messages.size(); ++i) {
        // Only messages that came after the save are looked at, and only this opening phrase
        // counts as a refusal of the file.
        if (platform.messages[i].text.startsWith(u"The design cannot be opened."_s))
            return u"the saved design was refused: "_s + platform.messages[i].text;
    }
    // The undo text names the newest step, so this shows that Open put itself on the history as
    // one step that can be undone.
    if (window.action(u"DesignUndo"_s)->text() != u"Undo open design"_s)
        return u"opening the design was no step"_s;
    if (!formats::identical(designOf(window), saved))
        return u"the opened design differs from the saved one"_s;
    return {};
}

QString writeOnce(ChartWindow &window, ScriptedPlatform &platform, const QString &folder,
                  Values &values, QString &note)
{
    const formats::Design before = designOf(window);
    const std::size_t kept = window.surface().keptFigures().size();
    const std::size_t messages = platform.messages.size();
    // One command in four is cancelled, played by queuing an empty file name. Reopen asks for no
    // name and ignores this.
    const bool cancel = values.below(4) == 0;
    // Stays empty after a cancel, or when Save design did not ask for a name, and then the file
    // check at the end is skipped. It is also skipped when a message came up. A missing file has
    // size 0 for QFileInfo, so missing and empty files fail alike.
    QString written; // the file a completed command leaves
    switch (values.below(4)) {
    case 0: {
        note += u"save design"_s;
        // Without a name yet it asks for one.
        const QString file = QDir(folder).filePath(u"saved.json"_s);
        QFile::remove(file); // what is there after the command is its own
        platform.saveFileNames.push_back(cancel ? QString() : file);
        window.action(u"SaveDesign"_s)->trigger();
        // An empty queue means the command took the name. If the design already had a file, the
        // name is still queued and nothing is expected at `file`; it is cleared so that it cannot
        // answer a later dialog.
        const bool asked = platform.saveFileNames.empty();
        platform.saveFileNames.clear();
        if (asked && !cancel)
            written = file;
        break;
    }
    case 1:
        note += u"reopen last design"_s;
        window.action(u"ReopenDesign"_s)->trigger();
        // Returns before the comparison below, since reopening may rightly replace the design.
        return {}; // a step of its own, with Undo as after Open
    case 2: {
        const QStringList filters = document::pictureFilters();
        const QString filter = filters[int(values.below(std::uint64_t(filters.size())))];
        note += u"export picture as "_s + filter;
        // The name has no suffix: the export is expected to add the one that belongs to the
        // filter. Both possible files are removed first, so a picture from an earlier round cannot
        // pass for a new one.
        const QString file = QDir(folder).filePath(u"picture"_s);
        for (const char *suffix : {".png", ".svg"})
            QFile::remove(file + QLatin1String(suffix));
        platform.filterChoices.push_back(filter);
        platform.saveFileNames.push_back(cancel ? QString() : file);
        window.action(u"ExportPicture"_s)->trigger();
        platform.filterChoices.clear();
        if (!cancel)
            written = file + (document::pictureScale(filter) == document::kSvg ? u".svg"_s : u".png"_s);
        break;
    }
    default: {
        note += u"export list"_s;
        const QString file = QDir(folder).filePath(u"points.csv"_s);
        QFile::remove(file);
        platform.saveFileNames.push_back(cancel ? QString() : file);
        window.action(u"ExportList"_s)->trigger();
        if (!cancel)
            written = file;
        break;
    }
    }
    if (cancel)
        note += u", cancelled"_s;
    // A name the command did not take must not be left for the next dialog.
    platform.saveFileNames.clear();
    if (!formats::identical(designOf(window), before))
        return note + u" changed the design"_s;
    if (window.surface().keptFigures().size() != kept)
        return note + u" changed the constant curves kept on the chart"_s;
    // A refusal says why; otherwise the file is there.
    if (!written.isEmpty() && platform.messages.size() == messages &&
        QFileInfo(written).size() <= 0)
        return note + u" wrote nothing to "_s + written;
    return {};
}

} // namespace soak
