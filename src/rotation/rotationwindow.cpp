#include "rotation/rotationwindow.h"

#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "kernel/platform.h"
#include "kernel/twips.h"
#include "points/entrytext.h"
#include "points/pointlist.h"
#include "points/workbench.h"
#include "rf/engineering.h"
#include "rotation/locus.h"
#include "rotation/scales.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace rotation {

RotationWindow::RotationWindow(Workbench &bench, const RotationElement &element,
                               const QString &name, int widthTwips, int heightTwips)
    : CornerWindow(bench.window, name, widthTwips, heightTwips), bench_(bench), element_(element),
      widthTwips_(widthTwips)
{
    const RotationState &rs = bench.state.rotationState;
    setWindowTitle(rs.title.left(std::clamp<int>(rs.titleLength, 0, int(rs.title.size()))));
    // Two lines under the buttons: the entry the new point would get, and
    // its SWR. Empty until a Set has drawn a locus.
    end_ = new QLabel(this);
    end_->setObjectName(u"EndValue"_s);
    // Its text is what a screen reader reads; the description says what it is.
    end_->setAccessibleDescription(u"End of the previewed locus and its SWR"_s);
}

QLabel *RotationWindow::addLabel(const QString &name, const QString &text, bool bold, bool italic,
                                 Qt::Alignment alignment, int left, int top, int width, int height)
{
    QLabel *l = panels::label(this, name, text, bold, italic);
    l->setAlignment(alignment | Qt::AlignVCenter);
    twips::place(l, left, top, width, height);
    return l;
}

QLineEdit *RotationWindow::addBox(const QString &name, Qt::Alignment alignment, int left, int top,
                                  int width, int height)
{
    auto *edit = new QLineEdit(u"Text1"_s, this);
    edit->setObjectName(name);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    edit->setFont(panels::systemFont());
    twips::place(edit, left, top, width, height);
    watchBox(edit);
    return edit;
}

void RotationWindow::addButtons(int top)
{
    set_ = addButton(u"Command1"_s, u"Set"_s, 120, top);
    close_ = addButton(u"Command2"_s, u"Close"_s, 1200, top);
    cancel_ = addButton(u"Command3"_s, u"Cansel"_s, 2280, top);
    connect(set_, &QPushButton::clicked, this, [this] {
        if (!closing())
            onSet();
    });
    connect(close_, &QPushButton::clicked, this, &RotationWindow::onClose);
    connect(cancel_, &QPushButton::clicked, this, &RotationWindow::reject);
    for (QLineEdit *box : {box1_, box2_}) {
        if (box)
            connect(box, &QLineEdit::textChanged, this, [this] { makeDefault(set_); });
    }
    twips::place(end_, 120, top + 435, widthTwips_ - 240, 510);

    // Box to box, then the buttons; the bars take the focus only by mouse.
    QWidget *previous = box1_;
    for (QWidget *next : std::initializer_list<QWidget *>{box2_, set_, close_, cancel_}) {
        if (next) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
}

void RotationWindow::endLoad()
{
    AppState &state = bench_.state;
    shown_ = startPreview(state, element_, state.rotationState.startIndex);
    keepPreview(state, shown_);
    makeDefault(set_);
    setDone_ = false;
    state.rotationState.setDone = false;
    labelTextA_ = state.rotationState.valueTextA;
    labelTextB_ = state.rotationState.valueTextB;
    textsAtSet_ = boxTexts();
}

void RotationWindow::keep(const SetResult &set)
{
    RotationState &rs = bench_.state.rotationState;
    shown_ = set.preview;
    keepPreview(bench_.state, shown_);
    rs.valueTextA = labelTextA_ = set.valueTextA;
    if (set.valueTextB)
        rs.valueTextB = labelTextB_ = *set.valueTextB;
    setDone_ = true;
    rs.setDone = true;
}

std::optional<double> RotationWindow::readBox(const QLineEdit *box, rf::TypedUnit unit)
{
    return rf::readTypedValue(box->text(), unit);
}

bool RotationWindow::setDone() const
{
    return setDone_;
}

void RotationWindow::checkBox(QLineEdit *box, QScrollBar *bar, rf::TypedUnit unit, double step,
                              double min, double max)
{
    QString text = box->text();
    const std::optional<double> typed = readBox(box, unit);
    // Without a number, or without a step, there is no place on the scale.
    if (!typed || step == 0.0 || !std::isfinite(step))
        return;
    double v = *typed / step;
    if (std::isnan(v))
        return;
    const bool pulled = clamp(v, max, min, bench_.platform);
    if (bar)
        bar->setValue(int(roundHalfEven(v)));
    if (pulled)
        text = rf::formatEngineering(step * v);
    box->setText(text);
}

void RotationWindow::boxLeft(QLineEdit *box)
{
    if (box == box1_)
        checkFirstBox();
    else
        checkSecondBox();
}

bool RotationWindow::onSet()
{
    BusyScope busy(bench_.shell);
    // A text that is no element changes nothing: not the chart, the cells,
    // nor the texts the label of the last preview is built from.
    const std::optional<SetResult> set = runSet();
    if (!set) {
        bench_.platform.beep();
        return false;
    }
    keep(*set);
    makeDefault(close_);
    textsAtSet_ = boxTexts();
    showEnd();
    return true;
}

void RotationWindow::onClose()
{
    if (closing())
        return;
    // What the boxes show is what Close commits: an edit since the last Set
    // is set first, with the same checks, and a refused one keeps the window
    // open with the text in its box.
    if (boxTexts() != textsAtSet_ && !onSet())
        return;
    beginClosing();
    const rf::Complex start = shown_.start;
    const rf::Complex end = shown_.end;
    if (setDone() && (end.re != start.re || end.im != start.im)) {
        const QString code = bench_.state.rotationState.opCode;
        commitPreview(bench_.surface, bench_.state, shown_,
                      rotationLabel(code, labelTextA_, labelTextB_), code);
    }
    accept();
}

void RotationWindow::dismiss()
{
    if (setDone()) {
        BusyScope busy(bench_.shell);
        erasePreview(bench_.surface, bench_.state, shown_);
    }
}

QStringList RotationWindow::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit *box : {box1_, box2_}) {
        if (box)
            texts << box->text();
    }
    return texts;
}

void RotationWindow::showEnd()
{
    // In the notation the marker list shows the start point in, numbered as
    // the new point would be, with the SWR beside.
    const AppState &state = bench_.state;
    const rf::Complex end = shown_.end;
    const ValueKind plane =
        element_.plane == ElementPlane::Parallel ? ValueKind::Admittance : ValueKind::Impedance;
    const int start = std::clamp<int>(state.rotationState.startIndex, 0, kPointSlots - 1);
    const ValueKind kind = state.points[std::size_t(start)].kind;
    const points::PointValues v = points::readValue(state, end.re, end.im, plane, kind);
    const double swr = points::readValue(state, end.re, end.im, plane, ValueKind::SwrPhase).first;
    end_->setText(points::entryText(state.lastPoint + 1, v.first, v.second, kind) + u"\nSWR "_s +
                  rf::formatEngineering(swr));
}

} // namespace rotation
