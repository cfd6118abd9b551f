// The switches of the main window a command may throw, whichever layer the
// command lives in: the main window implements them, and each layer's
// commands reach them through their bench.
#pragma once

class WindowShell
{
public:
    virtual ~WindowShell() = default;
    // Commits the three boxes of the operating-conditions panel, as leaving
    // each of them would: every command does this first, since a menu click
    // leaves the focus in a box.
    virtual void rereadConditions() = 0;
    // The menus that need a point: Rotate, Circle, Erase marker.
    virtual void enablePointMenus() = 0;
    virtual void disablePointMenus() = 0;
    // Clears the surface and draws the grid of the current chart type.
    virtual void clearAndShowChart() = 0;
    // Draws the grid of the current chart type over what is on the surface.
    virtual void showChartOfType() = 0;
    // Draws every stored point and path again and lists every point in its
    // own notation, the active one selected.
    virtual void rebuildPoints() = 0;
    // The full redraw, with the surface at `devicePixelRatio` device pixels
    // per logical pixel (a printed page's resolution) from now on; 0 goes
    // back to the screen's.
    virtual void redrawAtRatio(double devicePixelRatio) = 0;
    // The hourglass over a long drawing; calls nest.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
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
