// The design's menus first, in their order; a feature appends its own
// group below them from its folder, e.g. in src/measurement/:
//
//     CommandTable measurement::commands(Workbench &bench)
//     {
//         return {{.id = u"OpenMeasurement"_s, .caption = u"Open measurement"_s,
//                  .menu = u"M_program"_s, .group = u"MeasurementDash"_s,
//                  .run = [&bench] { openMeasurement(bench); }}, ...};
//     }
//
// and one line at the end of commandTable() below:
//
//     append(table, measurement::commands(bench));
//
// The group's rows then follow the menu's own items, after a separator named
// by the group.
#include "app/commandtable.h"

#include "app/aboutwindow.h"
#include "app/featurejoins.h"
#include "app/mainwindow.h"
#include "app/printchart.h"
#include "band/bandcommands.h"
#include "chart/constantcircles.h"
#include "chart/cursorcommands.h"
#include "document/documentcommands.h"
#include "kernel/platform.h"
#include "match/matchcommands.h"
#include "measure/measurecommands.h"
#include "points/constantcurves.h"
#include "points/erasemarker.h"
#include "points/markercommands.h"
#include "points/workbench.h"
#include "rotation/elements.h"
#include "rotation/rotationcommands.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace app {

namespace {

using Kind = Command::Kind;

// A menu, or a submenu of `parent`.
Command menuRow(QString id, QString caption, QString parent = {}, QString group = {},
                bool needsPoint = false)
{
    // An empty parent makes a top-level menu. Other rows attach themselves by repeating this id in
    // their own .menu, so the two texts must match exactly.
    return {.kind = Kind::Menu,
            .id = std::move(id),
            .caption = std::move(caption),
            .menu = std::move(parent),
            .group = std::move(group),
            .needsPoint = needsPoint};
}

// Takes the rows by value so that each can be moved out of the temporary table a caller passes.
// Their order is kept, and it matters because the menus show rows in table order.
void append(CommandTable &table, CommandTable rows)
{
    for (Command &row : rows)
        table.push_back(std::move(row));
}

// The Rotate menu: its four submenus, and an item per element of the
// rotation table in the submenu the element names.
CommandTable rotateMenu(Workbench &bench)
{
    const QString rotate = u"M_Rotate"_s;
    // The needsPoint flag is set on the Rotate row alone; the submenus and the element items below
    // leave it at its default. Each element's menu text has to equal one of the four submenu ids
    // given here.
    CommandTable rows = {
        menuRow(rotate, u"Rotate"_s, {}, {}, true),
        menuRow(u"SerialElement"_s, u"Serial element"_s, rotate),
        menuRow(u"PararelElement"_s, u"Parallel element"_s, rotate),
        menuRow(u"ComplexElement"_s, u"Complex element"_s, rotate),
        menuRow(u"Rotate_Line"_s, u"connect Line"_s, rotate),
    };
    // The loop variable is a reference, so each .run refers to the entry in kRotationElements
    // itself, which outlives this function. Iterating by value would leave the commands with a
    // dangling reference. The bench is held by reference too and must outlive the table.
    for (const rotation::RotationElement &element : rotation::kRotationElements)
        rows.push_back({.id = QString::fromUtf16(element.itemName),
                        .caption = QString::fromUtf16(element.caption),
                        .menu = QString::fromUtf16(element.menu),
                        .run = [&bench, &element] { rotation::rotate(bench, element); }});
    return rows;
}

// The Circle menu: the constant curves through the active point, and under
// "Erase circle" the same curves in white.
CommandTable circleMenu(Workbench &bench)
{
    using chart::ConstantCurve;
    const QString circle = u"M_Circle"_s;
    const QString erase = u"EraseCarsor"_s;
    // Builds one row for drawing or erasing a curve. The row's .run copies which and white, since
    // it is called long after this helper is gone. For example, CircleConstG and EraseCircleG both
    // run constantCurveCommand() with ConstantCurve::G, the first with white false and the second
    // with white true.
    auto curve = [&bench](QString id, QString caption, QString menu, QString group,
                          ConstantCurve which, bool white) {
        return Command{
            .id = std::move(id),
            .caption = std::move(caption),
            .menu = std::move(menu),
            .group = std::move(group),
            .run = [&bench, which, white] { points::constantCurveCommand(bench, which, white); }};
    };
    // Rows with an empty group are the menu's own items, and a named group sets its rows off
    // behind a separator. Constant R, G, X and B therefore stand together, with constant SWR apart
    // from them under CircleDash1 and the eraser submenu under CircleDash2.
    return {
        menuRow(circle, u"Circle"_s, {}, {}, true),
        curve(u"CircleConstR"_s, u"constant R"_s, circle, {}, ConstantCurve::R, false),
        curve(u"CircleConstG"_s, u"constant G"_s, circle, {}, ConstantCurve::G, false),
        curve(u"CircleConstX"_s, u"constant X"_s, circle, {}, ConstantCurve::X, false),
        curve(u"CircleConstB"_s, u"constant B"_s, circle, {}, ConstantCurve::B, false),
        curve(u"CircleConstSWR"_s, u"constant SWR"_s, circle, u"CircleDash1"_s, ConstantCurve::Swr,
              false),
        menuRow(erase, u"Erase circle"_s, circle, u"CircleDash2"_s),
        curve(u"EraseCircleR"_s, u"constant R"_s, erase, {}, ConstantCurve::R, true),
        curve(u"EraseCircleG"_s, u"constant G"_s, erase, {}, ConstantCurve::G, true),
        curve(u"EraseCircleX"_s, u"constant X"_s, erase, {}, ConstantCurve::X, true),
        curve(u"EraseCircleB"_s, u"constant B"_s, erase, {}, ConstantCurve::B, true),
        curve(u"EraseCircleSWR"_s, u"constant SWR"_s, erase, u"CircleDash3"_s, ConstantCurve::Swr,
              true),
    };
}

// The Option menu: the three chart types, each committing the conditions
// panel before it draws, and the SWR cursors and Q lines.
CommandTable optionMenu(ChartWindow &window, Workbench &bench)
{
    ChartWindow *w = &window;
    const QString option = u"M_option"_s;
    // The helper may capture option by reference because it is called just while this function
    // runs. The .run it creates lives longer, so that one copies the window pointer and the member
    // function pointer instead.
    auto chart = [w, &option](QString id, QString caption, void (ChartWindow::*show)(),
                              bool checked) {
        // The checked value is the state the row starts with: the impedance chart is passed true,
        // the other two false.
        return Command{.id = std::move(id),
                       .caption = std::move(caption),
                       .menu = option,
                       .checkable = true,
                       .checked = checked,
                       .run = [w, show] {
                           // The panel is read before the member function is called, so that the
                           // chart is drawn from the conditions the panel now holds.
                           w->rereadConditions();
                           (w->*show)();
                       }};
    };
    // Each Draw enables its kind's Erase item once a value is listed, and
    // Erase disables it once none is left.
    auto cursor = [w, &bench](QString id, QString menu, chart::CursorKind kind, QString eraseItem,
                              bool draw) {
        // The erase item is carried as an id, copied into .run, and not as an action: the window
        // builds its menus from this table, so no action exists yet when the row is made.
        return Command{.id = std::move(id),
                       .caption = draw ? u"Draw"_s : u"Erase"_s,
                       .menu = std::move(menu),
                       .run = [w, &bench, kind, eraseItem, draw] {
                           // Looked up at the time the command runs, when the menus are in place.
                           // The result is dereferenced at once, so eraseItem must be the id of a
                           // row in this table.
                           QAction &erase = *w->action(eraseItem);
                           if (draw)
                               chart::drawCursorCommand(bench, kind, erase);
                           else
                               chart::eraseCursorCommand(bench, kind, erase);
                       }};
    };
    using chart::CursorKind;
    // Both rows of a cursor pair pass the same erase id. For EraseSWRCircle that is the row's own
    // id, which is how the command can disable the item it was started from, while DrawSWRCircle
    // uses it to enable its partner. The two cursor submenus share the group OptionDash1 and so
    // stand together.
    return {
        menuRow(option, u"Option"_s),
        chart(u"Z_chart"_s, u"Impedance chart"_s, &ChartWindow::showImpedanceChart, true),
        chart(u"Y_chart"_s, u"Admittance chart"_s, &ChartWindow::showAdmittanceChart, false),
        chart(u"I_chart"_s, u"Immittance chart"_s, &ChartWindow::showImmittanceChart, false),
        menuRow(u"SWRcursor"_s, u"SWR cursor"_s, option, u"OptionDash1"_s),
        cursor(u"DrawSWRCircle"_s, u"SWRcursor"_s, CursorKind::Swr, u"EraseSWRCircle"_s, true),
        cursor(u"EraseSWRCircle"_s, u"SWRcursor"_s, CursorKind::Swr, u"EraseSWRCircle"_s, false),
        menuRow(u"Qcursor"_s, u"Q cursor"_s, option, u"OptionDash1"_s),
        cursor(u"DrawQcursor"_s, u"Qcursor"_s, CursorKind::Q, u"EraseQcursor"_s, true),
        cursor(u"EraseQcursor"_s, u"Qcursor"_s, CursorKind::Q, u"EraseQcursor"_s, false),
    };
}

} // namespace

// Puts the whole table together in display order. The commands keep references or pointers to the
// window and the bench, and the measured loads keep one to the measurement, so these objects must
// live as long as the table's commands can be run.
CommandTable commandTable(ChartWindow &window, Workbench &bench, measure::Measurement &measurement,
                          document::DesignDocument &document)
{
    ChartWindow *w = &window;
    Workbench *b = &bench;
    const QString program = u"M_program"_s;
    const QString marker = u"M_marker"_s;
    const QString help = u"HelpMenu"_s;
    // Rows written out here give no .kind and take the default of Command; menuRow() is what marks
    // a row as a menu. The lambdas copy the pointers w and b, so they don't depend on this
    // function's locals.
    CommandTable table = {
        menuRow(program, u"Program"_s),
        {.id = u"All_Clear"_s,
         .caption = u"Clear"_s,
         .menu = program,
         .run = [b] { points::clearAll(*b); }},
        {.id = u"All_End"_s,
         .caption = u"Quit"_s,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_C),
         .menu = program,
         .run = [w] { w->quit(); }},

        menuRow(marker, u"Marker"_s),
        {.id = u"Pset_Z"_s,
         .caption = u"Impedance R+jX"_s,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z),
         .menu = marker,
         .run = [b] { points::markerCommand(*b, ValueKind::Impedance); }},
        {.id = u"Pset_Y"_s,
         .caption = u"Admittance G-jB"_s,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Y),
         .menu = marker,
         .run = [b] { points::markerCommand(*b, ValueKind::Admittance); }},
        {.id = u"Pset_S11"_s,
         .caption = u"Reflection Coefficient"_s,
         .menu = marker,
         .run = [b] { points::markerCommand(*b, ValueKind::ReflectionPolar); }},
        {.id = u"EraseMarker"_s,
         .caption = u"Erace marker"_s,
         .menu = marker,
         .group = u"MarkerDash1"_s,
         .needsPoint = true,
         .run = [b] { points::eraseMarkerCommand(*b); }},
    };
    // The order of these calls is the order on the menu bar: Rotate, Circle and Option come after
    // Program and Marker, and before Print and Help.
    append(table, rotateMenu(bench));
    append(table, circleMenu(bench));
    append(table, optionMenu(window, bench));
    append(table,
           {
               // "Print" is a command directly on the menu bar.
               {.id = u"HardCopy"_s, .caption = u"Print"_s, .run = [b] { app::printChart(*b); }},
               menuRow(help, u"Help"_s),
               {.id = u"Help_Tarquil"_s,
                .caption = u"contents"_s,
                .menu = help,
                .run = [b] { b->platform.showHelpContents(u"Tarquil.HLP"_s); }},
               {.id = u"Info_Ver"_s,
                .caption = u"about"_s,
                .menu = help,
                .run = [b] { app::showAbout(*b); }},
           });
    // The match commands receive a function that asks the measurement for a marker's load whenever
    // it is called, so a measurement opened after the table was built is still taken into account.
    append(table, match::commands(bench, measuredLoads(bench, measurement)));
    // Unlike the calls inside the lambdas, bandResponse() is called right here, so the window must
    // have its band response ready before it asks for this table.
    append(table, band::commands(window.bandResponse()));
    append(table, measure::commands(bench, measurement));
    append(table, document::commands(document));
    return table;
}

} // namespace app
