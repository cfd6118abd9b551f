/*
 * Connects the window's menu actions, found by item id, to the functions that carry them out.
 * wireCommands() looks the actions up as it runs, so the menus must already be built when it is
 * called. The handlers hold pointers to the window and the bench, which therefore have to stay
 * valid while the actions can fire.
 */
#include "app/commandwiring.h"

#include "app/aboutwindow.h"
#include "app/mainwindow.h"
#include "app/printchart.h"
#include "chart/cursorcommands.h"
#include "kernel/platform.h"
#include "points/conditionpanel.h"
#include "points/constantcurves.h"
#include "points/erasemarker.h"
#include "points/markercommands.h"
#include "points/workbench.h"
#include "rotation/rotationcommands.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// The window is the connection's context object, so Qt drops the connection when the window is
// destroyed. Handlers take no parameters, and the checked flag that triggered() sends is simply
// discarded.
template <typename Handler> void on(ChartWindow &window, const QString &item, Handler handler)
{
    QObject::connect(window.action(item), &QAction::triggered, &window, handler);
}

} // namespace

void wireCommands(ChartWindow &window, Workbench &bench)
{
    Workbench *b = &bench;
    ChartWindow *w = &window;

    on(window, u"All_Clear"_s, [b] { points::clearAll(*b); });
    on(window, u"All_End"_s, [w] { w->quit(); });

    on(window, u"Pset_Z"_s, [b] { points::markerCommand(*b, ValueKind::Impedance); });
    on(window, u"Pset_Y"_s, [b] { points::markerCommand(*b, ValueKind::Admittance); });
    on(window, u"Pset_S11"_s, [b] { points::markerCommand(*b, ValueKind::ReflectionPolar); });
    on(window, u"EraseMarker"_s, [b] { points::eraseMarkerCommand(*b); });

    // Binding by reference makes each handler refer to the table entry itself and not to a copy
    // that ends with the loop pass.
    for (const rotation::RotationElement &element : rotation::kRotationElements)
        on(window, QString::fromUtf16(element.itemName),
           [b, &element] { rotation::rotate(*b, element); });

    // The constant curves through the active point, and their erasers.
    struct Curve
    {
        const char16_t *item;
        chart::ConstantCurve curve;
        bool erase;
    };
    using chart::ConstantCurve;
    // Static because the handlers below keep references to these entries after wireCommands() has
    // returned.
    static constexpr Curve kCurves[] = {
        {u"CircleConstR", ConstantCurve::R, false},
        {u"CircleConstG", ConstantCurve::G, false},
        {u"CircleConstX", ConstantCurve::X, false},
        {u"CircleConstB", ConstantCurve::B, false},
        {u"CircleConstSWR", ConstantCurve::Swr, false},
        {u"EraseCircleR", ConstantCurve::R, true},
        {u"EraseCircleG", ConstantCurve::G, true},
        {u"EraseCircleX", ConstantCurve::X, true},
        {u"EraseCircleB", ConstantCurve::B, true},
        {u"EraseCircleSWR", ConstantCurve::Swr, true},
    };
    // The entry EraseCircleX, for example, ends up calling constantCurveCommand() with
    // ConstantCurve::X and erase set to true.
    for (const Curve &curve : kCurves)
        on(window, QString::fromUtf16(curve.item),
           [b, &curve] { points::constantCurveCommand(*b, curve.curve, curve.erase); });

    // Every Option item commits the conditions panel before it draws.
    on(window, u"Z_chart"_s, [w] {
        w->rereadConditions();
        w->showImpedanceChart();
    });
    on(window, u"Y_chart"_s, [w] {
        w->rereadConditions();
        w->showAdmittanceChart();
    });
    on(window, u"I_chart"_s, [w] {
        w->rereadConditions();
        w->showImmittanceChart();
    });

    // Each erase action is fetched once and its pointer shared by the Draw and Erase handlers of
    // its cursor kind, so both switch the same item on and off.
    QAction *eraseSwr = window.action(u"EraseSWRCircle"_s);
    QAction *eraseQ = window.action(u"EraseQcursor"_s);
    on(window, u"DrawSWRCircle"_s,
       [b, eraseSwr] { chart::drawCursorCommand(*b, chart::CursorKind::Swr, *eraseSwr); });
    on(window, u"EraseSWRCircle"_s,
       [b, eraseSwr] { chart::eraseCursorCommand(*b, chart::CursorKind::Swr, *eraseSwr); });
    on(window, u"DrawQcursor"_s,
       [b, eraseQ] { chart::drawCursorCommand(*b, chart::CursorKind::Q, *eraseQ); });
    on(window, u"EraseQcursor"_s,
       [b, eraseQ] { chart::eraseCursorCommand(*b, chart::CursorKind::Q, *eraseQ); });

    on(window, u"HardCopy"_s, [b] { app::printChart(*b); });
    on(window, u"Help_Tarquil"_s, [b] { b->platform.showHelpContents(u"Tarquil.HLP"_s); });
    on(window, u"Info_Ver"_s, [b] { app::showAbout(*b); });
}
