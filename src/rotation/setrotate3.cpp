#include "rotation/setrotate3.h"

#include "kernel/appstate.h"
#include "points/workbench.h"
#include "rf/engineering.h"
#include "rf/typedvalue.h"
#include "rotation/locus.h"
#include "rotation/scales.h"
#include "rotation/typedset.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rotation {

namespace {

constexpr double kImpedancePositions = 10000.0;

// The row of a stored code: "LW", "LP" or, for any other, "LM".
const RotationElement &lineElementOf(const QString &code)
{
    const RotationElement *element = findRotationElement(code);
    return element && element->window == ElementWindow::Line
               ? *element
               : rotationElement(RotationCode::LineMetres);
}

} // namespace

QString plainDecimalText(double value)
{
    return (value < 0.0 ? QString() : u" "_s) + rf::generalNumberText(value, 15, false);
}

SetRotate3::SetRotate3(Workbench &bench)
    : RotationWindow(bench, lineElementOf(bench.state.rotationState.opCode), u"SetRotate3"_s, 3390,
                     3315)
{
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment right = Qt::AlignRight;
    addLabel(u"Label1"_s, u"Starting position"_s, true, false, left, 120, 0, 1935, 255);
    QLabel *marker = addLabel(u"Marker"_s, u"Label1"_s, false, false, left, 120, 360, 3195, 375);
    marker->setFont(font());
    QLabel *simbol = addLabel(u"SimbolSP"_s, u"Label3"_s, true, false, left, 120, 780, 3195, 255);
    // Two lines high and too narrow for the caption on one: it wraps.
    addLabel(u"LineImpedance"_s, u"Line impedance"_s, true, false, centre, 60, 1140, 1455, 495)
        ->setWordWrap(true);
    bar1_ = addBar(u"VScroll1"_s, 1500, 1140, 255, 495);
    box1_ = addBox(u"ElementValueZL"_s, right, 1740, 1140, 1095, 495);
    addLabel(u"LineUnit"_s, u"Ω"_s, true, true, left, 2940, 1320, 375, 375);
    addLabel(u"Length"_s, u"Length"_s, true, false, centre, 120, 1800, 1395, 315);
    bar2_ = addBar(u"VScroll2"_s, 1500, 1680, 255, 495);
    box2_ = addBox(u"ElementValueLn"_s, right, 1740, 1680, 1095, 495);
    QLabel *unit = addLabel(u"Unit"_s, u"m"_s, true, true, centre, 2820, 1860, 555, 375);
    addButtons(2280);

    connect(bar1_, &QScrollBar::valueChanged, this, [this](int p) {
        box1_->setText(rf::formatEngineering(scrollStep(bench_.state, ElementScale::Ohms) * p));
    });
    connect(bar2_, &QScrollBar::valueChanged, this, &SetRotate3::lengthChanged);

    AppState &state = bench.state;
    const RotationState &rs = state.rotationState;
    marker->setText(rs.startCaption.left(
        std::clamp<int>(rs.startCaptionLength, 0, int(rs.startCaption.size()))));
    simbol->setText(QString::fromUtf16(element_.symbol));
    // Zo's real part as a number the box has room for: as it is for any
    // ordinary Zo ("50"), rounded where it would need more than the seven
    // characters every box is wide enough for.
    box1_->setText(rf::valueText(state.zo.re, 7));
    box2_->setText(u"0"_s);

    unit->setText(QString::fromUtf16(element_.unit));
    bar1_->setRange(0, int(kImpedancePositions));
    bar2_->setRange(element_.barMinimum, element_.barMaximum);
    for (QScrollBar *bar : {bar1_, bar2_}) {
        bar->setValue(0);
        bar->setPageStep(10);
        bar->setSingleStep(1);
    }
    // The length is what a line section is tuned by. With the focus on it,
    // the impedance box is checked only once the user has been in it, so
    // its bar's first step from 0 gives one step's value (5 ohms on 50).
    setStartFocus(box2_);
    endLoad();
}

void SetRotate3::lengthChanged(int position)
{
    const double length = scrollStep(bench_.state, element_.scale) * position;
    // Metres take the prefix letters; wavelengths and degrees are plain.
    if (element_.scale == ElementScale::Metres)
        box2_->setText(rf::formatEngineering(length));
    else
        box2_->setText(plainDecimalText(length));
}

void SetRotate3::checkFirstBox()
{
    checkBox(box1_, bar1_, rf::TypedUnit::Ohm, scrollStep(bench_.state, ElementScale::Ohms), 0.0,
             kImpedancePositions);
}

void SetRotate3::checkSecondBox()
{
    if (setDone())
        checkBox(box2_, bar2_, element_.typedUnit, scrollStep(bench_.state, element_.scale),
                 element_.barMinimum, element_.barMaximum);
}

std::optional<RotationWindow::SetResult> SetRotate3::runSet()
{
    // Only the length is checked.
    checkSecondBox();
    return setLineSection(bench_.surface, bench_.state, element_, shown(), box1_->text(),
                          box2_->text());
}

} // namespace rotation
