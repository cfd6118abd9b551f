// The match window: from the active point to Zo, every L-network and line
// solution in a table, with exact and rounded part values, the SWR and
// return loss the rounded network reaches and the SWR ≤ 2 band of the whole
// network it leaves, from the marker's load on. Choosing a row previews its
// loci on the chart (the previous row's wiped to the pixel); Apply commits
// them as rotation points; Cancel, Esc or the close box wipe the preview and
// add nothing.
#pragma once

#include "chart/chartsurface.h"
#include "kernel/cornerwindow.h"
#include "match/solutionpreview.h"
#include "network/match.h"
#include "rotation/pointnetwork.h"

#include <optional>
#include <vector>

struct Workbench;
class QComboBox;
class QLabel;
class QTableWidget;

namespace match {

class MatchWindow : public CornerWindow
{
    Q_OBJECT
public:
    // `loadOf` gives a marker's load across frequency where it has one (a
    // measured load); every other marker is its fixed impedance.
    explicit MatchWindow(Workbench &bench, const rotation::LoadOf &loadOf = {});

    QComboBox *seriesBox() const { return series_; }
    QTableWidget *table() const { return table_; }
    QLabel *targetLabel() const { return target_; }
    // The chosen row's point reached and band, or why there is no solution.
    QLabel *readout() const { return readout_; }
    QPushButton *applyButton() const { return apply_; }
    QPushButton *cancelButton() const { return cancel_; }

private:
    void solve();
    void choose(int row);
    void onApply();
    void dismiss() override;
    void showEvent(QShowEvent *event) override;
    void wipe();
    void keepCleanChart();
    // Draws the loci of entries_ over the chart as it is now.
    void drawPreview();
    // After a redraw that took the preview off the chart, draws it again.
    void previewAgain();

    Workbench &bench_;
    // The network behind the active point, for the bands: the same for
    // every series, as nothing changes the points while the window is open.
    std::optional<network::Network> path_;
    QComboBox *series_ = nullptr;
    QTableWidget *table_ = nullptr;
    QLabel *target_ = nullptr;
    QLabel *readout_ = nullptr;
    QPushButton *apply_ = nullptr;
    QPushButton *cancel_ = nullptr;

    network::MatchRequest request_;
    network::MatchResult result_;
    std::vector<QString> reached_; // per row
    // The rotations of the chosen row, and its loci on the chart.
    std::vector<network::RotationEntry> entries_;
    SolutionPreview shown_;
    // The chart before the first preview, and the figures it kept.
    std::optional<ChartSurface::Snapshot> clean_;
    std::vector<ChartSurface::Figure> cleanKept_;
    std::uint64_t previewed_ = 0;     // the surface's changes() after the preview
    std::uint64_t previewStarts_ = 0; // and its starts()
};

} // namespace match
