// What a command works with: the state record, the platform seam, the chart
// surface and the parts of the main window it reads or updates. The main
// window provides one; the commands themselves live with their subsystems,
// so the window does not grow with every feature.
#pragma once

struct AppState;
class ChartSurface;
class ChartView;
class ConditionPanel;
class MarkerPanel;
class Platform;
class QLabel;
class QWidget;

// The switches of the main window a command may throw.
class WindowShell
{
public:
    virtual ~WindowShell() = default;
    // The menus that need a point: Rotate, Circle, Erase marker.
    virtual void enablePointMenus() = 0;
    virtual void disablePointMenus() = 0;
    // Clears the surface and draws the grid of the current chart type.
    virtual void clearAndShowChart() = 0;
    // Draws the grid of the current chart type over what is on the surface.
    virtual void showChartOfType() = 0;
    // The full redraw, with the surface at `devicePixelRatio` device pixels
    // per logical pixel (a printed page's resolution) from now on; 0 goes
    // back to the screen's.
    virtual void redrawAtRatio(double devicePixelRatio) = 0;
    // The hourglass over a long drawing; calls nest.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
};

struct Workbench
{
    AppState &state;
    Platform &platform;
    ChartSurface &surface;
    QWidget &window; // parent of dialogs; element windows align with it
    ConditionPanel &conditions;
    MarkerPanel &markers;
    QLabel &mouseMarker;
    ChartView &view;
    WindowShell &shell;
};

// The hourglass for the lifetime of a scope.
class BusyScope
{
public:
    explicit BusyScope(WindowShell &shell) : shell_(shell) { shell_.beginBusy(); }
    ~BusyScope() { shell_.endBusy(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    WindowShell &shell_;
};
