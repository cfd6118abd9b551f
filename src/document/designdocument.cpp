/*
 * Ties the design history to the window, the menu commands and the files. Table commands are
 * wrapped so that the history sees their start and end, while changes made outside a command reach
 * it through event filters that ask for a checkpoint. Opening and reopening both end in openFile,
 * saving under an old or a new name in saveTo, and these two set path_, which decides whether a
 * plain save asks for a name. Captions and window title are refreshed from the undo stack and
 * path_ together.
 */
#include "document/designdocument.h"

#include "chart/chartview.h"
#include "document/documentcommands.h"
#include "document/documentmessages.h"
#include "formats/designreader.h"
#include "formats/designwriter.h"
#include "formats/exportlist.h"
#include "kernel/eventhook.h"
#include "kernel/platform.h"
#include "points/conditionpanel.h"
#include "points/workbench.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace document {

namespace {

// The window's undo keys win over a text box's own undo, as its Ctrl+Z
// and Ctrl+Y do.
class UndoKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QKeySequence pressed(key->keyCombination());
            for (const QKeySequence &ours : {QKeySequence(Qt::ALT | Qt::Key_Backspace),
                                             QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace),
                                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
                if (pressed == ours) {
                    // Qt offers a key as ShortcutOverride before it runs a shortcut, and a widget
                    // that accepts the offer gets the key as ordinary input. Left ignored and kept
                    // from the box by returning true, it goes on to the window's shortcut.
                    event->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A condition box's commit: leaving it, or Enter or Tab in it (which the
// panel takes for itself before the box sees them).
bool isCommit(const QEvent &event)
{
    if (event.type() == QEvent::FocusOut)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent &>(event).key();
    // Qt reports the keypad's Enter apart from Return, and Shift+Tab as Backtab, so each needs its
    // own test.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
           key == Qt::Key_Backtab;
}

QAction *actionOf(QWidget &window, const QString &name)
{
    // Null when the window has no action of that name, so callers test the result.
    return window.findChild<QAction *>(name);
}

QString withSuffix(const QString &path, const QString &suffix)
{
    // Any suffix already there is kept: with "json", "filter" becomes "filter.json" but
    // "filter.txt" stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + suffix : path;
}

} // namespace

QString lastDesignPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value counts as unset, since it would make the file's place depend on the
    // directory the program was started in.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/tarquil/last-design.json"_s;
}

DesignDocument::DesignDocument(Workbench &bench, PageDrawer drawPage, QString keptPath)
    : bench_(bench), history_(bench), drawPage_(std::move(drawPage)), keptPath_(std::move(keptPath))
{
    connect(&history_, &DesignHistory::changed, this, &DesignDocument::followHistory);
}

void DesignDocument::wrapCommands(CommandTable &table)
{
    for (Command &row : table) {
        // Document commands stay unwrapped, so undo, open and the like do not open a step around
        // themselves.
        if (row.kind != Command::Kind::Item || !row.run || isDocumentCommand(row))
            continue;
        // The old run is moved into the closure before row.run is overwritten. Wrapping the same
        // table twice would therefore nest one step inside another.
        row.run = [this, run = std::move(row.run), id = row.id] {
            history_.beginStep();
            run();
            history_.endCommand(id);
        };
    }
}

void DesignDocument::attach()
{
    QWidget &window = bench_.window;
    if (QAction *redo = actionOf(window, u"DesignRedo"_s))
        redo->setShortcuts({QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Owned by this object. Only boxes that exist in the window now get the filter; one created
    // later would keep its own undo keys.
    auto *keys = new UndoKeys(this);
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        edit->installEventFilter(keys);
    // A condition committed on leaving its box, outside any command, is a
    // step of its own; it is looked for once the commit (and any question
    // it asks) is over.
    auto later = [this] { QTimer::singleShot(0, &history_, &DesignHistory::checkpoint); };
    auto *commits = new EventHook(this, isCommit, later);
    for (QLineEdit *box :
         {bench_.conditions.frequency, bench_.conditions.zoReal, bench_.conditions.zoImag})
        box->installEventFilter(commits);
    // After a question the commit asked, the focus comes back.
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, later);
    // A resize of the chart is drawn anew without the constant curves: the
    // design is looked at again once the redraw is over.
    bench_.view.installEventFilter(new EventHook(this, isResize, later));
    history_.reset();
}

formats::Design DesignDocument::design() const
{
    formats::Design d = history_.design();
    // The measurement is fetched anew from its provider, when one is set, and replaces whatever
    // the history's design carries.
    if (measurement_.provide)
        d.measurement = measurement_.provide();
    return d;
}

bool DesignDocument::isModified() const
{
    // The cast is there only to reach stack(); isClean changes nothing. Undoing back to the step
    // that was marked clean makes the design unmodified again.
    return !const_cast<DesignHistory &>(history_).stack().isClean();
}

void DesignDocument::followHistory()
{
    QUndoStack &stack = history_.stack();
    QWidget &window = bench_.window;
    if (QAction *undo = actionOf(window, u"DesignUndo"_s)) {
        undo->setText(messages::undoCaption(stack.canUndo() ? stack.undoText() : QString()));
        undo->setEnabled(stack.canUndo());
    }
    if (QAction *redo = actionOf(window, u"DesignRedo"_s)) {
        redo->setText(messages::redoCaption(stack.canRedo() ? stack.redoText() : QString()));
        redo->setEnabled(stack.canRedo());
    }
    const QString name = path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
    window.setWindowTitle(messages::windowTitle(name, isModified()));
}

void DesignDocument::tell(const QString &text)
{
    bench_.platform.beep();
    bench_.platform.messageBox(text, messages::kTitle, Platform::StyleStop);
}

void DesignDocument::save()
{
    if (path_.isEmpty())
        saveAs();
    else
        saveTo(path_);
}

void DesignDocument::saveAs()
{
    history_.checkpoint();
    const QString suggested = path_.isEmpty() ? QDir::current().filePath(u"design.json"_s) : path_;
    const QString chosen =
        bench_.platform.saveFileName(messages::kSaveCaption, suggested, messages::kDesignFilter);
    if (!chosen.isEmpty())
        saveTo(withSuffix(chosen, u"json"_s));
}

bool DesignDocument::saveTo(const QString &path)
{
    // save comes here without a checkpoint, and after saveAs the state may have changed while the
    // dialog was open. A change noticed only after setClean would show the file as modified
    // although it was just written.
    history_.checkpoint();
    const formats::SaveResult result = formats::saveDesign(path, design());
    if (!result) {
        tell(
            messages::failed(messages::Failure::Save, QString::fromStdString(result.error.text())));
        // path_ and the clean mark are untouched here, so a failed save leaves the design tied to
        // its former file and still modified if it was.
        return false;
    }
    path_ = path;
    history_.stack().setClean();
    // Called directly because the title also depends on path_, and setClean need not signal
    // anything when the stack was clean already.
    followHistory();
    return true;
}

void DesignDocument::open()
{
    const QString chosen =
        bench_.platform.openFileName(messages::kOpenCaption, messages::kDesignFilter);
    if (!chosen.isEmpty())
        openFile(chosen, messages::kOpenStep, true);
}

void DesignDocument::reopenLast()
{
    if (!QFileInfo::exists(keptPath_)) {
        tell(messages::kNothingKept);
        return;
    }
    openFile(keptPath_, messages::kReopenStep, false);
}

void DesignDocument::openFile(const QString &path, const QString &stepName, bool named)
{
    bench_.conditions.rereadConditions();
    // The whole file is read and checked before the design is replaced, so a failure returns with
    // the present design and path_ still in place.
    const formats::DesignResult read = formats::readDesignFile(path, designChecks());
    if (!read) {
        tell(messages::failed(messages::Failure::Open, QString::fromStdString(read.error.text())));
        return;
    }
    history_.replaceDesign(*read.design, stepName);
    if (measurement_.take)
        measurement_.take(read.design->measurement);
    // The kept design is no file of the user's: saving it asks for a name.
    path_ = named ? path : QString();
    // Only after replaceDesign, so that the mark falls on the opened design and not on the one
    // before it.
    if (named)
        history_.stack().setClean();
    followHistory();
}

void DesignDocument::keepAtQuit()
{
    const formats::Design d = design();
    // Without points nothing is written, and a design kept earlier stays on disk.
    if (d.points.empty())
        return;
    QDir().mkpath(QFileInfo(keptPath_).path());
    (void)formats::saveDesign(keptPath_, d);
}

void DesignDocument::exportList()
{
    history_.checkpoint();
    const QString chosen = bench_.platform.saveFileName(
        messages::kListCaption, QDir::current().filePath(u"points.csv"_s), messages::kListFilter);
    if (chosen.isEmpty())
        return;
    const AppState &state = bench_.state;
    const formats::SaveResult result = formats::exportPointList(
        withSuffix(chosen, u"csv"_s), design(), state.piValue, state.radToDeg);
    if (!result)
        tell(
            messages::failed(messages::Failure::List, QString::fromStdString(result.error.text())));
}

void DesignDocument::exportPicture()
{
    history_.checkpoint();
    const QStringList filters = pictureFilters();
    QString filter = filters.front();
    const QString chosen = bench_.platform.saveFileNameWithChoice(
        messages::kPictureCaption, QDir::current().filePath(u"chart.png"_s), filters.join(u";;"_s),
        filter);
    if (chosen.isEmpty())
        return;
    // The filter chosen in the dialog decides the format. kSvg is a marker among the scales, not a
    // size: it selects vector output, and any other value is the scale of a PNG. A name typed as
    // "chart" becomes "chart.svg" or "chart.png" accordingly.
    const double scale = pictureScale(filter);
    const QString path = withSuffix(chosen, scale == kSvg ? u"svg"_s : u"png"_s);
    QString error;
    const bool written = scale == kSvg
                             ? writeSvg(bench_, drawPage_, path, error)
                             : writePng(path, pagePicture(bench_, drawPage_, scale), error);
    if (!written)
        tell(messages::failed(messages::Failure::Picture,
                              QString::fromStdString(formats::shownName(path)) + u": "_s + error));
}

} // namespace document
