#include "rotation/setrotate.h"

#include "kernel/appstate.h"
#include "points/workbench.h"
#include "rf/engineering.h"
#include "rotation/locus.h"
#include "rotation/scales.h"
#include "rotation/singleelement.h"
#include "rotation/typedset.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace rotation {

SetRotateDialog::SetRotateDialog(Workbench &bench)
    : RotationWindow(bench, singleElementOf(bench.state.rotationState.opCode), u"SetRotate"_s, 3360,
                     2625)
{
    const SingleElementSetup setup = singleElementSetup(element_);
    unit_ = setup.typedUnit;

    addLabel(u"Label1"_s, u"Starting position"_s, true, false, Qt::AlignLeft, 240, 60, 2115, 255);
    QLabel *marker = addLabel(u"Marker"_s, u"Label1"_s, false, false, Qt::AlignLeft, 480, 420,
                              2655, 375);
    marker->setFont(font());
    QLabel *symbol =
        addLabel(u"SimbolSP"_s, u"Label3"_s, true, false, Qt::AlignLeft, 240, 780, 3015, 255);
    bar1_ = addBar(u"VScroll1"_s, 840, 1080, 255, 495);
    box1_ = addBox(u"ElementValue"_s, Qt::AlignLeft, 1080, 1080, 1215, 495);
    QLabel *unit =
        addLabel(u"Unit"_s, u"Label2"_s, true, true, Qt::AlignLeft, 2400, 1200, 615, 375);
    addButtons(1620);
    setStartFocus(box1_);
    connect(bar1_, &QScrollBar::valueChanged, this, &SetRotateDialog::onScroll);

    // Load. The bar is set up in this order, so a position away from 0
    // writes its value into the box, as a move of the bar does.
    AppState &state = bench.state;
    const RotationState &rs = state.rotationState;
    bar1_->setMaximum(setup.maximum);
    bar1_->setMinimum(setup.minimum);
    bar1_->setValue(setup.position);
    bar1_->setPageStep(setup.largeChange);
    bar1_->setSingleStep(setup.smallChange);
    marker->setText(rs.startCaption.left(rs.startCaptionLength));
    symbol->setText(setup.caption);
    unit->setText(setup.unit);
    box1_->setText(u"0"_s);
    endLoad();
}

void SetRotateDialog::onScroll(int position)
{
    // Only the text: a new value is drawn by Set.
    box1_->setText(rf::formatEngineering(singleScrollValue(bench_.state, element_, position)));
}

void SetRotateDialog::checkFirstBox()
{
    if (!setDone())
        return;
    const AppState &state = bench_.state;
    QString text = box1_->text();
    // A text that is no number, or a value the scale has no place for,
    // leaves the bar where it is and the text as typed.
    const std::optional<double> value = readBox(box1_, unit_);
    if (!value)
        return;
    if (const std::optional<double> position = singleScrollPosition(state, element_, *value)) {
        const SingleElementSetup setup = singleElementSetup(element_);
        // Limited while still a double, so a quotient of any size ends at
        // the limit rather than overflowing the integer.
        double p = *position;
        const bool pulled = clamp(p, setup.maximum, setup.minimum, bench_.platform);
        bar1_->setValue(int(p));
        if (pulled)
            text = rf::formatEngineering(singleScrollValue(state, element_, int(p)));
    }
    box1_->setText(text);
}

std::optional<RotationWindow::SetResult> SetRotateDialog::runSet()
{
    checkFirstBox();
    return setSingleElement(bench_.surface, bench_.state, element_, shown(), box1_->text());
}

} // namespace rotation
