// The design as a document: its undo history, the file it was saved to or
// opened from, the design kept at Quit, and the exports. Owned by the main
// window beside AppState; its menu commands are in documentcommands.h.
#pragma once

#include "document/history.h"
#include "document/pictureexport.h"
#include "formats/design.h"
#include "kernel/command.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct Workbench;

namespace document {

// An open measurement goes into a saved design and comes back with an
// opened one. Both unset by default: a design is then saved without one,
// and a measurement in an opened file is left aside.
struct MeasurementHook
{
    std::function<std::optional<formats::DesignMeasurement>()> provide;
    std::function<void(const std::optional<formats::DesignMeasurement> &)> take;
};

// Where Quit keeps the design: tarquil/last-design.json in the user's state
// directory ($XDG_STATE_HOME, by default ~/.local/state), never beside the
// settings file.
QString lastDesignPath();

class DesignDocument : public QObject
{
    Q_OBJECT
public:
    DesignDocument(Workbench &bench, PageDrawer drawPage, QString keptPath = lastDesignPath());

    DesignHistory &history() { return history_; }
    DesignSteps &steps() { return history_; }
    void setMeasurementHook(MeasurementHook hook) { measurement_ = std::move(hook); }

    // Makes every menu command of `table` (but this document's own) one
    // undo step.
    void wrapCommands(CommandTable &table);
    // Connects to the built window: the Undo and Redo items follow the
    // history, the title the file and its changes, and the condition boxes'
    // commits become steps. Takes the design as it is as the start.
    void attach();

    // The menu commands.
    void undo() { history_.undo(); }
    void redo() { history_.redo(); }
    void save();
    void saveAs();
    void open();
    void reopenLast();
    void exportPicture();
    void exportList();

    // Quit's part: keeps a design with points where reopenLast() finds it.
    // A failed write is silent, as the settings file's is.
    void keepAtQuit();

    const QString &filePath() const { return path_; }
    bool isModified() const;
    formats::Design design() const;

private:
    bool saveTo(const QString &path);
    void openFile(const QString &path, const QString &stepName, bool named);
    void tell(const QString &text);
    void followHistory();

    Workbench &bench_;
    DesignHistory history_;
    PageDrawer drawPage_;
    QString keptPath_;
    QString path_;
    MeasurementHook measurement_;
};

} // namespace document
