/*
 * Lets the user edit a span and shows the response its owner computes for it. Finishing an edit or
 * picking from a combo runs commit, which reads the boxes, stores a valid and changed span in
 * span_ and emits spanChanged. The owner answers through showRange and showResponse, which fill
 * the boxes, the labels and the plot. Filling them from code does not run commit again, because
 * neither setText nor setCurrentIndex raises the signals connected to it.
 */
#include "band/bandwindow.h"

#include "band/bandmessages.h"
#include "kernel/platform.h"
#include "rf/typedvalue.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace band {

namespace {

QString numberText(double v)
{
    return rf::valueText(v, 10);
}

QLineEdit *box(QWidget *parent, const QString &name, const QString &accessible)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    edit->setMaximumWidth(110);
    return edit;
}

} // namespace

BandWindow::BandWindow(Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Window), platform_(platform)
{
    setObjectName(u"BandResponse"_s);
    setWindowTitle(bandWindowTitle());
    // BandResponse holds this window in a unique_ptr, so closing may not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *controls = new QGridLayout;
    mode_ = new QComboBox(this);
    mode_->setObjectName(u"SpanMode"_s);
    mode_->addItems({u"Centre ± span"_s, u"Start – stop"_s});
    mode_->setAccessibleName(u"Span"_s);
    spanPercent_ = box(this, u"SpanPercent"_s, u"Span in percent"_s);
    start_ = box(this, u"StartFrequency"_s, u"Start frequency"_s);
    stop_ = box(this, u"StopFrequency"_s, u"Stop frequency"_s);
    points_ = box(this, u"Points"_s, u"Number of frequencies"_s);
    threshold_ = box(this, u"Threshold"_s, u"SWR threshold"_s);
    quantity_ = new QComboBox(this);
    quantity_->setObjectName(u"Quantity"_s);
    quantity_->setAccessibleName(u"Plotted quantity"_s);
    // Added in the order of the enumeration, since setSpan and readBoxes convert between index and
    // Quantity by a plain cast.
    for (const Quantity q : {Quantity::Swr, Quantity::ReturnLoss, Quantity::GammaMagnitude})
        quantity_->addItem(quantityName(q));

    spanLabel_ = new QLabel(u"± %"_s, this);
    startLabel_ = new QLabel(u"Start"_s, this);
    stopLabel_ = new QLabel(u"Stop"_s, this);
    controls->addWidget(mode_, 0, 0, 1, 2);
    controls->addWidget(spanLabel_, 0, 2);
    controls->addWidget(spanPercent_, 0, 3);
    controls->addWidget(startLabel_, 0, 4);
    controls->addWidget(start_, 0, 5);
    controls->addWidget(stopLabel_, 0, 6);
    controls->addWidget(stop_, 0, 7);
    controls->addWidget(new QLabel(u"Points"_s, this), 1, 0);
    controls->addWidget(points_, 1, 1);
    controls->addWidget(new QLabel(u"SWR ≤"_s, this), 1, 2);
    controls->addWidget(threshold_, 1, 3);
    controls->addWidget(new QLabel(u"Plot"_s, this), 1, 4);
    controls->addWidget(quantity_, 1, 5, 1, 2);
    export_ = new QPushButton(exportCaption(), this);
    export_->setObjectName(u"BandExport"_s);
    export_->setAutoDefault(false);
    controls->addWidget(export_, 1, 7);
    connect(export_, &QPushButton::clicked, this, &BandWindow::exportRequested);
    controls->setColumnStretch(8, 1);

    network_ = new QLabel(this);
    network_->setObjectName(u"BandNetwork"_s);
    edges_ = new QLabel(this);
    edges_->setObjectName(u"BandEdges"_s);
    edges_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = edges_->font();
    bold.setBold(true);
    edges_->setFont(bold);
    plot_ = new BandPlot(this);
    readout_ = new QLabel(this);
    readout_->setObjectName(u"BandReadout"_s);
    // Holds one line's height while the readout is empty, so the plot above keeps its size as
    // texts come and go.
    readout_->setMinimumHeight(readout_->fontMetrics().height());
    connect(plot_, &BandPlot::pointerRead, readout_, &QLabel::setText);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(network_);
    layout->addWidget(edges_);
    layout->addWidget(plot_, 1);
    layout->addWidget(readout_);

    // editingFinished comes on Return or when focus leaves, so half-typed numbers are not read.
    for (QLineEdit *edit : {spanPercent_, start_, stop_, points_, threshold_})
        connect(edit, &QLineEdit::editingFinished, this, &BandWindow::commit);
    connect(mode_, &QComboBox::activated, this, &BandWindow::commit);
    connect(quantity_, &QComboBox::activated, this, &BandWindow::commit);
    resize(640, 460);
}

void BandWindow::setSpan(const BandSpan &span, double centreHz)
{
    span_ = span;
    const FrequencyRange range = rangeOf(span, centreHz);
    mode_->setCurrentIndex(span.startStop ? 1 : 0);
    spanPercent_->setText(numberText(span.spanPercent));
    start_->setText(numberText(range.startHz) + u"Hz"_s);
    stop_->setText(numberText(range.stopHz) + u"Hz"_s);
    points_->setText(QString::number(span.points));
    threshold_->setText(numberText(span.thresholdSwr));
    quantity_->setCurrentIndex(int(span.quantity));
    // Reads the mode combo, so it has to follow setCurrentIndex.
    showModeBoxes();
}

// Keeps the disabled start and stop boxes in step with the operating frequency in centre mode,
// because readBoxes takes them as they stand when the user switches to start / stop. In that mode
// the frequencies are the user's own and are left alone.
void BandWindow::showRange(double centreHz)
{
    if (span_.startStop)
        return;
    const FrequencyRange range = rangeOf(span_, centreHz);
    start_->setText(numberText(range.startHz) + u"Hz"_s);
    stop_->setText(numberText(range.stopHz) + u"Hz"_s);
}

void BandWindow::showModeBoxes()
{
    const bool startStop = mode_->currentIndex() == 1;
    spanPercent_->setEnabled(!startStop);
    start_->setEnabled(startStop);
    stop_->setEnabled(startStop);
}

std::optional<BandSpan> BandWindow::readBoxes() const
{
    BandSpan span = span_;
    span.startStop = mode_->currentIndex() == 1;
    span.quantity = Quantity(std::clamp(quantity_->currentIndex(), 0, 2));
    const std::optional<double> percent = rf::readTypedValue(spanPercent_->text());
    const std::optional<double> start = rf::readTypedValue(start_->text(), rf::TypedUnit::Hertz);
    const std::optional<double> stop = rf::readTypedValue(stop_->text(), rf::TypedUnit::Hertz);
    const std::optional<double> points = rf::readTypedValue(points_->text());
    const std::optional<double> threshold = rf::readTypedValue(threshold_->text());
    // A box has to parse even while the mode disables it.
    if (!percent || !start || !stop || !points || !threshold)
        return std::nullopt;
    // Checked as a double before the cast, which is undefined for values an int cannot hold. 200.5
    // is refused, and so is NaN, as it equals nothing.
    if (*points != std::floor(*points) || *points < kMinPoints || *points > kMaxPoints)
        return std::nullopt;
    span.spanPercent = *percent;
    span.startHz = *start;
    span.stopHz = *stop;
    span.points = int(*points);
    span.thresholdSwr = *threshold;
    if (!isValid(span))
        return std::nullopt;
    return span;
}

void BandWindow::commit()
{
    // Comes before the reading, so the mode picked enables its boxes even when their contents are
    // refused.
    showModeBoxes();
    const std::optional<BandSpan> span = readBoxes();
    // The text stays in the boxes for correction, and span_ keeps the last accepted span.
    if (!span) {
        platform_.beep();
        return;
    }
    if (*span == span_)
        return;
    // Switching to start / stop starts from the range the span showed.
    span_ = *span;
    Q_EMIT spanChanged();
}

// With nothing to evaluate, data comes without samples and edgesText says why. The plot keeps the
// data, and the export reads it back from there.
void BandWindow::showResponse(const QString &what, PlotData data, const QString &edgesText)
{
    network_->setText(what);
    edges_->setText(edgesText);
    plot_->setData(std::move(data));
}

void BandWindow::placeBeside(const QWidget &main)
{
    const QRect frame = main.frameGeometry();
    QPoint at(frame.right() + 8, frame.top());
    const QScreen *screen = main.screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // With the main frame ending at x 1000 and the screen at 1279, a window 640 wide would
        // reach 1648, so it moves left to 639, over the main window.
        if (at.x() + width() > room.right())
            at.setX(std::max(room.left(), room.right() - width()));
        // The inner max keeps the upper bound from falling below the lower one when the window is
        // taller than the screen; its top then meets the screen's.
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(at);
}

void BandWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Emitted while the window is still visible, as Qt hides it after this handler returns;
    // BandResponse therefore waits for the event loop before it looks at the visibility and lets
    // the window go.
    Q_EMIT closed();
}

} // namespace band
