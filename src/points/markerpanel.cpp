/*
 * Builds the marker frame and keeps its list, its option buttons and the active point in AppState
 * in step. Program calls enter through listPoint and showPoint; user clicks enter through the
 * handlers, which read the point back from AppState and never from the list's text. Entry numbers
 * and point indexes are the same, so points have to be listed from 0 upwards. The buttons are
 * connected by clicked, which setChecked does not emit, so code can check them without starting a
 * handler.
 */
#include "points/markerpanel.h"

#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "points/entrytext.h"
#include "points/markerrules.h"
#include "points/pointline.h"
#include "points/pointlist.h"
#include "points/simplecombo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The "Marker Type" frame, with the small bracket that ties "(Normalize)"
// to the two option buttons above it.
class MarkerTypeFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    // The frame is painted first, so the bracket lands on top of it. Line1 starts at x 540, just
    // short of the check box placed at x 600, and Line2 rises from its left end.
    void paintEvent(QPaintEvent *event) override
    {
        QGroupBox::paintEvent(event);
        QPainter painter(this);
        const double dpi = twips::logicalDpi(this);
        auto px = [dpi](double t) { return twips::toPixels(t, dpi); };
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(px(540), px(960), px(240), px(960)); // Line1
        painter.drawLine(px(240), px(960), px(240), px(840)); // Line2
    }
};

// The parent owns the button. Radio buttons that share a parent exclude each other, so the four
// notations must be created in the same frame; the check box stays independent.
template <typename Button>
Button *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new Button(caption, parent);
    b->setObjectName(name);
    b->setFont(panels::systemFont());
    QPalette pal = b->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    b->setPalette(pal);
    return b;
}

} // namespace

MarkerPanel::MarkerPanel(AppState &state, ChartSurface &surface, QWidget *parent)
    : QGroupBox(parent), state_(state), surface_(surface)
{
    panels::styleFrame(this, u"Markers"_s, u"Markers"_s, false);
    // Opaque, so point labels near the rim do not show through the controls.
    setAutoFillBackground(true);
    twips::place(this, 6360, 1740, 3015, 3555);

    auto *caption = panels::label(this, u"Label5"_s, u"(ActiveMarker / List)"_s);
    QPalette pal = caption->palette();
    pal.setColor(QPalette::WindowText, panels::kCaptionGrey);
    caption->setPalette(pal);
    twips::place(caption, 120, 300, 2535, 255);

    markerList = new SimpleCombo(this);
    markerList->setObjectName(u"MarkerList"_s);
    markerList->setFont(panels::systemFont());
    twips::place(markerList, 120, 540, 2775, 1275);

    auto *type = new MarkerTypeFrame(this);
    panels::styleFrame(type, u"Markertype"_s, u"Marker Type"_s, false);
    twips::place(type, 150, 1800, 2745, 1695);

    selectZ = option<QRadioButton>(type, u"SelectZmarker"_s, u"Impedance"_s);
    twips::place(selectZ, 120, 360, 2415, 270);
    selectY = option<QRadioButton>(type, u"SelectYmarker"_s, u"Admittance"_s);
    twips::place(selectY, 120, 600, 2205, 270);
    selectNormalize = option<QCheckBox>(type, u"SelectNormarize"_s, u"(Normalize)"_s);
    twips::place(selectNormalize, 600, 840, 1995, 270);
    selectG = option<QRadioButton>(type, u"SelectGmarker"_s, u"Reflection coefficient"_s);
    twips::place(selectG, 120, 1140, 2595, 270);
    selectS = option<QRadioButton>(type, u"SelectSmarker"_s, u"SWR / Phase"_s);
    twips::place(selectS, 120, 1380, 2295, 270);

    connect(selectZ, &QRadioButton::clicked, this, [this] { onOptionClicked(ValueKind::Impedance); });
    connect(selectY, &QRadioButton::clicked, this, [this] { onOptionClicked(ValueKind::Admittance); });
    // Both reflection kinds light this button, but a click records the polar one, so a
    // ReflectionRect point becomes ReflectionPolar.
    connect(selectG, &QRadioButton::clicked, this,
            [this] { onOptionClicked(ValueKind::ReflectionPolar); });
    connect(selectS, &QRadioButton::clicked, this, [this] { onOptionClicked(ValueKind::SwrPhase); });
    connect(selectNormalize, &QCheckBox::clicked, this, &MarkerPanel::onNormalizeClicked);
    connect(markerList, &SimpleCombo::clicked, this, &MarkerPanel::onListClicked);
    // textEdited reports typing only, so text put back by the program does not call the handler
    // again.
    connect(markerList->editField(), &QLineEdit::textEdited, this, &MarkerPanel::onListEdited);
    // The selected entry always names the active point.
    connect(markerList, &SimpleCombo::selectionLost, this, &MarkerPanel::onListEdited,
            Qt::QueuedConnection);
}

bool MarkerPanel::hasActivePoint() const
{
    return points::isListedPoint(state_, state_.activePoint);
}

void MarkerPanel::selectOption(ValueKind kind)
{
    // Set without running the Click behaviour: the callers keep the panel consistent.
    switch (points::optionFor(kind)) {
    case points::MarkerOption::Impedance:
        selectZ->setChecked(true);
        break;
    case points::MarkerOption::Admittance:
        selectY->setChecked(true);
        break;
    case points::MarkerOption::Reflection:
        selectG->setChecked(true);
        break;
    case points::MarkerOption::SwrPhase:
        selectS->setChecked(true);
        break;
    }
}

void MarkerPanel::writeEntry(int index, const QString &text) { markerList->setItemText(index, text); }

// The two numbers must already be in `kind`, as they are only formatted here, not converted. With
// three entries listed, index 0 to 2 rewrites one and 3 is the next new one; 4 returns before the
// panel or the state changes.
void MarkerPanel::listPoint(int index, double first, double second, ValueKind kind)
{
    // Entries are written in order: an index past the end has no place yet.
    if (!points::canWriteEntry(index, markerList->count()))
        return;
    selectOption(kind);
    setVisible(true);
    writeEntry(index, points::entryText(index, first, second, kind));
    markerList->setCurrentIndex(index);
    points::showActiveAs(state_, index, kind);
}

// Reads the point in its own kind, so listing it leaves that kind unchanged. Any mode other than 0
// prints, which does not move the active point.
void MarkerPanel::showPoint(int index, int mode)
{
    if (!points::isListedPoint(state_, index))
        return;
    const ValueKind kind = state_.points[index].kind;
    const points::PointValues v = points::readPoint(state_, index, kind);
    if (mode == 0)
        listPoint(index, v.first, v.second, kind);
    else
        points::printPointLine(surface_, index, v.first, v.second, kind);
}

// Expects a listed active point, which the handlers here check first. Only the button and the
// entry change; onOptionClicked records the point's kind afterwards.
void MarkerPanel::listActiveAsImpedance()
{
    selectZ->setChecked(true);
    const int i = state_.activePoint;
    writeEntry(i,
               points::markerEntry(state_, i, ValueKind::Impedance, selectNormalize->isChecked()));
}

void MarkerPanel::listActiveAsAdmittance()
{
    selectY->setChecked(true);
    const int i = state_.activePoint;
    writeEntry(i,
               points::markerEntry(state_, i, ValueKind::Admittance, selectNormalize->isChecked()));
}

void MarkerPanel::onOptionClicked(ValueKind kind)
{
    if (!hasActivePoint())
        return;
    const int i = state_.activePoint;
    if (kind == ValueKind::Impedance) {
        listActiveAsImpedance();
    } else if (kind == ValueKind::Admittance) {
        listActiveAsAdmittance();
    } else {
        writeEntry(i, points::markerEntry(state_, i, kind, false));
    }
    markerList->setCurrentIndex(i);
    // Later clicks on the list or on (Normalize) take the notation from this stored kind.
    points::showActiveAs(state_, i, kind);
}

// The check box has already changed when clicked arrives, so the entry is rebuilt with its new
// state. Reflection and SWR entries have nothing to rescale, and entries other than the active one
// keep their text.
void MarkerPanel::onNormalizeClicked()
{
    if (!hasActivePoint())
        return;
    const ValueKind kind = state_.points[state_.activePoint].kind;
    if (kind == ValueKind::Impedance)
        listActiveAsImpedance();
    else if (kind == ValueKind::Admittance)
        listActiveAsAdmittance();
}

void MarkerPanel::onListClicked()
{
    const int i = markerList->currentIndex();
    if (!points::isListedPoint(state_, i))
        return;
    // Passing the point's own kind moves only the active point; the entry's text stays as last
    // written.
    points::showActiveAs(state_, i, state_.points[i].kind);
    selectOption(state_.points[i].kind);
}

// selectionLost arrives through a queued connection, so the active point is tested when this runs,
// not when the selection went.
void MarkerPanel::onListEdited()
{
    // The edit field only shows the active entry: typing puts it back, and
    // so does a click that leaves nothing selected.
    if (hasActivePoint())
        markerList->setCurrentIndex(state_.activePoint);
}

// Touches the widgets only; the points and activePoint stay in AppState. With the list empty,
// listPoint accepts index 0 alone, and that call shows the panel again.
void MarkerPanel::clearList()
{
    markerList->clear();
    setVisible(false);
}
