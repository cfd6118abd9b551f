// The band response of the active point while its window is open: the
// window, the band locus on the chart and what keeps them following the
// work. Owned by the main window, which tells it of full redraws, chart
// switches and clears; the element windows' previews reach it through the
// window shell.
//
// The locus drawn is remembered, so it can be drawn again in white: when the
// point, the preview or the span changes, and when the window closes.
#pragma once

#include "band/bandlocus.h"
#include "band/bandspan.h"
#include "rotation/pointnetwork.h"

#include <QObject>

#include <memory>

struct Workbench;

namespace band {

class BandWindow;

class BandResponse : public QObject
{
    Q_OBJECT
public:
    explicit BandResponse(Workbench &bench);
    ~BandResponse() override;

    // Option ▸ Band response: opens the window beside the main window, or
    // brings it forward.
    void open();
    // Closes the window and erases the locus.
    void close();
    BandWindow *window() const { return window_.get(); }
    bool isOpen() const { return window_ != nullptr; }

    // The loads of markers placed from measurements; by default every
    // marker is its fixed impedance.
    void setLoadOf(rotation::LoadOf loadOf);

    // Evaluates what the window should show now and, where it changed,
    // updates the plot and erases and draws the locus.
    void refresh();
    // The same once control is back in the event loop, after the command
    // under way has finished changing the points.
    void refreshSoon();

    // From the main window: the surface was cleared (the locus went with
    // it); the points were drawn again on a cleared surface (the locus is
    // drawn again); the chart type is about to change and has changed.
    void surfaceCleared();
    void pointsRedrawn();
    void beforeChartSwitch();
    void afterChartSwitch();

    // From the element windows, through the shell.
    void previewChanged();
    void previewEnded();

    // The window's Export: asks for a file name and writes the samples shown
    // as CSV, or as Touchstone for a name ending in .s1p.
    void exportResponse();

    const BandLocus &shownLocus() const { return shown_; }

private:
    struct Response;
    Response evaluateNow() const;
    void replaceLocus(const BandLocus &locus);

    Workbench &bench_;
    rotation::LoadOf loadOf_;
    std::unique_ptr<BandWindow> window_;
    BandSpan span_;
    BandLocus shown_;
    bool refreshPending_ = false;
    bool cutGrid_ = false;    // an erase since the chart was last drawn whole
    bool previewing_ = false; // an element window's Set drew a preview
};

} // namespace band
