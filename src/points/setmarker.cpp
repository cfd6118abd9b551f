#include "points/setmarker.h"

#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "kernel/platform.h"
#include "kernel/secondarywindow.h"
#include "kernel/twips.h"
#include "points/plotpoint.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rf/typedvalue.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct KindTexts
{
    QString caption, realTitle, imagTitle, realUnit, imagUnit;
    ValueKind kind;
    // The units a typed number may carry in each box.
    rf::TypedUnit realTyped, imagTyped;
};

KindTexts textsFor(ValueKind entryKind)
{
    using rf::TypedUnit;
    if (entryKind == ValueKind::Admittance)
        return {u"Set Admittance marker"_s, u"G"_s,          u"B"_s,
                u"S"_s,                     u"S"_s,          ValueKind::Admittance,
                TypedUnit::Siemens,         TypedUnit::Siemens};
    // The magnitude has no unit: its label's "u" would read as micro.
    if (entryKind == ValueKind::ReflectionPolar)
        return {u"Set Refrection coefficient marker"_s,
                u"mag."_s,
                u"angle"_s,
                u"u"_s,
                u"deg"_s,
                ValueKind::ReflectionPolar,
                TypedUnit::None,
                TypedUnit::Degree};
    return {u"Set Impedance marker"_s, u"R"_s, u"X"_s,         u"Ω"_s, u"Ω"_s,
            ValueKind::Impedance,      TypedUnit::Ohm, TypedUnit::Ohm};
}

QLineEdit *valueBox(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFont(panels::systemFont());
    return edit;
}

QLabel *dialogLabel(QWidget *parent, const QString &name, bool centred, bool italic)
{
    QLabel *l = panels::label(parent, name, QString(), true, italic);
    l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

} // namespace

SetMarkerDialog::SetMarkerDialog(AppState &state, ChartSurface &surface, Platform &platform,
                                 QWidget *mainWindow)
    : QDialog(mainWindow, kSecondaryWindowFlags), state_(state), surface_(surface),
      platform_(platform), mainWindow_(mainWindow)
{
    setObjectName(u"SetMarker"_s);
    setWindowTitle(u"Marker"_s);
    setModal(true);
    const double dpi = twips::logicalDpi(mainWindow);
    designWidth_ = twips::toPixels(3915, dpi);
    setFixedSize(designWidth_, twips::toPixels(2250, dpi));

    realTitle_ = dialogLabel(this, u"RealTitle"_s, true, false);
    twips::place(realTitle_, 720, 240, 615, 375);
    realPart_ = valueBox(this, u"RealPart"_s);
    twips::place(realPart_, 1440, 120, 1215, 525);
    realUnit_ = dialogLabel(this, u"RealUnit"_s, false, true);
    twips::place(realUnit_, 2640, 240, 615, 375);
    imagTitle_ = dialogLabel(this, u"ImagTitle"_s, true, false);
    twips::place(imagTitle_, 720, 960, 615, 375);
    imagPart_ = valueBox(this, u"ImaginalyPart"_s);
    twips::place(imagPart_, 1440, 840, 1215, 525);
    imagUnit_ = dialogLabel(this, u"ImagUnit"_s, false, true);
    twips::place(imagUnit_, 2640, 960, 615, 375);

    set_ = new QPushButton(u"Set"_s, this);
    set_->setObjectName(u"Command1"_s);
    set_->setDefault(true);
    twips::place(set_, 840, 1680, 975, 375);
    cancel_ = new QPushButton(u"Cansel"_s, this);
    cancel_->setObjectName(u"Command2"_s);
    twips::place(cancel_, 2160, 1680, 975, 375);
    // Esc rejects the dialog, which is what "Cansel" does.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(set_, &QPushButton::clicked, this, &SetMarkerDialog::onSet);

    setTabOrder(realPart_, imagPart_);
    setTabOrder(imagPart_, set_);
    setTabOrder(set_, cancel_);
    load();
}

void SetMarkerDialog::load()
{
    realPart_->clear();
    imagPart_->clear();
    const KindTexts t = textsFor(state_.markerEntryKind);
    setWindowTitle(t.caption);
    // Wide enough that a window manager's title bar shows the whole caption
    // beside its icon and buttons ("Set Refrection coefficient marker").
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int titleWidth = metrics.horizontalAdvance(t.caption) * 5 / 4 + 6 * metrics.height();
    setFixedWidth(std::max(designWidth_, titleWidth));
    realTitle_->setText(t.realTitle);
    imagTitle_->setText(t.imagTitle);
    realUnit_->setText(t.realUnit);
    imagUnit_->setText(t.imagUnit);
    // Read out as "R in Ω", "angle in deg": the box's title and unit.
    realPart_->setAccessibleName(t.realTitle + u" in "_s + t.realUnit);
    imagPart_->setAccessibleName(t.imagTitle + u" in "_s + t.imagUnit);
}

void SetMarkerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        move(main.left() + (main.width() - frameGeometry().width()) / 2,
             main.top() + (main.height() - frameGeometry().height()) / 2);
    }
    realPart_->setFocus(Qt::OtherFocusReason);
}

void SetMarkerDialog::onSet()
{
    const KindTexts t = textsFor(state_.markerEntryKind);
    // Each box is read whole or refused: a text that is not one number
    // ("1,5k", "47 pF" in an ohm box) leaves the dialog open as it is. A
    // value no computation can use never reaches the chart or the list:
    // not a non-finite one, nor one whose point would read back non-finite.
    const std::optional<double> real = rf::readTypedValue(realPart_->text(), t.realTyped);
    const std::optional<double> imag = rf::readTypedValue(imagPart_->text(), t.imagTyped);
    if (!real || !imag || !points::isStorable(state_, *real, *imag, t.kind)) {
        platform_.beep();
        return;
    }
    const double first = *real;
    const double second = *imag;
    // The colour of the index the point is stored at, as every redraw draws it.
    const PaletteIndex colour = chart::pointColour(state_.lastPoint + 1);
    const points::PlotStyle style{colour, points::PointText::NextNumber};
    switch (t.kind) {
    case ValueKind::Admittance:
        points::plotPoint(surface_, state_, rf::invertPair(first, second), style);
        break;
    case ValueKind::ReflectionPolar: {
        const rf::Complex g = rf::polarToRect(first, second, state_.degToRad);
        chart::dotAt(surface_, g.re, g.im, colour);
        points::printPointNumber(surface_, state_, g, state_.lastPoint + 1, false);
        break;
    }
    default:
        points::plotPoint(surface_, state_, rf::Complex{first, second}, style);
        break;
    }
    points::addPoint(state_, first, second, t.kind, QString(), QString());
    accept();
}
