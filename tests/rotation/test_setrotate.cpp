// The single-element window driven through the Rotate menu: its set-up per
// code, the scroll bar, the value check, Set, Close and Cancel, the keys,
// and the committed point checked against the textbook network.
#include "chart/chartsurface.h"
#include "points/entrytext.h"
#include "points/markerpanel.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <complex>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Cx = std::complex<double>;

constexpr double kOmega = 2.0 * 3.14159265354 * 1e9; // the program's pi, 1 GHz

// The widgets of the open window.
struct RotateWindow
{
    explicit RotateWindow(QDialog &d)
        : dialog(d), value(d.findChild<QLineEdit *>(u"ElementValue"_s)),
          bar(d.findChild<QScrollBar *>(u"VScroll1"_s)),
          set(d.findChild<QPushButton *>(u"Command1"_s)),
          close(d.findChild<QPushButton *>(u"Command2"_s)),
          cancel(d.findChild<QPushButton *>(u"Command3"_s))
    {
    }
    QString label(const char16_t *name) const
    {
        const auto *l = dialog.findChild<QLabel *>(QString::fromUtf16(name));
        return l ? l->text() : u"(missing)"_s;
    }
    // Replaces the box's text by typing, as a user does.
    void type(const QString &text)
    {
        value->setFocus();
        value->selectAll();
        QTest::keyClicks(value, text);
    }
    void leaveBox() { QTest::keyClick(value, Qt::Key_Tab); }
    void clickSet() { QTest::mouseClick(set, Qt::LeftButton); }
    void clickClose() { QTest::mouseClick(close, Qt::LeftButton); }
    void clickCancel() { QTest::mouseClick(cancel, Qt::LeftButton); }

    QDialog &dialog;
    QLineEdit *value;
    QScrollBar *bar;
    QPushButton *set;
    QPushButton *close;
    QPushButton *cancel;
};

// What the eight codes set up, and the element a typed value adds, worked
// out here with std::complex on the start impedance.
struct Code
{
    const char *item;
    const char16_t *code;
    const char16_t *title;
    const char16_t *caption;
    const char16_t *unit;
    int minimum, maximum, position, page;
    const char16_t *typed;
    double value; // the typed text as a number
    const char16_t *label;
    Cx (*added)(Cx start, double v);
};

Cx series(Cx z, Cx element)
{
    return z + element;
}
Cx parallel(Cx z, Cx admittance)
{
    return 1.0 / (1.0 / z + admittance);
}

const Code kCodes[] = {
    {"Rotate_SX", u"SX", u"Rotate serial X", u"Plus serial reactance X", u"Ω", -10000, 10000, 0, 10,
     u"-25", -25, u" [-j25 Ω]", [](Cx z, double v) { return series(z, Cx(0, v)); }},
    {"Rotate_SC", u"SC", u"Rotate serial C", u"Plus serial capacitance C", u"F", 0, 180, 0, 3,
     u"10p", 10e-12, u"[+ 10pF]",
     [](Cx z, double v) { return series(z, 1.0 / Cx(0, kOmega * v)); }},
    {"Rotate_SL", u"SL", u"Rotate serial L", u"Plus serial inductance L", u"H", 0, 180, 72, 3,
     u"10n", 10e-9, u"[+ 10nH]", [](Cx z, double v) { return series(z, Cx(0, kOmega * v)); }},
    {"Rotate_SR", u"SR", u"Rotate serial R", u"Plus serial resistance R", u"Ω", 0, 180, 72, 3,
     u"47", 47, u"[+47Ω]", [](Cx z, double v) { return series(z, v); }},
    {"Rotate_PX", u"PX", u"Rotate Parallel X", u"Plus Parallel reactance X", u"S", -10000, 10000, 0,
     10, u"-0.01", -0.01, u" [-j10mS]", [](Cx z, double v) { return parallel(z, Cx(0, v)); }},
    {"Rotare_PC", u"PC", u"Rotate Parallel C", u"Plus Parallel capacitance C", u"F", 0, 180, 0, 3,
     u"2.2p", 2.2e-12, u"[//2.2pF]", [](Cx z, double v) { return parallel(z, Cx(0, kOmega * v)); }},
    {"Rotate_PL", u"PL", u"Rotate Parallel L", u"Plus Parallel inductance L", u"H", 0, 180, 0, 3,
     u"10n", 10e-9, u"[//10nH]",
     [](Cx z, double v) { return parallel(z, 1.0 / Cx(0, kOmega * v)); }},
    {"Rotate_PR", u"PR", u"Rotate parallel R", u"Plus Parallel resistance R", u"Ω", 0, 180, 72, 3,
     u"50", 50, u"[//50Ω]", [](Cx z, double v) { return parallel(z, 1.0 / v); }},
};

bool isWhite(QRgb p)
{
    return (p & 0xffffff) == 0xffffff;
}

// Pixels white in `before` that are not white in `after`, more than
// `keepOut` device pixels from `spare` (a chart point).
int newNonWhite(const QImage &before, const QImage &after, const ChartSurface &surface,
                std::optional<QPointF> spare = std::nullopt, double keepOut = 0)
{
    const QPointF centre =
        spare ? surface.frame().toPixel(*spare) * after.devicePixelRatio() : QPointF();
    int n = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (!isWhite(before.pixel(x, y)) || isWhite(after.pixel(x, y)))
                continue;
            if (spare && QLineF(centre, QPointF(x, y)).length() <= keepOut)
                continue;
            ++n;
        }
    return n;
}

void PrintTo(const Code &c, std::ostream *os)
{
    *os << c.item;
}

} // namespace

class SetRotateTest : public RotationFixture
{
protected:
    ChartSurface &surface() { return window().surface(); }
    QImage picture() { return surface().image().copy(); }
    QPointF gammaOf(Cx z)
    {
        const rf::Complex g = rf::impedanceToGamma(z.real(), z.imag(), state().zo);
        return {g.re, g.im};
    }
    Cx pointImpedance(int index)
    {
        const points::PointValues v = points::readPoint(state(), index, ValueKind::Impedance);
        return {v.first, v.second};
    }
    void pickPoint(int index)
    {
        state().activePoint = std::int16_t(index);
        window().markerPanel()->markerList->setCurrentIndex(index);
    }
    static void expectClose(Cx got, Cx want)
    {
        EXPECT_NEAR(got.real(), want.real(), 1e-9 * std::abs(want));
        EXPECT_NEAR(got.imag(), want.imag(), 1e-9 * std::abs(want));
    }
};

class SetRotateCodeTest : public SetRotateTest, public ::testing::WithParamInterface<Code>
{
};

// Load: texts, scroll range, default button and place; a Close before any
// Set adds nothing.
TEST_P(SetRotateCodeTest, OpensWithTheCodesSetUpAndClosesWithoutAPoint)
{
    const Code &c = GetParam();
    placeImpedance(30, 40);
    const QString caption = window().markerPanel()->markerList->text();
    const QImage before = picture();
    const QStringList listed = entries();
    rotate(c.item, [&](QDialog &d) {
        RotateWindow w(d);
        EXPECT_EQ(d.objectName(), u"SetRotate"_s);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf16(c.title));
        // Nothing to minimise or maximise; the close box window managers
        // keep anyway is the window's Cancel.
        EXPECT_FALSE(d.windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(d.frameGeometry().bottomRight(), window().frameGeometry().bottomRight());
        EXPECT_EQ(w.label(u"Label1"), u"Starting position"_s);
        EXPECT_EQ(w.label(u"Marker"), caption);
        EXPECT_EQ(w.label(u"SimbolSP"), QString::fromUtf16(c.caption));
        EXPECT_EQ(w.label(u"Unit"), QString::fromUtf16(c.unit));
        EXPECT_EQ(w.value->text(), u"0"_s);
        EXPECT_EQ(w.bar->orientation(), Qt::Vertical);
        EXPECT_EQ(w.bar->minimum(), c.minimum);
        EXPECT_EQ(w.bar->maximum(), c.maximum);
        EXPECT_EQ(w.bar->value(), c.position);
        EXPECT_EQ(w.bar->pageStep(), c.page);
        EXPECT_EQ(w.bar->singleStep(), 1);
        EXPECT_EQ(w.set->text(), u"Set"_s);
        EXPECT_EQ(w.close->text(), u"Close"_s);
        EXPECT_EQ(w.cancel->text(), u"Cansel"_s);
        EXPECT_TRUE(w.set->isDefault());
        EXPECT_FALSE(w.close->isDefault());
        EXPECT_FALSE(state().rotationState.setDone);
        w.clickClose();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(surface().image(), before);
}

// Set previews the element, Close commits it: the new point agrees with the
// network worked out independently, carries the code, the label and the
// start point as parent, and is listed as the active impedance entry.
TEST_P(SetRotateCodeTest, SetThenCloseCommitsTheElement)
{
    const Code &c = GetParam();
    const Cx start(30, 40);
    placeImpedance(start.real(), start.imag());
    placeImpedance(80, -20);
    pickPoint(0); // a start point that is not the last
    const Cx want = c.added(start, c.value);
    rotate(c.item, [&](QDialog &d) {
        RotateWindow w(d);
        w.type(QString::fromUtf16(c.typed));
        const std::size_t pointerChanges = platform.pointerHistory.size();
        w.clickSet();
        ASSERT_GT(platform.pointerHistory.size(), pointerChanges);
        EXPECT_EQ(platform.pointerHistory[pointerChanges], Platform::Pointer::Hourglass);
        EXPECT_EQ(platform.pointer, Platform::Pointer::Default);
        EXPECT_TRUE(state().rotationState.setDone);
        EXPECT_TRUE(w.close->isDefault());
        EXPECT_FALSE(w.set->isDefault());
        const QPointF end = gammaOf(want);
        EXPECT_TRUE(probe::inkNear(surface(), end.x(), end.y(), Qt::black)) << "end dot";
        w.clickClose();
    });
    ASSERT_EQ(state().lastPoint, 2);
    EXPECT_EQ(state().activePoint, 2);
    const ChartPoint &p = state().points[2];
    EXPECT_EQ(p.parent, 0);
    EXPECT_EQ(p.opCode, QString::fromUtf16(c.code));
    EXPECT_EQ(p.label.left(p.labelLength), QString::fromUtf16(c.label));
    expectClose(pointImpedance(2), want);
    const Cx z = pointImpedance(2);
    EXPECT_EQ(entries().value(2), points::entryText(2, z.real(), z.imag(), ValueKind::Impedance));
    EXPECT_EQ(window().markerPanel()->markerList->currentIndex(), 2);
    EXPECT_TRUE(child<QRadioButton>("SelectZmarker")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Codes, SetRotateCodeTest, ::testing::ValuesIn(kCodes),
                         [](const auto &info) {
                             return QString::fromUtf16(info.param.code).toStdString();
                         });

// The scroll bar writes the value of its position into the box and draws
// nothing; at its end it does not move.
TEST_F(SetRotateTest, ScrollWritesTheValueAndDrawsNothing)
{
    struct Case
    {
        const char *item;
        Qt::Key key;
        int presses;
        int position;
        const char16_t *text;
    };
    const Case cases[] = {
        {"Rotate_SL", Qt::Key_Down, 1, 73, u"1.2n"},
        {"Rotate_SX", Qt::Key_Down, 3, 3, u"15 "},
        {"Rotate_SX", Qt::Key_Up, 2, -2, u"-10 "},
        {"Rotate_PX", Qt::Key_PageDown, 1, 10, u"1m"},
        {"Rotate_SR", Qt::Key_PageUp, 2, 66, u"330m"},
        {"Rotate_PR", Qt::Key_End, 1, 180, u"1G"},
        {"Rotate_SC", Qt::Key_Up, 1, 0, u"0"}, // at the top: no move, no text
    };
    placeImpedance(30, 40);
    const QImage before = picture();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.presses << " x key " << c.key);
        rotate(c.item, [&](QDialog &d) {
            RotateWindow w(d);
            for (int i = 0; i < c.presses; ++i)
                QTest::keyClick(w.bar, c.key);
            EXPECT_EQ(w.bar->value(), c.position);
            EXPECT_EQ(w.value->text(), QString::fromUtf16(c.text));
            EXPECT_EQ(surface().image(), before);
            w.clickCancel();
        });
    }
    EXPECT_EQ(platform.beeps, 0);
}

// After a first Set, leaving the box moves the bar to the typed value's
// position, pulling it to the limit with a beep; before it nothing happens.
TEST_F(SetRotateTest, ValueCheckAfterTheFirstSet)
{
    struct Case
    {
        const char *item;
        const char16_t *first; // the first Set; empty: none
        const char16_t *typed;
        int position;
        const char16_t *text;
        int beeps;
    };
    const Case cases[] = {
        {"Rotate_SR", u"47", u"2000", 111, u"2000", 0},
        {"Rotate_SR", u"47", u"5G", 180, u"1G", 1},
        {"Rotate_SR", u"47", u"-3", 72, u"-3", 0}, // no place on the scale: bar stays
        {"Rotate_SR", u"47", u"0", 72, u"0", 0},
        {"Rotate_SR", u"", u"5G", 72, u"5G", 0},
        {"Rotate_SX", u"5", u"100k", 10000, u"50k", 1},
        {"Rotate_SX", u"5", u"1e999", 0, u"1e999", 0},  // not a number a bar can take
        {"Rotate_SX", u"5", u"-12.5", -2, u"-12.5", 0}, // halves go to the even position
        {"Rotate_SX", u"5", u"7.5", 2, u"7.5", 0},
        {"Rotate_PL", u"1n", u"5.6n", 80, u"5.6n", 0},
        {"Rotare_PC", u"1p", u"1e-30", 0, u"0.001p", 1},
    };
    placeImpedance(30, 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.item << " " << QString::fromUtf16(c.typed).toStdString());
        rotate(c.item, [&](QDialog &d) {
            RotateWindow w(d);
            if (*c.first) {
                w.type(QString::fromUtf16(c.first));
                w.clickSet();
            }
            const int beeps = platform.beeps;
            w.type(QString::fromUtf16(c.typed));
            w.leaveBox();
            EXPECT_EQ(w.bar->value(), c.position);
            EXPECT_EQ(w.value->text(), QString::fromUtf16(c.text));
            EXPECT_EQ(platform.beeps - beeps, c.beeps);
            w.clickCancel();
        });
    }
}

// Clicking Set takes the focus from the box: the check runs as the box is
// left and again in Set, so an out-of-range value beeps once and the limit
// is what gets previewed.
TEST_F(SetRotateTest, SetByMouseChecksTheValueFirst)
{
    placeImpedance(50, 50);
    rotate("Rotate_SR", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"47"_s);
        w.clickSet();
        w.type(u"5G"_s);
        const int beeps = platform.beeps;
        w.clickSet();
        EXPECT_EQ(platform.beeps, beeps + 1);
        EXPECT_EQ(w.bar->value(), 180);
        EXPECT_EQ(w.value->text(), u"1G"_s);
        EXPECT_EQ(state().rotationCells[1].re, state().rotationCells[0].re + 1e9);
        w.clickClose();
    });
    EXPECT_EQ(state().points[1].label.left(state().points[1].labelLength), u"[+1GΩ]"_s);
}

// The whole typed text counts; the label keeps the value in its ten
// characters, rounded where it needs more.
TEST_F(SetRotateTest, TheWholeTypedTextCounts)
{
    placeImpedance(50, 0);
    rotate("Rotate_SR", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"123456789012"_s);
        w.clickSet();
        w.clickClose();
    });
    expectClose(pointImpedance(1), Cx(50 + 123456789012.0, 0));
    EXPECT_EQ(state().points[1].label.left(state().points[1].labelLength), u"[+123.45679GΩ]"_s);
}

// Values with no finite element are refused at Set with a beep; the window,
// the chart and the cells stay as they were. Close commits what the box
// shows, so it refuses such a value too; with the last good value back in
// the box it commits that preview with its own label.
TEST_F(SetRotateTest, RefusedValuesChangeNothing)
{
    struct Case
    {
        const char *item;
        const char16_t *first; // empty: refused as the first Set
        const char16_t *typed;
        const char16_t *label; // committed by Close afterwards; empty: none
    };
    const Case cases[] = {
        {"Rotate_SC", u"", u"0p", u""},
        {"Rotate_SC", u"", u"1e-320", u""}, // its reactance overflows
        {"Rotate_PL", u"10n", u"0", u"[//10nH]"},
        {"Rotate_PR", u"50", u"0", u"[//50Ω]"},
        {"Rotate_SR", u"47", u"-5", u"[+47Ω]"},
        {"Rotate_SL", u"10n", u"-1n", u"[+ 10nH]"},
        {"Rotate_SR", u"47", u"1,5k", u"[+47Ω]"},
        {"Rotate_SL", u"10n", u"10nF", u"[+ 10nH]"},
        {"Rotate_SX", u"25", u"1e999", u" [+j25 Ω]"},
        {"Rotate_PX", u"", u"-1e999", u""},
    };
    placeImpedance(30, 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.item << " " << QString::fromUtf16(c.typed).toStdString());
        const int last = state().lastPoint;
        rotate(c.item, [&](QDialog &d) {
            RotateWindow w(d);
            if (*c.first) {
                w.type(QString::fromUtf16(c.first));
                w.clickSet();
            }
            w.type(QString::fromUtf16(c.typed));
            const QImage before = picture();
            const auto cells = state().rotationCells;
            const bool setDone = state().rotationState.setDone;
            const int beeps = platform.beeps;
            const int position = w.bar->value();
            QTest::keyClick(w.value, Qt::Key_Return); // Set is the default after typing
            EXPECT_EQ(platform.beeps, beeps + 1);
            EXPECT_EQ(surface().image(), before);
            EXPECT_EQ(state().rotationCells, cells);
            EXPECT_EQ(state().rotationState.setDone, setDone);
            EXPECT_EQ(w.value->text(), QString::fromUtf16(c.typed));
            EXPECT_EQ(w.bar->value(), position);
            EXPECT_TRUE(w.set->isDefault());
            EXPECT_TRUE(d.isVisible());
            w.clickClose();
            EXPECT_EQ(platform.beeps, beeps + 2);
            EXPECT_TRUE(d.isVisible());
            w.type(*c.first ? QString::fromUtf16(c.first) : u"0"_s);
            w.clickClose();
            EXPECT_FALSE(d.isVisible());
        });
        if (*c.label) {
            ASSERT_EQ(state().lastPoint, last + 1);
            const ChartPoint &p = state().points[std::size_t(state().lastPoint)];
            EXPECT_EQ(p.label.left(p.labelLength), QString::fromUtf16(c.label));
        } else {
            EXPECT_EQ(state().lastPoint, last);
        }
        pickPoint(0); // the next case starts from the first point again
    }
}

// A series inductor or resistor and a parallel capacitor of 0 add nothing:
// Set draws no length, its black dot on the start point, and Close commits
// nothing. Where 0 would be infinite (series C, parallel L and R), Set
// refuses it with a beep and draws nothing.
TEST_F(SetRotateTest, ZeroIsRefusedOnlyWhereTheElementWouldBeInfinite)
{
    placeImpedance(30, 40);
    const QPointF start = gammaOf(Cx(30, 40));
    for (const char *item : {"Rotate_SL", "Rotate_SR", "Rotare_PC"}) {
        SCOPED_TRACE(item);
        rotate(item, [&](QDialog &d) {
            RotateWindow w(d);
            w.type(u"0"_s);
            w.clickSet();
            EXPECT_TRUE(state().rotationState.setDone);
            EXPECT_EQ(state().rotationCells[1], state().rotationCells[0]);
            w.clickClose();
        });
        EXPECT_TRUE(probe::inkNear(surface(), start.x(), start.y(), Qt::black));
    }
    for (const char *item : {"Rotate_SC", "Rotate_PL", "Rotate_PR"}) {
        SCOPED_TRACE(item);
        rotate(item, [&](QDialog &d) {
            RotateWindow w(d);
            const QImage before = picture();
            const int beeps = platform.beeps;
            w.type(u"0"_s);
            w.clickSet();
            EXPECT_EQ(platform.beeps, beeps + 1);
            EXPECT_FALSE(state().rotationState.setDone);
            EXPECT_EQ(surface().image(), before);
            w.clickCancel();
        });
    }
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(platform.beeps, 3);
}

// A second Set erases the first locus (white again where no grid was) and
// draws the second; Cancel then erases it, so every pixel that was white
// before the rotation is white again.
TEST_F(SetRotateTest, ReSetKeepsOnlyTheSecondPreviewAndCancelErasesIt)
{
    struct Case
    {
        const char *item;
        const char16_t *first;
        const char16_t *second;
        bool apart; // the two loci meet only at the start
    };
    const Case cases[] = {
        {"Rotate_SX", u"60", u"-60", true},
        {"Rotate_PX", u"0.02", u"-0.02", true},
        {"Rotate_SR", u"1M", u"10k", false}, // a long run of resistance
        {"Rotate_PR", u"20", u"200", false},
    };
    placeImpedance(30, 40);
    const QPointF start = surface().frame().toPixel(gammaOf(Cx(30, 40)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QImage before = picture();
        const double dpr = before.devicePixelRatio();
        rotate(c.item, [&](QDialog &d) {
            RotateWindow w(d);
            w.type(QString::fromUtf16(c.first));
            w.clickSet();
            const QImage first = picture();
            ASSERT_GT(newNonWhite(before, first, surface()), 50);
            w.type(QString::fromUtf16(c.second));
            EXPECT_TRUE(w.set->isDefault()) << "an edit makes Set the default again";
            w.clickSet();
            const QImage second = picture();
            EXPECT_GT(newNonWhite(before, second, surface()), 50);
            if (c.apart) {
                int left = 0;
                for (int y = 0; y < second.height(); ++y)
                    for (int x = 0; x < second.width(); ++x)
                        left += isWhite(before.pixel(x, y)) && !isWhite(first.pixel(x, y)) &&
                                !isWhite(second.pixel(x, y)) &&
                                QLineF(start * dpr, QPointF(x, y)).length() > 8 * dpr;
                EXPECT_EQ(left, 0) << "pixels of the first locus left";
            }
            w.clickCancel();
        });
        EXPECT_EQ(newNonWhite(before, picture(), surface()), 0);
        EXPECT_EQ(state().lastPoint, 0);
        EXPECT_EQ(entries().size(), 1);
    }
}

// Enter presses the current default: Set after an edit, Close after a Set.
// Esc is Cancel, and the box losing the focus as the window closes runs no
// value check.
TEST_F(SetRotateTest, EnterPressesTheDefaultAndEscCancels)
{
    placeImpedance(30, 40);
    const QImage before = picture();
    rotate("Rotate_SR", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"47"_s);
        QTest::keyClick(w.value, Qt::Key_Return);
        EXPECT_TRUE(state().rotationState.setDone);
        EXPECT_TRUE(d.isVisible());
        w.type(u"5G"_s); // out of range, but the window is closing
        const std::size_t pointerChanges = platform.pointerHistory.size();
        QTest::keyClick(w.value, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        ASSERT_GT(platform.pointerHistory.size(), pointerChanges);
        EXPECT_EQ(platform.pointerHistory[pointerChanges], Platform::Pointer::Hourglass);
        EXPECT_EQ(platform.pointer, Platform::Pointer::Default);
    });
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(newNonWhite(before, picture(), surface()), 0);
    EXPECT_EQ(state().lastPoint, 0);

    rotate("Rotate_SR", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"47"_s);
        QTest::keyClick(w.value, Qt::Key_Return);
        QTest::keyClick(w.value, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(state().lastPoint, 1);
    expectClose(pointImpedance(1), Cx(77, 40));
}

// No point from a Close before any Set or after a Set of no length (whose
// black end dot stays on the start point); a Cancel before any Set draws
// nothing.
TEST_F(SetRotateTest, NothingCommittedWithoutAMovedLocus)
{
    placeImpedance(30, 40);
    const QImage before = picture();
    const QPointF start = gammaOf(Cx(30, 40));
    rotate("Rotate_SX", [&](QDialog &d) { RotateWindow(d).clickCancel(); });
    EXPECT_EQ(surface().image(), before);
    rotate("Rotate_SX", [&](QDialog &d) {
        RotateWindow w(d);
        w.clickSet(); // "0": the end is the start
        EXPECT_EQ(state().rotationCells[1], state().rotationCells[0]);
        w.clickClose();
    });
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(entries().size(), 1);
    EXPECT_TRUE(probe::inkNear(surface(), start.x(), start.y(), Qt::black));
}

// The textbook L-network that matches 25 ohms to 50 at 1 GHz: a series
// inductor of reactance 25 ohms, then a parallel capacitor of susceptance
// 0.02 S. Each committed point agrees with the network worked out here.
TEST_F(SetRotateTest, LNetworkMatchesTwentyFiveOhmsToFifty)
{
    const double l = 25.0 / kOmega;
    const double c = 0.02 / kOmega;
    const QString lText = u"3.97887n"_s; // l, as a user types it
    const QString cText = u"3.18309p"_s;
    ASSERT_NEAR(l, 3.97887e-9, 1e-14);
    ASSERT_NEAR(c, 3.18309e-12, 1e-17);
    placeImpedance(25, 0);
    rotate("Rotate_SL", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(lText);
        w.clickSet();
        w.clickClose();
    });
    const Cx afterL = Cx(25, 0) + Cx(0, kOmega * 3.97887e-9);
    expectClose(pointImpedance(1), afterL);
    rotate("Rotare_PC", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(cText);
        w.clickSet();
        w.clickClose();
    });
    const Cx matched = 1.0 / (1.0 / afterL + Cx(0, kOmega * 3.18309e-12));
    expectClose(pointImpedance(2), matched);
    EXPECT_NEAR(std::abs(pointImpedance(2) - Cx(50, 0)), 0.0, 1e-3);
    EXPECT_EQ(state().points[2].parent, 1);
    EXPECT_EQ(state().points[1].parent, 0);
    EXPECT_EQ(entries().size(), 3);
}

// With 31 points the rotation still fits and fills the last slot.
TEST_F(SetRotateTest, ThirtySecondPointTakesTheLastSlot)
{
    for (int i = 0; i < 31; ++i)
        placeImpedance(10 + i, 5);
    ASSERT_EQ(state().lastPoint, 30);
    rotate("Rotate_PR", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"100"_s);
        w.clickSet();
        w.clickClose();
    });
    ASSERT_EQ(state().lastPoint, 31);
    EXPECT_EQ(state().points[31].parent, 30);
    expectClose(pointImpedance(31), 1.0 / (1.0 / Cx(40, 5) + 0.01));
    EXPECT_EQ(entries().size(), 32);
    EXPECT_EQ(platform.beeps, 0);
}

// What a user types is read whole: prefixes with units after them, blanks
// before the prefix, the resistor code. The point gets that element and a
// label naming it as read; a text that is not one number (a decimal comma)
// is refused with a beep, the window staying open with nothing drawn.
TEST_F(SetRotateTest, TypedValuesAreReadWholeOrRefused)
{
    struct Case
    {
        const char *item;
        const char16_t *typed;
        double value; // 0: refused
        const char16_t *label;
    };
    const Case cases[] = {
        {"Rotate_SL", u"10nH", 10e-9, u"[+ 10nH]"},
        {"Rotate_SL", u"2.2 nH", 2.2e-9, u"[+ 2.2nH]"},
        {"Rotate_SC", u"47 pF", 47e-12, u"[+ 47pF]"},
        {"Rotate_SR", u"2k2", 2200, u"[+2.2kΩ]"},
        {"Rotate_SR", u"1.5kohm", 1500, u"[+1.5kΩ]"},
        {"Rotate_PR", u"4R7", 4.7, u"[//4.7Ω]"},
        {"Rotate_PX", u"20mS", 0.02, u" [+j20mS]"},
        {"Rotate_SR", u"1,5k", 0, u""},
        {"Rotate_SL", u"10nF", 0, u""},
    };
    const Cx start(30, 40);
    placeImpedance(start.real(), start.imag());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.item << " " << QString::fromUtf16(c.typed).toStdString());
        pickPoint(0);
        const int last = state().lastPoint;
        const int beeps = platform.beeps;
        rotate(c.item, [&](QDialog &d) {
            RotateWindow w(d);
            const QImage before = picture();
            w.type(QString::fromUtf16(c.typed));
            w.clickSet();
            if (c.value == 0) {
                EXPECT_EQ(platform.beeps, beeps + 1);
                EXPECT_EQ(surface().image(), before);
                EXPECT_EQ(w.value->text(), QString::fromUtf16(c.typed));
                w.clickClose(); // what the box shows is still refused
                EXPECT_TRUE(d.isVisible());
                w.clickCancel();
            } else {
                w.clickClose();
            }
        });
        if (c.value == 0) {
            EXPECT_EQ(state().lastPoint, last);
            continue;
        }
        ASSERT_EQ(state().lastPoint, last + 1);
        const Code *code = nullptr;
        for (const Code &k : kCodes)
            code = std::string(k.item) == c.item ? &k : code;
        ASSERT_NE(code, nullptr);
        expectClose(pointImpedance(last + 1), code->added(start, c.value));
        const ChartPoint &p = state().points[std::size_t(last + 1)];
        EXPECT_EQ(p.label.left(p.labelLength), QString::fromUtf16(c.label));
    }
}

// Close commits what the box shows: an edit since the last Set is set
// first, and a value typed without any Set is committed too.
TEST_F(SetRotateTest, CloseCommitsWhatTheBoxShows)
{
    placeImpedance(50, 0);
    rotate("Rotate_SL", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"5n"_s);
        w.clickSet();
        w.type(u"6n"_s);
        w.clickClose();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(state().lastPoint, 1);
    expectClose(pointImpedance(1), Cx(50, kOmega * 6e-9));
    EXPECT_EQ(state().points[1].label.left(state().points[1].labelLength), u"[+ 6nH]"_s);

    rotate("Rotate_SR", [&](QDialog &d) {
        RotateWindow w(d);
        w.type(u"47"_s);
        w.clickClose();
    });
    ASSERT_EQ(state().lastPoint, 2);
    expectClose(pointImpedance(2), Cx(97, kOmega * 6e-9));
}

// While the window is open, the end of the previewed locus is shown as the
// marker list would list the new point, in the notation the start point is
// shown in, with its SWR.
TEST_F(SetRotateTest, EndOfTheLocusIsShownWithItsSwr)
{
    placeImpedance(50, 0);
    QTest::mouseClick(window().markerPanel()->selectY, Qt::LeftButton);
    rotate("Rotare_PC", [&](QDialog &d) {
        RotateWindow w(d);
        auto *end = d.findChild<QLabel *>(u"EndValue"_s);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->text().isEmpty());
        w.type(u"3.1830988618p"_s); // B = 0.02 S at 1 GHz
        w.clickSet();
        const rf::Complex y = state().rotationCells[1];
        const double swr =
            points::readValue(state(), y.re, y.im, ValueKind::Admittance, ValueKind::SwrPhase)
                .first;
        EXPECT_EQ(end->text(), points::entryText(1, y.re, y.im, ValueKind::Admittance) +
                                   u"\nSWR "_s + rf::formatEngineering(swr));
        EXPECT_TRUE(end->text().startsWith(u" 1: 20m+j20mS\nSWR 2.618"_s))
            << end->text().toStdString();
        w.clickCancel();
    });
}
