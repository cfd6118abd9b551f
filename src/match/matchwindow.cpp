#include "match/matchwindow.h"

#include "chart/chartview.h"
#include "chart/constantcircles.h"
#include "kernel/appstate.h"
#include "kernel/eventhook.h"
#include "kernel/panelframe.h"
#include "match/applymatch.h"
#include "match/matchrows.h"
#include "match/matchtexts.h"
#include "network/eseries.h"
#include "points/markerpanel.h"
#include "points/simplecombo.h"
#include "points/workbench.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace match {

namespace {

constexpr network::ESeries kSeries[] = {network::ESeries::None, network::ESeries::E6,
                                        network::ESeries::E12,  network::ESeries::E24,
                                        network::ESeries::E48,  network::ESeries::E96};

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

MatchWindow::MatchWindow(Workbench &bench, const rotation::LoadOf &loadOf)
    : CornerWindow(bench.window, u"MatchToZo"_s, 9600, 5700), bench_(bench),
      path_(rotation::networkOfPoint(bench.state, bench.state.activePoint, loadOf))
{
    setWindowTitle(QString::fromUtf16(text::kTitle));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panels::label(this, u"Label1"_s, QString::fromUtf16(text::kStart), true));
    QLabel *marker = panels::label(this, u"Marker"_s, bench.markers.markerList->text());
    marker->setFont(font());
    layout->addWidget(marker);
    target_ = panels::label(this, u"Target"_s, QString());
    target_->setWordWrap(true);
    layout->addWidget(target_);

    auto *seriesRow = new QHBoxLayout;
    QLabel *seriesCaption =
        panels::label(this, u"SeriesCaption"_s, QString::fromUtf16(text::kSeries));
    series_ = new QComboBox(this);
    series_->setObjectName(u"Series"_s);
    for (const network::ESeries s : kSeries)
        series_->addItem(network::seriesName(s));
    seriesCaption->setBuddy(series_);
    seriesRow->addWidget(seriesCaption);
    seriesRow->addWidget(series_);
    seriesRow->addStretch();
    layout->addLayout(seriesRow);

    table_ = new QTableWidget(0, int(columnCaptions().size()), this);
    table_->setObjectName(u"Solutions"_s);
    table_->setHorizontalHeaderLabels(columnCaptions());
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    // Rows of one line of text, so every solution shows without scrolling.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);

    readout_ = panels::label(this, u"Reached"_s, QString());
    readout_->setWordWrap(true);
    readout_->setMinimumHeight(2 * readout_->fontMetrics().lineSpacing());
    layout->addWidget(readout_);

    auto *buttons = new QHBoxLayout;
    apply_ = addButton(u"Apply"_s, QString::fromUtf16(text::kApply), 0, 0);
    cancel_ = addButton(u"Cancel"_s, QString::fromUtf16(text::kCancel), 0, 0);
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    makeDefault(apply_);
    setStartFocus(table_);

    // A resize draws the chart anew without the preview: the chosen row is
    // drawn again over the new picture once that redraw is over.
    bench_.view.installEventFilter(new EventHook(
        this, isResize, [this] { QTimer::singleShot(0, this, &MatchWindow::previewAgain); }));

    connect(apply_, &QPushButton::clicked, this, &MatchWindow::onApply);
    connect(cancel_, &QPushButton::clicked, this, &MatchWindow::reject);
    connect(series_, &QComboBox::currentIndexChanged, this, &MatchWindow::solve);
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row != previous)
                    choose(row);
            });
    solve();
}

void MatchWindow::solve()
{
    const int keep = std::max(0, table_->currentRow());
    wipe();
    const int index = std::clamp(series_->currentIndex(), 0, int(std::size(kSeries)) - 1);
    request_ = matchRequest(bench_.state, kSeries[index]);
    result_ = network::solveMatch(request_);
    target_->setText(targetText(result_, bench_.state.zo, request_.frequencyHz));
    const std::vector<MatchRow> rows = matchRows(request_, result_, path_);
    reached_.clear();
    {
        const QSignalBlocker quiet(table_);
        table_->clearContents();
        table_->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const MatchRow &row = rows[std::size_t(r)];
            const QString texts[] = {row.topology, row.element1,   row.element2,
                                     row.swr,      row.returnLoss, row.band};
            for (int c = 0; c < int(std::size(texts)); ++c)
                table_->setItem(r, c, cell(texts[c]));
            reached_.push_back(row.reached);
        }
        table_->resizeColumnsToContents();
    }
    if (rows.empty()) {
        readout_->setText(statusText(result_));
        apply_->setEnabled(false);
        return;
    }
    // The same row again after a change of series: its loci move to the
    // rounded values.
    const int row = std::min(keep, int(rows.size()) - 1);
    {
        const QSignalBlocker quiet(table_);
        table_->setCurrentCell(row, 0);
    }
    choose(row);
}

void MatchWindow::choose(int row)
{
    wipe();
    if (row < 0 || row >= int(result_.solutions.size()))
        return;
    const network::MatchSolution &solution = result_.solutions[std::size_t(row)];
    const bool rounded = request_.series != network::ESeries::None;
    readout_->setText(reached_[std::size_t(row)]);
    if (const auto entries = solutionEntries(solution, rounded, request_.frequencyHz)) {
        entries_ = *entries;
        drawPreview();
    }
}

void MatchWindow::drawPreview()
{
    BusyScope busy(bench_.shell);
    keepCleanChart();
    shown_ = previewSolution(bench_.surface, bench_.state, entries_);
    bench_.surface.flush();
    previewed_ = bench_.surface.changes();
    previewStarts_ = bench_.surface.starts();
    // Only what could be drawn in full can be committed.
    apply_->setEnabled(shown_.complete);
}

void MatchWindow::previewAgain()
{
    if (entries_.empty() || bench_.surface.starts() == previewStarts_)
        return;     // nothing shown, or still on the picture
    clean_.reset(); // of the picture before the resize
    drawPreview();
}

void MatchWindow::keepCleanChart()
{
    if (clean_)
        return;
    clean_ = bench_.surface.snapshot();
    cleanKept_ = bench_.surface.keptFigures();
}

void MatchWindow::wipe()
{
    if (!shown_.loci.empty()) {
        // Drawn over in white, the loci would cut the grid lines, labels,
        // paths and constant curves they cross: the chart goes back to the
        // picture it was before the first preview, unless something else
        // has drawn on it since the preview.
        BusyScope busy(bench_.shell);
        if (clean_ && bench_.surface.changes() == previewed_ && bench_.surface.restore(*clean_)) {
            for (const ChartSurface::Figure &figure : cleanKept_)
                bench_.surface.keepFigure(figure); // on the picture already
        } else {
            // Drawn again whole instead, the curves over it.
            chart::redrawKeepingCurves(bench_);
            clean_.reset();
        }
        shown_ = {};
    }
    entries_.clear();
    apply_->setEnabled(false);
}

void MatchWindow::onApply()
{
    if (closing() || !shown_.complete)
        return;
    // A full table refuses before anything changes; the preview stays.
    if (!hasRoomFor(bench_, int(entries_.size())))
        return;
    beginClosing();
    {
        BusyScope busy(bench_.shell);
        const std::vector<network::RotationEntry> entries = entries_;
        wipe();
        applySolution(bench_, entries);
    }
    accept();
}

void MatchWindow::dismiss()
{
    wipe();
}

void MatchWindow::showEvent(QShowEvent *event)
{
    // On the main window's corner, as the element windows sit, a window as
    // wide as the table would hide the chart it previews: where the screen
    // has room it stands beside the main window instead, bottoms level.
    CornerWindow::showEvent(event);
    const QScreen *screen = bench_.window.screen();
    if (!screen)
        return;
    const QRect main = bench_.window.frameGeometry();
    const QRect own = frameGeometry();
    const QRect beside(QPoint(main.right() + 1, main.bottom() - own.height() + 1), own.size());
    if (screen->availableGeometry().contains(beside))
        move(pos() + beside.topLeft() - own.topLeft());
}

} // namespace match
