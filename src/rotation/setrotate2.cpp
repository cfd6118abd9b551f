/*
 * Lets the user enter a two-part element, real and imaginary, and previews its effect on the start
 * point. Each part has a box and a bar: moving a bar rewrites its box, and checking a box moves
 * its bar. Set runs the checks, reads both boxes, inverts the typed pair and adds it to the start
 * in the opposite plane. The base class keeps the returned preview and texts, and commits or wipes
 * them on closing.
 */
#include "rotation/setrotate2.h"

#include "kernel/appstate.h"
#include "kernel/fixedtext.h"
#include "points/workbench.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/typedvalue.h"
#include "rotation/locus.h"
#include "rotation/scales.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace rotation {

namespace {

// The row of a stored code: "PZ" or, for any other, "SY".
const RotationElement &pairElementOf(const QString &code)
{
    const RotationElement *element = findRotationElement(code);
    // The window is tested too, so a known code belonging to another window also falls back to
    // "SY".
    return element && element->window == ElementWindow::Pair
               ? *element
               : rotationElement(RotationCode::SeriesY);
}

} // namespace

SetRotate2::SetRotate2(Workbench &bench)
    : RotationWindow(bench, pairElementOf(bench.state.rotationState.opCode), u"SetRotate2"_s, 3390,
                     3330)
{
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    addLabel(u"Label1"_s, u"Starting position"_s, true, false, left, 240, 120, 2115, 255);
    QLabel *marker = addLabel(u"Marker"_s, u"Label1"_s, false, false, left, 480, 360, 2655, 375);
    marker->setFont(font());
    QLabel *simbol = addLabel(u"SimbolSP"_s, u"Label3"_s, true, false, left, 240, 780, 3015, 255);
    bar1_ = addBar(u"VScroll1"_s, 1200, 1140, 255, 495);
    box1_ = addBox(u"ElementValueRe"_s, right, 1440, 1140, 1215, 495);
    addLabel(u"J_Length"_s, u"+j"_s, true, false, right, 120, 1800, 1035, 375);
    bar2_ = addBar(u"VScroll2"_s, 1200, 1680, 255, 495);
    box2_ = addBox(u"ElementValueIm"_s, right, 1440, 1680, 1215, 495);
    QLabel *unit = addLabel(u"Unit"_s, u"Label2"_s, true, true, left, 2640, 1800, 615, 375);
    addButtons(2280);
    setStartFocus(box1_);

    // The step is asked for at each move, not captured, so it follows the state: with Zo 50 ohm,
    // position 3 writes 15 ohm.
    connect(bar1_, &QScrollBar::valueChanged, this,
            [this](int p) { box1_->setText(rf::formatEngineering(step() * p)); });
    connect(bar2_, &QScrollBar::valueChanged, this,
            [this](int p) { box2_->setText(rf::formatEngineering(step() * p)); });

    for (QScrollBar *bar : {bar1_, bar2_}) {
        bar->setMaximum(element_.barMaximum);
        bar->setMinimum(element_.barMinimum);
        bar->setValue(0);
        bar->setPageStep(10);
        bar->setSingleStep(1);
    }
    const RotationState &rs = bench.state.rotationState;
    marker->setText(rs.startCaption.left(
        std::clamp<int>(rs.startCaptionLength, 0, int(rs.startCaption.size()))));
    simbol->setText(QString::fromUtf16(element_.symbol));
    unit->setText(QString::fromUtf16(element_.unit));
    // A bar already at 0 emits no valueChanged, so the boxes would otherwise keep addBox's
    // "Text1". This must precede endLoad(), which records the texts that Close compares against.
    box1_->setText(u"0"_s);
    box2_->setText(u"0"_s);
    endLoad();
}

bool SetRotate2::parallel() const
{
    return element_.plane == ElementPlane::Parallel;
}

rf::TypedUnit SetRotate2::unit() const
{
    return element_.typedUnit;
}

double SetRotate2::step() const
{
    return scrollStep(bench_.state, element_.scale);
}

void SetRotate2::checkFirstBox()
{
    // Moving the bar makes its slot overwrite the box, but checkBox then writes the typed text
    // back: at a step of 5, a typed 52 puts the bar at 10 and still reads 52.
    checkBox(box1_, bar1_, unit(), step(), element_.barMinimum, element_.barMaximum);
}

void SetRotate2::checkSecondBox()
{
    if (setDone())
        checkBox(box2_, bar2_, unit(), step(), element_.barMinimum, element_.barMaximum);
}

std::optional<RotationWindow::SetResult> SetRotate2::runSet()
{
    // The checks come before the reads because they may replace a box's text with the limit's.
    checkFirstBox();
    checkSecondBox();
    const std::optional<double> a = readBox(box1_, unit());
    const std::optional<double> b = readBox(box2_, unit());
    if (!a || !b)
        return std::nullopt;
    // The element's other form: the admittance of the typed impedance, or the
    // impedance of the typed admittance. A zero element is the guarded
    // infinity, a short ("PZ") or an open ("SY") circuit.
    const rf::Complex added = rf::invertPair(*a, *b);
    // Each Set counts from the start point, not from the previous end, so repeated Sets do not add
    // up.
    const rf::Complex start = shown().start;
    // For "PZ", a typed 50 ohm becomes 0.02 siemens; from a start of 0.02 the end is 0.04 siemens.
    const rf::Complex end{start.re + added.re, start.im + added.im};
    const std::optional<Preview> preview =
        element_.sweep == PreviewSweep::Y ? previewToY(bench_.surface, bench_.state, shown(), end)
                                          : previewToZ(bench_.surface, bench_.state, shown(), end);
    if (!preview)
        return std::nullopt;
    // Both texts are given, since keep() replaces the second label text only when there is one.
    return SetResult{*preview, fixedWidth(rf::keptValueText(box1_->text(), *a, 10), 10),
                     fixedWidth(rf::keptValueText(box2_->text(), *b, 10), 10)};
}

} // namespace rotation
