#include "documentactions.h"

#include "app/mainwindow.h"
#include "document/designdocument.h"
#include "formats/design.h"
#include "formats/designwriter.h"
#include "support/scriptedplatform.h"

#include <QAction>
#include <QDir>

using namespace Qt::StringLiterals;

namespace soak {

namespace {

formats::Design designOf(ChartWindow &window)
{
    return window.document().design();
}

} // namespace

QString undoOnce(ChartWindow &window, Values &values, QString &note)
{
    QUndoStack &stack = window.document().history().stack();
    if (!stack.canUndo()) {
        note += u"nothing to undo"_s;
        window.action(u"DesignUndo"_s)->trigger();
        return {};
    }
    note += window.action(u"DesignUndo"_s)->text();
    const formats::Design before = designOf(window);
    window.action(u"DesignUndo"_s)->trigger();
    if (values.below(2) == 0) {
        note += u", then Redo"_s;
        window.action(u"DesignRedo"_s)->trigger();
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
    note += window.action(u"DesignRedo"_s)->text();
    window.action(u"DesignRedo"_s)->trigger();
    return {};
}

QString saveAndOpen(ChartWindow &window, ScriptedPlatform &platform, const QString &folder,
                    Values &values, QString &note)
{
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
    const formats::Design saved = designOf(window);
    platform.openFileNames.push_back(file);
    window.action(u"OpenDesign"_s)->trigger();
    // Open commits the condition boxes first, as every command does: what
    // that says is not about the file.
    for (std::size_t i = messages; i < platform.messages.size(); ++i) {
        if (platform.messages[i].text.startsWith(u"The design cannot be opened."_s))
            return u"the saved design was refused: "_s + platform.messages[i].text;
    }
    if (window.action(u"DesignUndo"_s)->text() != u"Undo open design"_s)
        return u"opening the design was no step"_s;
    if (!formats::identical(designOf(window), saved))
        return u"the opened design differs from the saved one"_s;
    return {};
}

} // namespace soak
