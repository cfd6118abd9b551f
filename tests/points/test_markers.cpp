// Placing markers through the dialog and with the mouse, and the marker
// panel that lists them, driven through the real main window.
#include "chart/chartview.h"
#include "points/entrytext.h"
#include "points/markercommands.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/setmarker.h"
#include "points/simplecombo.h"
#include "rf/conversions.h"
#include "support/appfixture.h"
#include "support/imageprobe.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Works the main window through menu actions, key presses and mouse events, then compares three
// results: the stored points, the entries of the panel's list and the pixels of the chart image.
// Dialogs and message boxes run inside the action that opens them, so a dialog script or an answer
// has to be queued on platform before the trigger or click. The script then acts on the open
// dialog and must close it, or the action does not return. Positions are reflection coefficients:
// 0 is the centre, where the impedance equals zo, and the chart's circle has radius 1.
const QString kRoomMessage = u"設定できるマーカの数は31番までです"_s;
const QString kMouseQuestion = u"マウスマーカをマーカリストに追加しますか"_s;

} // namespace

// Starts with a chart on show and an empty point list. The helpers take chart coordinates and
// convert them through the surface's current frame at the time of the call, so they still hold
// after a resize.
class MarkerTest : public AppFixture
{
protected:
    void SetUp() override { startWithChart(); }

    // Gives a position for mouse events, rounded to a whole pixel. An event can therefore land up
    // to half a pixel from the point asked for on either axis.
    QPoint pixelOf(double x, double y)
    {
        return window().surface().frame().toPixel(QPointF(x, y)).toPoint();
    }
    bool inkNear(double x, double y, QColor ink)
    {
        return probe::inkNear(window().surface(), x, y, ink);
    }
    // Reads the image, whose pixels are finer than the widget's on a scaled screen. The ratio is
    // applied before rounding; at a ratio of 2, rounding first could end up one image pixel off.
    QColor pixelAt(double x, double y)
    {
        const QImage &image = window().surface().image();
        const QPointF p =
            window().surface().frame().toPixel(QPointF(x, y)) * image.devicePixelRatio();
        return image.pixelColor(p.toPoint());
    }
    // The question box is answered within this call, so the answer must be set beforehand and the
    // result can be checked straight after it.
    void clickChart(double x, double y)
    {
        QTest::mouseClick(window().chartView(), Qt::LeftButton, {}, pixelOf(x, y));
    }
    SimpleCombo *list() { return window().markerPanel()->markerList; }
    // Builds a new list at each call, so a copy kept from before an action can be compared with
    // the entries after it.
    QStringList entries()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    // Points 50, 51, ... ohms, stored and listed as the marker commands do.
    void fillPoints(int count)
    {
        for (int i = 0; i < count; ++i) {
            points::addPoint(state(), 50 + i, 0, ValueKind::Impedance, QString(), QString());
            // addPoint has just moved lastPoint to the new index, so this lists the point stored
            // one line above. Listing in step keeps entry numbers equal to point indices.
            window().markerPanel()->showPoint(state().lastPoint);
        }
        window().enablePointMenus();
    }
};

TEST_F(MarkerTest, ImpedanceMarkerByDialogIsDrawnListedAndEnablesTheMenus)
{
    // A deep copy from before the marker, so that ink counted later is the marker's and not the
    // grid's.
    const QImage before = window().surface().image().copy();
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();

    ASSERT_EQ(state().lastPoint, 0);
    // (50 - 50) / (50 + 50) is exactly 0, so no tolerance is needed. The parent is -1 because no
    // point was active when this one was added.
    EXPECT_EQ(state().points[0].gamma, (rf::Complex{0, 0}));
    EXPECT_EQ(state().points[0].parent, -1);
    EXPECT_EQ(state().points[0].opCode, u"  "_s);
    EXPECT_EQ(entries(), QStringList{u" 0: 50 +j0 Ω"_s});
    EXPECT_EQ(list()->text(), u" 0: 50 +j0 Ω"_s);
    EXPECT_TRUE(window().markerPanel()->isVisible());
    EXPECT_TRUE(window().markerPanel()->selectZ->isChecked());
    // The dot's ring (radius 0.01, about two pixels here) is black, point
    // 0's colour, and its number is printed beside it.
    EXPECT_GT(probe::newInk(before, window().surface().image(), Qt::black), 10);
    for (const char *name : {"M_Rotate", "M_Circle", "EraseMarker"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(action(name)->isEnabled());
    }
}

TEST_F(MarkerTest, DialogCaptionsFollowTheKind)
{
    struct Row
    {
        const char *menu;
        QString caption, realTitle, imagTitle, realUnit, imagUnit;
    };
    const Row rows[] = {
        {"Pset_Z", u"Set Impedance marker"_s, u"R"_s, u"X"_s, u"Ω"_s, u"Ω"_s},
        {"Pset_Y", u"Set Admittance marker"_s, u"G"_s, u"B"_s, u"S"_s, u"S"_s},
        {"Pset_S11", u"Set Refrection coefficient marker"_s, u"mag."_s, u"angle"_s, u"u"_s,
         u"deg"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.menu);
        // The script runs inside trigger below, while row is still the current element, so
        // capturing it by reference holds. Escape closes the dialog, which is why lastPoint stays
        // at -1 for each row.
        platform.dialogScripts.push_back([&row](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), row.caption);
            EXPECT_EQ(d.findChild<QLabel *>(u"RealTitle"_s)->text(), row.realTitle);
            EXPECT_EQ(d.findChild<QLabel *>(u"ImagTitle"_s)->text(), row.imagTitle);
            EXPECT_EQ(d.findChild<QLabel *>(u"RealUnit"_s)->text(), row.realUnit);
            EXPECT_EQ(d.findChild<QLabel *>(u"ImagUnit"_s)->text(), row.imagUnit);
            EXPECT_EQ(d.findChild<QPushButton *>(u"Command2"_s)->text(), u"Cansel"_s);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        action(row.menu)->trigger();
        EXPECT_EQ(state().lastPoint, -1);
    }
    // An empty queue proves that the scripts ran; without this, a dialog that never opened would
    // skip the caption checks unnoticed.
    EXPECT_TRUE(platform.dialogScripts.empty());
}

TEST_F(MarkerTest, DialogKeysFocusTabEnterAndEscape)
{
    platform.dialogScripts.push_back([this](QDialog &d) {
        auto &dialog = static_cast<SetMarkerDialog &>(d);
        // Both centres are rounded to whole pixels, hence the allowance of 2 instead of an exact
        // match.
        const QPoint offset = dialog.frameGeometry().center() - window().frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << "centred on the main window";
        // Tab moves on from the widget that holds the focus, so the script waits until the real
        // part has it before typing.
        ASSERT_TRUE(waitFor("the real part to take the focus",
                            [&] { return dialog.realPart()->hasFocus(); }));
        QTest::keyClicks(dialog.realPart(), u"1k"_s);
        QTest::keyClick(dialog.realPart(), Qt::Key_Tab);
        EXPECT_TRUE(dialog.imaginaryPart()->hasFocus());
        QTest::keyClicks(dialog.imaginaryPart(), u"-25"_s);
        // Return in a text field accepts the dialog, so no button is pressed and the point is
        // stored when trigger returns.
        QTest::keyClick(dialog.imaginaryPart(), Qt::Key_Return);
    });
    action("Pset_Z")->trigger();
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_EQ(entries(), QStringList{u" 0: 1k-j25 Ω"_s});
}

TEST_F(MarkerTest, EnterOnTheFocusedCanselButtonCancels)
{
    platform.dialogScripts.push_back([](QDialog &d) {
        auto &dialog = static_cast<SetMarkerDialog &>(d);
        QTest::keyClicks(dialog.realPart(), u"50"_s);
        QTest::keyClick(dialog.realPart(), Qt::Key_Tab);
        QTest::keyClick(dialog.imaginaryPart(), Qt::Key_Tab);
        // The Tab order is real part, imaginary part, set button, cancel button. Return must then
        // press the button with the focus and not the one that Return in a text field would use.
        // The typed 50 gives a wrong accept something to store.
        QTest::keyClick(dialog.setButton(), Qt::Key_Tab);
        ASSERT_TRUE(dialog.cancelButton()->hasFocus());
        QTest::keyClick(dialog.cancelButton(), Qt::Key_Return);
    });
    action("Pset_Z")->trigger();
    EXPECT_EQ(state().lastPoint, -1);
}

TEST_F(MarkerTest, CanselAddsNothing)
{
    // The first marker gives a baseline: the cancelled second dialog must neither add an entry nor
    // disturb this one, so lastPoint stays 0 and the list keeps one line.
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();
    platform.dialogScripts.push_back([](QDialog &d) {
        auto &dialog = static_cast<SetMarkerDialog &>(d);
        QTest::keyClicks(dialog.realPart(), u"10"_s);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    action("Pset_Z")->trigger();
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(entries().size(), 1);
}

TEST_F(MarkerTest, NonFiniteValueIsRefusedAndTheDialogStaysOpen)
{
    platform.dialogScripts.push_back([this](QDialog &d) {
        auto &dialog = static_cast<SetMarkerDialog &>(d);
        // 1e400 is beyond the largest double, about 1.8e308, so it cannot be read as a finite
        // number. The refusal beeps once and keeps the text for correction, so the script has to
        // cancel to end the dialog.
        QTest::keyClicks(dialog.realPart(), u"1e400"_s);
        QTest::mouseClick(dialog.setButton(), Qt::LeftButton);
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.realPart()->text(), u"1e400"_s);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    action("Pset_Z")->trigger();
    EXPECT_EQ(state().lastPoint, -1);
}

TEST_F(MarkerTest, MarkerFromTheDialogTakesItsOwnIndexsColourAndTheActiveParent)
{
    fillPoints(6);
    // Indices 0 to 5 exist, so the new marker gets 6. With point 2 active, its parent must be 2,
    // and a colour taken from the active point + 1 would be that of index 3, which tells the two
    // rules apart.
    state().activePoint = 2;
    platform.dialogScripts.push_back(typeMarker(u"10m"_s, u"5m"_s));
    action("Pset_Y")->trigger(); // 10m - j5m S is 80 + j40 ohms, clear of the grid
    ASSERT_EQ(state().lastPoint, 6);
    EXPECT_EQ(entries().size(), 7);
    EXPECT_EQ(list()->itemText(6), u" 6: 10m+j5mS"_s);
    EXPECT_EQ(list()->currentIndex(), 6);
    EXPECT_EQ(state().points[6].parent, 2);
    EXPECT_EQ(state().points[6].kind, ValueKind::Admittance);
    EXPECT_EQ(state().activePoint, 6);
    // The colour of index 6, as every redraw draws it, not that of the
    // active point + 1.
    const rf::Complex g = rf::impedanceToGamma(80, -40, state().zo); // 1 / (10m + j5m)
    const QColor own = chart::paletteRgb(chart::pointColour(6));
    // The ring has radius 0.01, so the probe looks 0.01 from its centre along the imaginary axis.
    // For 80 - j40 against 50 ohms, g is (30 - j40) / (130 - j40), about 0.297 - j0.216.
    EXPECT_TRUE(inkNear(g.re, g.im + 0.01, own));
    EXPECT_TRUE(window().markerPanel()->selectY->isChecked());
    // Draws the chart again from the stored points, so the second probe checks that placing a
    // marker and redrawing it give the same colour.
    window().workbench().shell.redrawAtRatio(0.0);
    EXPECT_TRUE(inkNear(g.re, g.im + 0.01, own));
}

TEST_F(MarkerTest, ThirtySecondPointIsAcceptedTheThirtyThirdRefused)
{
    // These take indices 0 to 30. The dialog then fills index 31, the last one, without a message,
    // and anything after that is refused.
    fillPoints(31);
    platform.dialogScripts.push_back(typeMarker(u"25"_s, u"0"_s));
    action("Pset_Z")->trigger();
    EXPECT_EQ(state().lastPoint, 31);
    EXPECT_TRUE(platform.messages.empty());

    for (const char *menu : {"Pset_Z", "Pset_Y", "Pset_S11"}) {
        SCOPED_TRACE(menu);
        // Messages and beeps add up in platform, so both are reset to count one message and one
        // beep for each menu command.
        platform.messages.clear();
        platform.beeps = 0;
        action(menu)->trigger();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kRoomMessage);
        EXPECT_EQ(platform.messages[0].title, u"Tarquil"_s);
        EXPECT_EQ(platform.messages[0].style, 16);
        EXPECT_EQ(platform.beeps, 1);
    }
    EXPECT_EQ(platform.unscriptedDialogs, 0) << "no dialog opens when the list is full";
    EXPECT_EQ(state().lastPoint, 31);

    // A click on the chart is refused the same way, before any preview.
    platform.messages.clear();
    // The whole image is compared, so a preview or a wiped ring left by the refused click would
    // show up anywhere on the chart.
    const QImage before = window().surface().image().copy();
    clickChart(0.5, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kRoomMessage);
    EXPECT_EQ(window().surface().image(), before);
}

TEST_F(MarkerTest, ReflectionMarkerIsStoredPolarAndListedWithTheAngleSign)
{
    platform.dialogScripts.push_back(typeMarker(u".5"_s, u"90"_s));
    action("Pset_S11")->trigger();
    ASSERT_EQ(state().lastPoint, 0);
    // Magnitude 0.5 at 90 degrees is 0 + j0.5. The tolerance allows for rounding in the conversion
    // from degrees and in the sine.
    EXPECT_NEAR(state().points[0].gamma.im, 0.5, 1e-9);
    EXPECT_EQ(entries(), QStringList{u" 0: 500mU ∠ 90deg"_s});
    EXPECT_TRUE(window().markerPanel()->selectG->isChecked());
}

TEST_F(MarkerTest, MouseClickAsksAndPlacesAMarkerOnOk)
{
    platform.answer(Platform::Answer::Ok);
    clickChart(0.5, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kMouseQuestion);
    EXPECT_EQ(platform.messages[0].title, u"Tarquil"_s);
    EXPECT_EQ(platform.messages[0].style, 33);
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(state().lastPoint, 0);
    const points::PointValues z = points::readPoint(state(), 0, ValueKind::Impedance);
    // At 0.5 the impedance is 50 * (1 + 0.5) / (1 - 0.5) = 150 ohms. It changes there by 400 ohms
    // per unit of reflection, so 0.01 ohm allows an error of about 0.000025 in position.
    EXPECT_NEAR(z.first, 150, 1e-2);
    EXPECT_NEAR(z.second, 0, 1e-2);
    // The click's position arrives as 32-bit floats, a hair from 0.5.
    EXPECT_EQ(entries(),
              QStringList{points::entryText(0, z.first, z.second, ValueKind::Impedance)});
    // Only the first digit is fixed, as a value a hair below 150 may be listed as 149 and a
    // fraction.
    EXPECT_TRUE(entries()[0].startsWith(u" 0: 1"_s));
    EXPECT_TRUE(entries()[0].endsWith(u"+j0 Ω"_s));
    EXPECT_TRUE(inkNear(0.51, 0, Qt::black));
    EXPECT_TRUE(action("M_Rotate")->isEnabled());
    EXPECT_FALSE(window().mouseMarker()->text().isEmpty());
}

TEST_F(MarkerTest, MouseMarkerOnTheAdmittanceChartIsListedAsAdmittance)
{
    action("Y_chart")->trigger();
    platform.answer(Platform::Answer::Ok);
    clickChart(0.5, 0);
    // The click that gives 150 ohms on the impedance chart is about 1/150 S here. The notation of
    // a mouse marker follows the chart type, and the panel's button follows the marker.
    EXPECT_EQ(entries(), QStringList{u" 0: 6.6666m+j0 S"_s});
    EXPECT_TRUE(window().markerPanel()->selectY->isChecked());
}

TEST_F(MarkerTest, MouseClickCancelledLeavesAWhiteRingAndAddsNothing)
{
    // Clicked on the real axis: the grey preview shows while the question is
    // asked, and the white ring that wipes it also cuts the axis.
    const QImage before = window().surface().image().copy();
    bool previewShown = false;
    // The preview exists only while the question is open, so it has to be looked for from this
    // hook. After the click returns it has been wiped already.
    platform.onMessage = [&](const ScriptedPlatform::Message &) {
        previewShown = probe::newInk(before, window().surface().image(), QColor(192, 192, 192)) > 0;
    };
    platform.answer(Platform::Answer::Cancel);
    clickChart(-0.5, 0);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(state().lastPoint, -1);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(probe::newInk(before, window().surface().image(), QColor(192, 192, 192)), 0);
    // -0.51 is where the ring of radius 0.01 around -0.5 crosses the real axis. The next probe, at
    // -0.45, lies five radii from the centre, where the axis must be untouched.
    EXPECT_EQ(pixelAt(-0.51, 0), QColor(Qt::white)) << "the ring cut the axis";
    EXPECT_TRUE(inkNear(-0.45, 0, QColor(0, 128, 0))) << "beyond the ring the axis stays";
    EXPECT_FALSE(action("M_Rotate")->isEnabled());
}

TEST_F(MarkerTest, MouseMarkerTakesTheColourOfItsOwnIndex)
{
    fillPoints(3);
    // The new marker gets index 3 and parent 0. The active point + 1 would give colour 1, so the
    // dark cyan below can only come from the marker's own index.
    state().activePoint = 0;
    platform.answer(Platform::Answer::Ok);
    clickChart(-0.2, 0.4);
    ASSERT_EQ(state().lastPoint, 3);
    EXPECT_EQ(state().points[3].parent, 0);
    // Colour 3 (dark cyan), not the dialog's active point + 1.
    EXPECT_TRUE(inkNear(-0.2, 0.41, QColor(0, 128, 128)));
    // The click went to a whole pixel, not exactly to -0.2, 0.4. The expected text is therefore
    // worked out from that pixel mapped back to the chart, and narrowed to float as the click's
    // position is; otherwise the last digits could differ.
    const QPointF clicked = window().surface().frame().toUser(QPointF(pixelOf(-0.2, 0.4)));
    const rf::Complex z = rf::gammaToImpedance(float(clicked.x()), float(clicked.y()), state().zo);
    EXPECT_EQ(window().mouseMarker()->text(), points::mouseReadoutText(z, false));
}

TEST_F(MarkerTest, ClicksOutsideTheSquareOnlyBeep)
{
    // Cancel keeps the list empty, while the first click still raises the question and fills the
    // readout that the refused click is compared with.
    platform.answer(Platform::Answer::Cancel);
    clickChart(1, 1); // inside the square, outside the circle: accepted
    EXPECT_EQ(platform.messages.size(), 1u);
    const QString readout = window().mouseMarker()->text();
    platform.messages.clear();
    platform.beeps = 0;
    // The square ends at 1 on each axis, so 1.01 is just outside although 1, 1 was taken. No
    // question may follow, only the beep.
    clickChart(1.01, 0);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window().mouseMarker()->text(), readout) << "a refused click leaves the readout";
}

TEST_F(MarkerTest, MouseReadoutFollowsThePointerInsideTheSquare)
{
    QWidget *view = window().chartView();
    // The centre has reflection 0, so the readout shows zo itself, 50 ohms. On the admittance
    // chart further down the same spot reads 1 / 50 = 20m S.
    QTest::mouseMove(view, pixelOf(0, 0));
    EXPECT_TRUE(window().mouseMarker()->isVisible());
    EXPECT_EQ(window().mouseMarker()->text(), u"50  +j0 Ω"_s);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);

    QTest::mouseMove(view, pixelOf(1.03, 0));
    EXPECT_FALSE(window().mouseMarker()->isVisible());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    action("Y_chart")->trigger();
    // The pointer was left outside the square, so this is a real move back in and the readout is
    // written anew in the new notation.
    QTest::mouseMove(view, pixelOf(0, 0));
    EXPECT_EQ(window().mouseMarker()->text(), u"20m +j0 S"_s);
}

TEST_F(MarkerTest, PanelSwitchesNotationAndNormalisation)
{
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();
    MarkerPanel *panel = window().markerPanel();

    QTest::mouseClick(panel->selectY, Qt::LeftButton);
    EXPECT_EQ(list()->itemText(0), u" 0: 20m+j0 S"_s);
    EXPECT_EQ(state().points[0].kind, ValueKind::Admittance);
    QTest::mouseClick(panel->selectNormalize, Qt::LeftButton);
    // 20 mS times 50 ohms is 1. The setting outlasts the change to impedance below, where 50 / 50
    // is again 1 and only the unit differs.
    EXPECT_EQ(list()->itemText(0), u" 0: 1 +j0 S"_s);
    QTest::mouseClick(panel->selectZ, Qt::LeftButton);
    EXPECT_EQ(list()->itemText(0), u" 0: 1 +j0 Ω"_s);
    QTest::mouseClick(panel->selectG, Qt::LeftButton);
    EXPECT_EQ(list()->itemText(0), u" 0: 0 U ∠ 0deg"_s);
    QTest::mouseClick(panel->selectNormalize, Qt::LeftButton); // kind 2: nothing happens
    EXPECT_EQ(list()->itemText(0), u" 0: 0 U ∠ 0deg"_s);
    QTest::mouseClick(panel->selectS, Qt::LeftButton);
    // With reflection 0 the SWR is (1 + 0) / (1 - 0) = 1, in contrast to the magnitude of 0 listed
    // just before for the same point.
    EXPECT_EQ(list()->itemText(0), u" 0: 1 U ∠ 0deg"_s);
    EXPECT_EQ(state().points[0].kind, ValueKind::SwrPhase);
    EXPECT_EQ(list()->text(), u" 0: 1 U ∠ 0deg"_s);
}

TEST_F(MarkerTest, PickingAnEntryMakesItActiveAndTypingPutsItBack)
{
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();
    platform.dialogScripts.push_back(typeMarker(u"100"_s, u"50"_s));
    action("Pset_Z")->trigger();
    MarkerPanel *panel = window().markerPanel();
    // Point 0 stays in impedance and point 1 changes to SWR, so the checked button shows which
    // entry the panel has followed.
    QTest::mouseClick(panel->selectS, Qt::LeftButton); // point 1 shown as SWR
    EXPECT_EQ(state().activePoint, 1);

    QListWidget *items = list()->list();
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list widget around it.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualItemRect(items->item(0)).center());
    EXPECT_EQ(state().activePoint, 0);
    EXPECT_TRUE(panel->selectZ->isChecked());
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualItemRect(items->item(1)).center());
    EXPECT_EQ(state().activePoint, 1);
    EXPECT_TRUE(panel->selectS->isChecked());

    // The field can be typed in, but it only mirrors the active entry, so the typed letter must be
    // gone again at once.
    QTest::keyClicks(list()->editField(), u"x"_s);
    EXPECT_EQ(list()->text(), list()->itemText(1));

    // The arrow keys pick an entry as a click does.
    items->setFocus();
    QTest::keyClick(items, Qt::Key_Up);
    EXPECT_EQ(state().activePoint, 0);
    EXPECT_TRUE(panel->selectZ->isChecked());
    EXPECT_EQ(list()->text(), list()->itemText(0));
}

TEST_F(MarkerTest, FrequencyWarningWithPointsPresent)
{
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();
    QLineEdit *frequency = child<QLineEdit>("frequency");
    frequency->setFocus();

    frequency->selectAll();
    QTest::keyClicks(frequency, u"2G"_s);
    // Cancel must undo the edit in two places: the stored frequency stays at 1 GHz and the box is
    // rewritten from 2G to 1G. That is why the second attempt selects and types the text again.
    platform.answer(Platform::Answer::Cancel);
    QTest::keyClick(frequency, Qt::Key_Return);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(
        platform.messages[0].text,
        u"計算周波数を変更すると、現在のチャート上の軌跡は、以降の計算と無関係になります。"_s);
    EXPECT_EQ(platform.messages[0].style, 49);
    EXPECT_EQ(state().frequencyHz, 1e9);
    EXPECT_EQ(frequency->text(), u"1G"_s);

    frequency->selectAll();
    QTest::keyClicks(frequency, u"2G"_s);
    platform.answer(Platform::Answer::Ok);
    QTest::keyClick(frequency, Qt::Key_Return);
    EXPECT_EQ(state().frequencyHz, 2e9);
}

TEST_F(MarkerTest, ClearLeavesABareChart)
{
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();
    action("All_Clear")->trigger();
    EXPECT_EQ(state().lastPoint, -1);
    EXPECT_EQ(state().activePoint, -1);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_FALSE(window().markerPanel()->isVisible());
    EXPECT_TRUE(window().mouseMarker()->text().isEmpty());
    // A 50 ohm marker sits at the centre, so its ring would leave black ink close to this point.
    EXPECT_FALSE(inkNear(0.01, 0.01, Qt::black)) << "the marker's dot is gone";
    // The last two commands must be off as well, although this test drew neither an SWR circle nor
    // a Q cursor.
    for (const char *name :
         {"M_Rotate", "M_Circle", "EraseMarker", "EraseSWRCircle", "EraseQcursor"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(action(name)->isEnabled());
    }
}

TEST_F(MarkerTest, AdmittanceShortcutWorksFromATextBox)
{
    QLineEdit *frequency = child<QLineEdit>("frequency");
    frequency->setFocus();
    platform.dialogScripts.push_back(typeMarker(u"20m"_s, u"0"_s));
    // Ctrl+Y is a redo key of text boxes on some platforms, so the menu command has to win over
    // the box that holds the focus.
    QTest::keyClick(frequency, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_EQ(entries(), QStringList{u" 0: 20m+j0 S"_s});
}

TEST_F(MarkerTest, ResizeRedrawsTheMarkersAndKeepsTheList)
{
    fillPoints(2);
    // Clear of the grid's lines, so the dot's colour is its own.
    platform.dialogScripts.push_back(typeMarker(u"100"_s, u"40"_s));
    action("Pset_Z")->trigger();
    QTest::mouseClick(window().markerPanel()->selectS, Qt::LeftButton);
    // The newest point, 2, is active after the dialog. Setting the index and then showing point 1
    // brings state and panel into line on an older point, so a relisting that leaves the last
    // entry active would be caught.
    state().activePoint = 1;
    window().markerPanel()->showPoint(1);
    const QStringList listed = entries();

    window().resize(1000, 640);
    // The surface catches up with the view through the event loop, so the checks wait until the
    // frame has the view's new size.
    ASSERT_TRUE(waitFor("the chart to fit the resized view", [&] {
        return window().surface().frame().pixelSize == QSizeF(window().chartView()->size());
    }));
    EXPECT_EQ(entries(), listed) << "every point listed again in its own notation";
    EXPECT_EQ(state().activePoint, 1);
    EXPECT_EQ(list()->currentIndex(), 1);
    // Point 1 is in impedance and point 2 in SWR, so this button shows that the panel returned to
    // the active point and not to the last one listed.
    EXPECT_TRUE(window().markerPanel()->selectZ->isChecked());
    const rf::Complex g = state().points[2].gamma;
    EXPECT_TRUE(inkNear(g.re, g.im + 0.01, chart::paletteRgb(chart::pointColour(2))))
        << "point 2's dot is back";
}

TEST_F(MarkerTest, ClickThatClearsTheListSelectionPutsTheActiveEntryBack)
{
    fillPoints(2);
    QListWidget *items = list()->list();
    // fillPoints listed point 1 last, so its entry is the selected one, and a Ctrl+click on a
    // selected item removes the selection. The list may recover a little later, hence the wait.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      items->visualItemRect(items->item(1)).center());
    EXPECT_TRUE(
        waitFor("entry 1 to be selected again", [&] { return list()->currentIndex() == 1; }));
    EXPECT_EQ(state().activePoint, 1);
}

TEST_F(MarkerTest, LeavingThePictureHidesTheReadout)
{
    QWidget *view = window().chartView();
    QTest::mouseMove(view, pixelOf(0, 0));
    ASSERT_TRUE(window().mouseMarker()->isVisible());
    // The event is sent by hand, so the check does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(window().mouseMarker()->isVisible());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window().markerPanel()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MarkerTest, TypedZoCountsBeforeTheFirstMarker)
{
    QLineEdit *zoReal = child<QLineEdit>("ZoReal");
    zoReal->setFocus();
    zoReal->selectAll();
    QTest::keyClicks(zoReal, u"75"_s);
    platform.dialogScripts.push_back(typeMarker(u"75"_s, u"0"_s));
    // The 75 has not been confirmed with Return, and Ctrl+Z is also the undo key of a text box.
    // The shortcut must open the impedance dialog and take the typed zo first: (75 - 75) / 150 is
    // 0, whereas the old 50 ohms would give 25 / 125 = 0.2.
    QTest::keyClick(zoReal, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_EQ(state().zo.re, 75);
    EXPECT_NEAR(rf::cAbs(state().points[0].gamma), 0, 1e-12);
}

TEST_F(MarkerTest, QCursorIsOfferedExactlyWhileZoIsReal)
{
    QLineEdit *zoImag = child<QLineEdit>("ZoImag");
    zoImag->setFocus();
    zoImag->selectAll();
    QTest::keyClicks(zoImag, u"10"_s);
    QTest::keyClick(zoImag, Qt::Key_Return);
    EXPECT_EQ(state().zo, (rf::Complex{50, 10}));
    // Return commits the box, so zo is now 50 + j10 and no longer real. Typing 0 below makes it
    // real again and must bring the command back.
    EXPECT_FALSE(action("DrawQcursor")->isEnabled());
    zoImag->selectAll();
    QTest::keyClicks(zoImag, u"0"_s);
    QTest::keyClick(zoImag, Qt::Key_Return);
    EXPECT_TRUE(action("DrawQcursor")->isEnabled());
}

TEST_F(MarkerTest, OpeningAMenuDoesNotCommitButTheCommandDoes)
{
    QLineEdit *frequency = child<QLineEdit>("frequency");
    // A box can hold the keyboard focus only in the active window, and the test turns on whether
    // that box loses it.
    window().activateWindow();
    frequency->setFocus();
    ASSERT_TRUE(
        waitFor("the frequency box to take the focus", [&] { return frequency->hasFocus(); }));
    frequency->selectAll();
    QTest::keyClicks(frequency, u"2G"_s);

    QMenu *option = window().menu(u"M_option"_s);
    QMenuBar *bar = window().menuBar();
    // Real clicks on the bar and on the entry, because calling trigger on the action would skip
    // the opening of the menu, which is the step that must not commit the box.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(option->menuAction()).center());
    ASSERT_TRUE(waitFor("the Option menu to open", [&] { return option->isVisible(); }));
    EXPECT_EQ(state().frequencyHz, 1e9) << "opening the menu is not leaving the box";
    EXPECT_EQ(frequency->text(), u"2G"_s);

    QTest::mouseClick(option, Qt::LeftButton, {},
                      option->actionGeometry(action("I_chart")).center());
    ASSERT_TRUE(waitFor("the Option menu to close", [&] { return !option->isVisible(); }));
    EXPECT_EQ(state().chartType, ChartType::Immittance);
    EXPECT_EQ(state().frequencyHz, 2e9) << "the command re-read the box first";
    EXPECT_TRUE(frequency->hasFocus());
}

TEST_F(MarkerTest, PrintedLineGoesOnTheChartAndLeavesThePanelAlone)
{
    platform.dialogScripts.push_back(typeMarker(u".5"_s, u"90"_s));
    action("Pset_S11")->trigger();
    ChartSurface &surface = window().surface();
    // The line is printed from the surface's current position, so the test puts it right of the
    // circle, away from the marker's dot.
    surface.currentX = 1.1f;
    surface.currentY = -0.5f;
    const QImage before = surface.image().copy();
    // The second argument asks for the printed line. Point 0 is listed already, so the list must
    // still hold one entry afterwards.
    window().markerPanel()->showPoint(0, 1);
    EXPECT_GT(probe::newInk(before, surface.image(), Qt::black), 20);
    EXPECT_FLOAT_EQ(surface.currentX, -1.05f) << "the line was ended";
    // Ending the line returns x to the left margin and lowers y, so a further line would start
    // below this one.
    EXPECT_LT(surface.currentY, -0.5f);
    EXPECT_EQ(entries(), QStringList{u" 0: 500mU ∠ 90deg"_s});
}

// Near the short circuit a clicked impedance and the one the stored point
// reads back differ in their last digits; the entry must be the one every
// later relisting writes.
TEST_F(MarkerTest, ClickedMarkerIsListedAsStored)
{
    // Clicks a float's width from the short circuit, as a pixel can map.
    const std::pair<float, float> clicks[] = {
        {-0.99999994f, 1e-7f}, {-0.9999999f, -3e-8f}, {-1.0f, 2e-7f}, {-0.7f, 0.7f}};
    for (const auto &[x, y] : clicks) {
        platform.answer(Platform::Answer::Ok);
        // Called directly, since a mouse event goes to a whole pixel and could not hit these exact
        // floats.
        points::placeMouseMarker(window().workbench(), x, y);
    }
    ASSERT_EQ(state().lastPoint, 3);
    const QStringList listed = entries();
    // Ten pixels more in width are enough to have the points listed again from their stored
    // values, which must reproduce the entries written at the clicks.
    window().resize(window().width() + 10, window().height());
    QApplication::processEvents();
    EXPECT_EQ(entries(), listed);
}
