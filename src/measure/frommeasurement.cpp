/*
 * Lets the user choose one frequency of a measurement and shows the load there in five notations.
 * pickAt turns the box's text into a Pick, either snapped to a measured frequency or interpolated,
 * and lowestPick finds the one with the smallest |Γ|. Each change in the window runs update, which
 * stores the result in pick_ and rewrites both labels from it. OK runs update once more and closes
 * the window if there is a pick, so the caller reads pick() after acceptance.
 */
#include "measure/frommeasurement.h"

#include "formats/measuredload.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "kernel/secondarywindow.h"
#include "measure/measuremessages.h"
#include "measure/trace.h"
#include "points/entrytext.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rf/typedvalue.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace measure {

namespace {

// The value label has one line per notation, in this order.
constexpr ValueKind kNotations[] = {ValueKind::Impedance, ValueKind::Admittance,
                                    ValueKind::ReflectionPolar, ValueKind::ReflectionRect,
                                    ValueKind::SwrPhase};

} // namespace

std::optional<Pick> pickAt(std::span<const double> frequencies, std::span<const rf::Complex> gammas,
                           const QString &text, bool interpolate)
{
    const std::optional<double> hz = rf::readTypedValue(text, rf::TypedUnit::Hertz);
    // Written as !(hz > 0) so that NaN is refused along with zero and negative numbers.
    if (frequencies.empty() || gammas.size() != frequencies.size() || !hz || !(*hz > 0.0) ||
        !std::isfinite(*hz))
        return std::nullopt;
    // Snapping has no band limit: with 100 to 300 MHz measured, a typed 500 MHz gives the value at
    // 300 MHz.
    if (!interpolate) {
        const std::size_t k = formats::nearestFrequency(frequencies, *hz);
        return Pick{frequencies[k], gammas[k], false};
    }
    const std::optional<rf::Complex> g = formats::interpolatedGamma(frequencies, gammas, *hz);
    if (!g)
        return std::nullopt;
    const std::size_t k = formats::nearestFrequency(frequencies, *hz);
    // A typed frequency that was measured itself is not marked as interpolated. So when the flag
    // is set, the frequency lies strictly between two measured ones, which update relies on to
    // name both.
    return Pick{*hz, *g, frequencies[k] != *hz};
}

// Both spans need at least one entry, as the search starts from the first. Of several equal minima
// the lowest index wins, because the comparison is strict.
Pick lowestPick(std::span<const double> frequencies, std::span<const rf::Complex> gammas)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < gammas.size(); ++k) {
        if (rf::cAbs(gammas[k]) < rf::cAbs(gammas[best]))
            best = k;
    }
    return {frequencies[best], gammas[best], false};
}

FromMeasurementDialog::FromMeasurementDialog(const AppState &state, Platform &platform,
                                             std::span<const double> frequencies,
                                             std::span<const rf::Complex> gammas,
                                             QWidget *mainWindow)
    : QDialog(mainWindow, kSecondaryWindowFlags), state_(state), platform_(platform),
      frequencies_(frequencies), gammas_(gammas), mainWindow_(mainWindow)
{
    setObjectName(u"FromMeasurement"_s);
    setWindowTitle(messages::fromCaption());
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    frequency_ = new QLineEdit(this);
    frequency_->setObjectName(u"MeasurementFrequency"_s);
    form->addRow(messages::frequencyTitle(), frequency_);
    layout->addLayout(form);
    interpolate_ = new QCheckBox(messages::interpolateChoice(), this);
    interpolate_->setObjectName(u"Interpolate"_s);
    layout->addWidget(interpolate_);
    lowest_ = new QPushButton(messages::lowestButton(), this);
    lowest_->setObjectName(u"LowestGamma"_s);
    // Without this, Enter in the frequency box could press this button instead of OK, since push
    // buttons in a dialog are auto-default.
    lowest_->setAutoDefault(false);
    layout->addWidget(lowest_, 0, Qt::AlignLeft);
    note_ = new QLabel(this);
    note_->setObjectName(u"MeasuredNote"_s);
    layout->addWidget(note_);
    value_ = new QLabel(this);
    value_->setObjectName(u"MeasuredValue"_s);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(value_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(u"MeasurementOk"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"MeasurementCancel"_s);
    layout->addWidget(buttons);
    installEventFilter(new StayOnScreen(this));

    const bool inBand = !frequencies_.empty() && state_.frequencyHz >= frequencies_.front() &&
                        state_.frequencyHz <= frequencies_.back();
    const double start = inBand ? state_.frequencyHz : lowestPick(frequencies_, gammas_).hz;
    frequency_->setText(rf::valueText(start, 24));

    // Connected after the box got its first text, so that setText starts no update; the call at
    // the end of the constructor fills the labels instead.
    connect(frequency_, &QLineEdit::textChanged, this, &FromMeasurementDialog::update);
    connect(interpolate_, &QCheckBox::toggled, this, &FromMeasurementDialog::update);
    connect(lowest_, &QPushButton::clicked, this, [this] {
        // The dip is a measured point, so the window goes back to snapping, and the text then has
        // only to be nearer to that frequency than to any other.
        interpolate_->setChecked(false);
        frequency_->setText(rf::valueText(lowestPick(frequencies_, gammas_).hz, 24));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &FromMeasurementDialog::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    update();
}

void FromMeasurementDialog::update()
{
    pick_ = pickAt(frequencies_, gammas_, frequency_->text(), interpolate_->isChecked());
    if (!pick_) {
        // Text that can't be read counts as 0 here and gets the same note as a zero or negative
        // number. A positive frequency that still gave no pick is reported as outside the band.
        const bool isNumber =
            rf::readTypedValue(frequency_->text(), rf::TypedUnit::Hertz).value_or(0.0) > 0.0;
        note_->setText(isNumber && !frequencies_.empty()
                           ? messages::outsideBand(frequencyText(frequencies_.front()),
                                                   frequencyText(frequencies_.back()))
                           : messages::notAFrequency());
        value_->clear();
        return;
    }
    if (pick_->interpolated) {
        const std::size_t k = formats::nearestFrequency(frequencies_, pick_->hz);
        // Index of the measured frequency just above the pick. With 100, 200 and 300 MHz, 180 is
        // nearest to 200, which lies above it, so the pair is 100 and 200; 230 is also nearest to
        // 200, now below it, so the pair is 200 and 300.
        const std::size_t above = frequencies_[k] > pick_->hz ? k : k + 1;
        note_->setText(messages::interpolatedBetween(frequencyText(frequencies_[above - 1]),
                                                     frequencyText(frequencies_[above])));
    } else {
        note_->setText(messages::measuredAt(frequencyText(pick_->hz)));
    }
    const rf::Complex z = rf::gammaToImpedance(pick_->gamma.re, pick_->gamma.im, state_.zo);
    QStringList lines;
    for (const ValueKind kind : kNotations) {
        const points::PointValues v =
            points::readValue(state_, z.re, z.im, ValueKind::Impedance, kind);
        // lastPoint + 1 is the index the marker gets if it is placed.
        lines << points::entryText(state_.lastPoint + 1, v.first, v.second, kind);
    }
    value_->setText(lines.join(u'\n'));
}

void FromMeasurementDialog::onOk()
{
    // Reads the box again so that the accepted pick belongs to its present text. With no pick the
    // window stays open for another try.
    update();
    if (!pick_) {
        platform_.beep();
        return;
    }
    accept();
}

void FromMeasurementDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mainWindow_)
        centreOn(*this, *mainWindow_);
    frequency_->setFocus(Qt::OtherFocusReason);
    frequency_->selectAll();
}

} // namespace measure
