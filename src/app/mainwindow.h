// The main window `Chart`: the chart surface with its three panels and the
// menu bar through which every command is reached. It owns no state of its
// own beyond its widgets: everything it shows lives in AppState.
#pragma once

#include "chart/chartsurface.h"
#include "chart/clearedchart.h"
#include "document/designdocument.h"
#include "kernel/command.h"
#include "measure/measurement.h"
#include "points/workbench.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

struct AppState;
class ChartView;
class ConditionPanel;
class MarkerPanel;
class Platform;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;

namespace band {
class BandResponse;
}

class ChartWindow : public QMainWindow, private WindowShell
{
    Q_OBJECT
public:
    ChartWindow(AppState &state, Platform &platform, const QString &settingsPath,
                QWidget *parent = nullptr);
    ~ChartWindow() override;

    // The window's Load: applies the saved geometry, fits the surface and
    // clears the chart. Runs before the window is first shown.
    void load();

    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    ChartSurface &surface() { return surface_; }
    ChartView *chartView() const { return view_; }
    ConditionPanel *conditionPanel() const { return condition_; }
    MarkerPanel *markerPanel() const { return markers_; }
    QLabel *mouseMarker() const { return mouseMarker_; }
    // What the commands of every subsystem work with.
    Workbench &workbench() { return *bench_; }
    // The band response window and its locus on the chart.
    band::BandResponse &bandResponse() { return *band_; }
    // The measurement open on the chart, if any.
    measure::Measurement &measurement() { return measurement_; }
    // The design as a document: undo history, file, exports.
    document::DesignDocument &document() { return *document_; }
    // The table the menus are built from and wired by.
    const CommandTable &commands() const { return commands_; }

    // The window's own commands, reachable from the menu bar and from tests.
    void redrawAll();
    void showChartOfType() override;
    // The Option menu's chart types: the grid, then the points drawn again.
    void showImpedanceChart();
    void showAdmittanceChart();
    void showImmittanceChart();
    void rereadConditions() override;
    void enablePointMenus() override;
    void disablePointMenus() override;
    void quit();

    // The geometry of the live window in twips, as the settings file keeps it.
    struct Geometry
    {
        double left, top, width, height;
    };
    Geometry geometryInTwips() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The hourglass over a long drawing; nested drawings keep it until the
    // outermost one ends.
    void beginBusy() override;
    void endBusy() override;
    void clearAndShowChart() override;
    void rebuildPoints() override;
    void redrawAtRatio(double devicePixelRatio) override;
    void previewChanged() override;
    void previewEnded() override;

    void buildPanels();
    void handleResize();
    void fitSurface();
    // The part of the picture inside the window: a window dragged down to
    // its menu bar leaves the picture its old size, moved out of sight.
    QSize clientSize() const;
    void placePanels();
    void writeSettingsIfNormal();
    void showChart(int chartType, bool onClearedSurface);
    void switchChart(int chartType);
    void setChartChecks(const QString &checked);
    void keepOnScreen();

    AppState &state_;
    Platform &platform_;
    QString settingsPath_;
    ChartSurface surface_;
    chart::ClearedChartCache clearedChart_;
    ChartView *view_ = nullptr;
    ConditionPanel *condition_ = nullptr;
    QGroupBox *mouseFrame_ = nullptr;
    QLabel *mouseMarker_ = nullptr;
    MarkerPanel *markers_ = nullptr;
    CommandTable commands_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    std::unique_ptr<Workbench> bench_;
    std::unique_ptr<band::BandResponse> band_;
    measure::Measurement measurement_;
    std::unique_ptr<document::DesignDocument> document_;
    bool quitting_ = false;
    int busyDepth_ = 0;
    double surfaceRatio_ = 0.0; // above 0 while a printed page is drawn
};
