// The main window: its panels and menus, the window's life (load, resize,
// quit), the chart types and the full redraw.
#include "app/mainwindow.h"

#include "app/accessiblenames.h"
#include "app/commandtable.h"
#include "app/featurejoins.h"
#include "app/menubar.h"
#include "app/printchart.h"
#include "app/settings.h"
#include "app/splash.h"
#include "band/bandresponse.h"
#include "chart/chartview.h"
#include "chart/clearedchart.h"
#include "chart/cursorcommands.h"
#include "chart/grid.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "kernel/platform.h"
#include "kernel/twips.h"
#include "measure/measurecommands.h"
#include "measure/openmeasurement.h"
#include "points/conditionpanel.h"
#include "points/erasemarker.h"
#include "points/markercommands.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "rotation/replay.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

using namespace Qt::StringLiterals;

ChartWindow::ChartWindow(AppState &state, Platform &platform, const QString &settingsPath,
                         QWidget *parent)
    : QMainWindow(parent), state_(state), platform_(platform), settingsPath_(settingsPath)
{
    setObjectName(u"Chart"_s);
    setWindowTitle(u"Tarquil"_s);
    setWindowIcon(QIcon(programLogo(64)));
    setAttribute(Qt::WA_DeleteOnClose, false);

    view_ = new ChartView(surface_, this);
    setCentralWidget(view_);
    surface_.setChangedHandler([this](const QRect &rect) { view_->surfaceChanged(rect); });

    buildPanels();
    bench_ =
        std::make_unique<Workbench>(Workbench{{state_, platform_, surface_, *view_, *this, *this},
                                              *condition_,
                                              *markers_,
                                              *mouseMarker_});
    band_ = std::make_unique<band::BandResponse>(*bench_);
    document_ = std::make_unique<document::DesignDocument>(
        *bench_,
        [this](QPainter &painter, const QRect &page) { app::drawPage(*bench_, painter, page); });
    app::joinFeatures(*bench_, measurement_, *band_, *document_);
    // The menus and what each item does, from one table; every command is
    // one undo step.
    commands_ = app::commandTable(*this, *bench_, measurement_, *document_);
    document_->wrapCommands(commands_);
    app::MenuBarParts parts = app::buildMenuBar(*menuBar(), commands_, *this);
    actions_ = std::move(parts.actions);
    menus_ = std::move(parts.menus);
    measure::enableWhileOpen(measurement_, {actions_.value(u"CloseMeasurement"_s),
                                            actions_.value(u"FromMeasurement"_s)});
    nameControlsForScreenReaders(*this);
    connect(view_, &ChartView::mouseMoved, this,
            [this](float x, float y) { measure::pointerMoved(*bench_, measurement_, x, y); });
    connect(view_, &ChartView::mousePressed, this, [this](float x, float y) {
        const DesignStepScope step(document_->steps());
        measure::chartPressed(*bench_, measurement_, x, y);
    });
    // Leaving the picture is leaving the square: no stale readout or crosshair.
    connect(view_, &ChartView::mouseLeft, this,
            [this] { measure::pointerMoved(*bench_, measurement_, 2.0f, 2.0f); });
    // What is drawn against Zo and is not a point: the measured trace.
    connect(condition_, &ConditionPanel::zoChanged, this, [this] {
        if (measurement_.isOpen())
            measure::showMeasurementChange(*bench_);
    });
    connect(condition_, &ConditionPanel::qCursorAllowed, this,
            [this](bool allowed) { actions_.value(u"DrawQcursor"_s)->setEnabled(allowed); });

    // Qt's text boxes claim Ctrl+C, Ctrl+Z and Ctrl+Y for themselves; the
    // window's shortcuts must win wherever the focus is.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    document_->attach();

    const double dpi = twips::logicalDpi(this);
    move(twips::toPixels(2580, dpi), twips::toPixels(5865, dpi));
    resize(twips::toPixels(9480, dpi), twips::toPixels(6075, dpi));
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::buildPanels()
{
    condition_ = new ConditionPanel(state_, platform_, view_);

    mouseFrame_ = new QGroupBox(view_);
    panels::styleFrame(mouseFrame_, u"MouseMarkerFrame"_s, u"Mouse Position"_s, true);
    twips::place(mouseFrame_, 6360, 1080, 3015, 675);
    mouseMarker_ = panels::label(mouseFrame_, u"MouseMarker"_s, u"Label6"_s);
    mouseMarker_->setAlignment(Qt::AlignCenter);
    twips::place(mouseMarker_, 120, 360, 2775, 255);

    markers_ = new MarkerPanel(state_, surface_, view_);
    // The panels sit on the picture but are not part of it: a click on a
    // caption or a frame is not a click on the chart.
    for (QWidget *panel : std::initializer_list<QWidget *>{condition_, mouseFrame_, markers_}) {
        panel->setCursor(Qt::ArrowCursor);
        panel->setAttribute(Qt::WA_NoMousePropagation);
    }
}

QAction *ChartWindow::action(const QString &name) const
{
    return actions_.value(name);
}

QMenu *ChartWindow::menu(const QString &name) const
{
    return menus_.value(name);
}

void ChartWindow::load()
{
    state_.chartReady = false;
    const double dpi = twips::logicalDpi(this);
    move(twips::toPixels(state_.windowLeft, dpi), twips::toPixels(state_.windowTop, dpi));
    const QScreen *screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1 << 14, 1 << 14);
    resize(twips::sizeWithin(state_.windowWidth, state_.windowHeight, dpi, room));
    keepOnScreen();
    fitSurface();
    placePanels();
    state_.chartReady = true;
    points::clearAll(*bench_);
    document_->history().reset();
}

void ChartWindow::keepOnScreen()
{
    // A hand-edited or stale position (a screen since unplugged) must not
    // open the window where nobody can see it: at least a corner of its
    // title area has to lie on some screen.
    const QRect grab(pos(), QSize(qMin(width(), 200), 40));
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(grab))
            return;
    }
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        move(primary->availableGeometry().topLeft());
}

ChartWindow::Geometry ChartWindow::geometryInTwips() const
{
    const double dpi = twips::logicalDpi(this);
    return {twips::fromPixels(x(), dpi), twips::fromPixels(y(), dpi),
            twips::fromPixels(width(), dpi), twips::fromPixels(height(), dpi)};
}

QSize ChartWindow::clientSize() const
{
    return (view_->geometry() & rect()).size();
}

void ChartWindow::fitSurface()
{
    const QSize client = clientSize();
    if (client.height() <= 0 || client.width() <= 0)
        return;
    surface_.fit(client, surfaceRatio_ > 0.0 ? surfaceRatio_ : view_->devicePixelRatioF());
}

void ChartWindow::placePanels()
{
    const ChartFrame &frame = surface_.frame();
    if (!frame.valid())
        return;
    // Right of the chart where they fit; in a narrow window they move left
    // just enough to stay whole with their borders, and never past the left
    // edge.
    const int clientWidth = view_->width() - twips::toPixels(60, twips::logicalDpi(this));
    auto place = [&](QWidget *panel, double y) {
        QPoint p = frame.toPixel(QPointF(1.1, y)).toPoint();
        p.setX(std::max(0, std::min(p.x(), clientWidth - panel->width())));
        panel->move(p);
    };
    place(condition_, 1.05);
    place(mouseFrame_, 0.622);
    place(markers_, 0.36);
}

void ChartWindow::changeEvent(QEvent *event)
{
    // Minimising, restoring and maximising: the settings follow the state
    // even when the size does not change. A change of size redraws through
    // the resize event; the picture survives a minimise as it is.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !quitting_)
        writeSettingsIfNormal();
}

void ChartWindow::resizeEvent(QResizeEvent *event)
{
    // Every change of size, also the one that maximising or restoring
    // brings. A change of state alone (minimising) needs no handling: a
    // minimised window neither redraws nor writes the settings.
    QMainWindow::resizeEvent(event);
    handleResize();
}

void ChartWindow::handleResize()
{
    if (quitting_)
        return;
    if (!isMinimized() && state_.chartReady)
        redrawAll();
    writeSettingsIfNormal();
}

void ChartWindow::writeSettingsIfNormal()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const Geometry g = geometryInTwips();
    writeSettings(state_, WindowGeometry{g.left, g.top, g.width, g.height}, settingsPath_);
}

void ChartWindow::beginBusy()
{
    if (busyDepth_++ == 0)
        platform_.setPointer(Platform::Pointer::Hourglass);
}

void ChartWindow::endBusy()
{
    if (--busyDepth_ == 0)
        platform_.setPointer(Platform::Pointer::Default);
}

void ChartWindow::redrawAll()
{
    if (clientSize().height() <= 0)
        return;
    const BusyScope busy(*this);
    const double dpi = twips::logicalDpi(this);
    state_.windowWidth = twips::fromPixels(width(), dpi);
    state_.windowHeight = twips::fromPixels(height(), dpi);
    fitSurface();
    placePanels();
    clearAndShowChart();
    rebuildPoints();
    chart::redrawCursors(*bench_);
}

void ChartWindow::rebuildPoints()
{
    const BusyScope busy(*this);
    rotation::replayPaths(surface_, state_);
    points::relistPoints(*bench_);
    band_->pointsRedrawn();
}

void ChartWindow::redrawAtRatio(double devicePixelRatio)
{
    surfaceRatio_ = devicePixelRatio;
    redrawAll();
}

void ChartWindow::previewChanged()
{
    band_->previewChanged();
}

void ChartWindow::previewEnded()
{
    band_->previewEnded();
}

void ChartWindow::setChartChecks(const QString &checked)
{
    for (const QString &name : {u"Z_chart"_s, u"Y_chart"_s, u"I_chart"_s})
        actions_.value(name)->setChecked(name == checked);
}

void ChartWindow::showChart(int chartType, bool onClearedSurface)
{
    static const QString checks[] = {u"Z_chart"_s, u"Y_chart"_s, u"I_chart"_s};
    const BusyScope busy(*this);
    setChartChecks(checks[chartType]);
    if (onClearedSurface)
        chart::drawClearedChart(surface_, clearedChart_, state_, ChartType(chartType));
    else
        chart::drawChartOfType(surface_, state_, ChartType(chartType));
    // Over the grid and under every point and path.
    measure::drawOpenTrace(surface_, measurement_, state_);
}

void ChartWindow::clearAndShowChart()
{
    // The same pixels as clearing and drawing the chart, but a chart drawn on
    // a cleared surface of this size before is copied back instead.
    const int type = int(state_.chartType);
    if (type >= 0 && type <= 2)
        showChart(type, true);
    else
        surface_.clear();
    band_->surfaceCleared();
}

void ChartWindow::switchChart(int chartType)
{
    // The old grid drawn in white wipes whatever lies on its lines: the
    // points, their paths and labels, the SWR cursors and Q lines are drawn
    // again on top, as a full redraw draws them.
    const BusyScope busy(*this);
    band_->beforeChartSwitch();
    showChart(chartType, false);
    rotation::replayPaths(surface_, state_);
    chart::redrawCursors(*bench_);
    band_->afterChartSwitch();
}

void ChartWindow::showImpedanceChart()
{
    switchChart(0);
}
void ChartWindow::showAdmittanceChart()
{
    switchChart(1);
}
void ChartWindow::showImmittanceChart()
{
    switchChart(2);
}

void ChartWindow::showChartOfType()
{
    const int type = int(state_.chartType);
    if (type >= 0 && type <= 2)
        showChart(type, false);
}

void ChartWindow::rereadConditions()
{
    condition_->rereadConditions();
}

void ChartWindow::enablePointMenus()
{
    for (const Command &row : commands_) {
        if (row.needsPoint)
            actions_.value(row.id)->setEnabled(true);
    }
}

void ChartWindow::disablePointMenus()
{
    for (const Command &row : commands_) {
        if (row.needsPoint)
            actions_.value(row.id)->setEnabled(false);
    }
    // The cursor lists are emptied with the points: nothing left to erase.
    for (const QString &name : {u"EraseSWRCircle"_s, u"EraseQcursor"_s})
        actions_.value(name)->setEnabled(false);
    state_.lastSwrCursor = -1;
    state_.lastQCursor = -1;
}

void ChartWindow::quit()
{
    if (quitting_)
        return;
    writeSettingsIfNormal();
    quitting_ = true;
    document_->keepAtQuit();
    platform_.quit();
}

void ChartWindow::closeEvent(QCloseEvent *event)
{
    quit();
    event->accept();
}

bool ChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // With text selected, Ctrl+C copies it rather than quitting.
        const auto *edit = qobject_cast<QLineEdit *>(watched);
        const bool copies = key->key() == Qt::Key_C && edit && edit->hasSelectedText();
        if (key->modifiers() == Qt::ControlModifier && !copies &&
            (key->key() == Qt::Key_C || key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)) {
            event->ignore();
            return true; // not for the text box: let the window's shortcut run
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
