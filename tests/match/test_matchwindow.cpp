// The match window as a user works it: the new-user match of
// 12.5 - j20 ohms at 2.4 GHz in E12 values, the preview of a row wiped
// to the pixel when another is chosen and by Cancel or Esc, Apply giving the
// points, labels and redrawn paths that typing the same values into the
// element windows gives, the table limit, and a start with nothing to do.
#include "band/bandresponse.h"
#include "band/bandwindow.h"
#include "chart/palette.h"
#include "match/matchwindow.h"
#include "points/conditionpanel.h"
#include "rotation/locus.h"
#include "rotation/pairwindowfixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class MatchWindowTest : public PairWindowFixture
{
protected:
    void typeFrequency(const QString &text)
    {
        QLineEdit *box = window().conditionPanel()->frequency;
        type(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Rotate ▸ Match to Zo with `script` driving the window.
    void match(std::function<void(match::MatchWindow &)> script)
    {
        bool opened = false;
        platform.dialogScripts.push_back([&](QDialog &d) {
            opened = true;
            script(static_cast<match::MatchWindow &>(d));
        });
        action("MatchToZo")->trigger();
        EXPECT_TRUE(opened);
        platform.dialogScripts.clear();
    }

    static void clickRow(match::MatchWindow &w, int row)
    {
        QTableWidget *t = w.table();
        const QRect cell = t->visualItemRect(t->item(row, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(t->currentRow(), row);
    }

    static void chooseSeries(match::MatchWindow &w, const QString &name)
    {
        QComboBox *box = w.seriesBox();
        box->setFocus(Qt::MouseFocusReason);
        while (box->currentText() != name && box->currentIndex() < box->count() - 1)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), name);
    }

    static QString cellText(match::MatchWindow &w, int row, int column)
    {
        const QTableWidgetItem *item = w.table()->item(row, column);
        return item ? item->text() : u"<none>"_s;
    }

    struct Stored
    {
        QString opCode, label;
        rf::Complex gamma;
        int parent;
        friend bool operator==(const Stored &, const Stored &) = default;
    };
    std::vector<Stored> storedPoints()
    {
        std::vector<Stored> out;
        for (int i = 0; i <= state().lastPoint; ++i) {
            const ChartPoint &p = state().points[std::size_t(i)];
            out.push_back({p.opCode, p.label.left(p.labelLength), p.gamma, p.parent});
        }
        return out;
    }
};

// The new user: 12.5 - j20 ohms at 2.4 GHz to 50 ohms in E12 values.
// The series-first networks: x = ±√(12.5 · 37.5) = ±21.651 ohms, so a series
// L of 41.651 ohms (2.762 nH) then a shunt C of 21.651 / 625 S (2.2972 pF),
// or a series C of 1.651 ohms then a shunt L.
TEST_F(MatchWindowTest, NewUserMatchInE12AppliesAsTheTypedRotationsWould)
{
    typeFrequency(u"2.4G"_s);
    placeImpedance(12.5, -20);
    match([&](match::MatchWindow &w) {
        EXPECT_EQ(w.windowTitle(), u"Match to Zo"_s);
        EXPECT_EQ(w.targetLabel()->text(), u"To 50 Ω at 2.4 GHz"_s);
        chooseSeries(w, u"E12"_s);
        ASSERT_GE(w.table()->rowCount(), 2);
        EXPECT_EQ(w.table()->horizontalHeaderItem(5)->text(), u"SWR ≤ 2 band"_s);
        EXPECT_EQ(cellText(w, 0, 0), u"series + shunt"_s);
        EXPECT_EQ(cellText(w, 0, 1), u"L 2.762 nH → 2.7 nH"_s);
        EXPECT_EQ(cellText(w, 0, 2), u"C 2.2972 pF → 2.2 pF"_s);
        EXPECT_EQ(cellText(w, 1, 1), u"C 40.175 pF → 39 pF"_s);
        // The SWR after rounding, read off the window, against the network
        // worked out here.
        const double omega = 2 * state().piValue * 2.4e9;
        const Cx z = 1.0 / (1.0 / (Cx(12.5, -20) + Cx(0, omega * 2.7e-9)) + Cx(0, omega * 2.2e-12));
        const double gamma = std::abs((z - 50.0) / (z + 50.0));
        EXPECT_NEAR(cellText(w, 0, 3).toDouble(), (1 + gamma) / (1 - gamma), 5e-4);
        EXPECT_TRUE(w.readout()->text().startsWith(u"Reaches "_s));
        EXPECT_TRUE(w.readout()->text().contains(u"SWR ≤ 2: "_s));
        EXPECT_TRUE(w.applyButton()->isDefault());
        click(w.applyButton());
    });
    ASSERT_EQ(state().lastPoint, 2);
    const std::vector<Stored> applied = storedPoints();
    EXPECT_EQ(applied[1].opCode, u"SL"_s);
    EXPECT_EQ(applied[1].label, u"[+ 2.7nH]"_s);
    EXPECT_EQ(applied[2].opCode, u"PC"_s);
    EXPECT_EQ(applied[2].label, u"[//2.2pF]"_s);
    EXPECT_EQ(applied[2].parent, 1);
    EXPECT_EQ(state().activePoint, 2);
    EXPECT_EQ(entries().size(), 3);
    sizeChart(860, 400);
    const QImage appliedChart = chart();

    // The same two values typed into the element windows.
    action("All_Clear")->trigger();
    sizeChart(900, 420);
    placeImpedance(12.5, -20);
    const auto typeAndClose = [](const QString &text) {
        return [text](QDialog &d) {
            type(box(d, "ElementValue"), text);
            click(button(d, "Command2"));
        };
    };
    rotate("Rotate_SL", typeAndClose(u"2.7n"_s));
    rotate("Rotare_PC", typeAndClose(u"2.2p"_s));
    EXPECT_TRUE(storedPoints() == applied);
    sizeChart(860, 400);
    EXPECT_TRUE(chart() == appliedChart);
}

TEST_F(MatchWindowTest, LineSolutionAppliesAsTheLineWindowWould)
{
    placeImpedance(25, 40);
    match([&](match::MatchWindow &w) {
        int row = 0;
        while (row < w.table()->rowCount() && !cellText(w, row, 0).startsWith(u"line"_s))
            ++row;
        ASSERT_LT(row, w.table()->rowCount());
        clickRow(w, row);
        QTest::keyClick(w.table(), Qt::Key_Return); // Enter presses Apply
    });
    ASSERT_EQ(state().lastPoint, 2);
    const std::vector<Stored> applied = storedPoints();
    EXPECT_EQ(applied[1].opCode, u"LW"_s);
    const QString label = applied[1].label;
    ASSERT_TRUE(label.startsWith(u"[50Ω/"_s) && label.endsWith(u"λ]"_s)) << label.toStdString();
    const QString length = label.mid(5, label.size() - 7);
    sizeChart(860, 400);
    const QImage appliedChart = chart();

    action("All_Clear")->trigger();
    sizeChart(900, 420);
    placeImpedance(25, 40);
    rotate("Rotate_Line_W", [&](QDialog &d) {
        type(box(d, "ElementValueLn"), length);
        click(button(d, "Command2"));
    });
    const QString code = applied[2].opCode;
    // "[+ 10nH]", "[//2.2pF]": the value between a head of three and the unit.
    const QString value = applied[2].label.mid(3).chopped(2);
    const char *item = code == u"SC"_s   ? "Rotate_SC"
                       : code == u"SL"_s ? "Rotate_SL"
                       : code == u"PC"_s ? "Rotare_PC"
                                         : "Rotate_PL";
    rotate(item, [&](QDialog &d) {
        type(box(d, "ElementValue"), value);
        click(button(d, "Command2"));
    });
    EXPECT_TRUE(storedPoints() == applied);
    sizeChart(860, 400);
    EXPECT_TRUE(chart() == appliedChart);
}

// A row's band is that of the whole network Apply leaves: the marker the
// path starts from, the rotations already on it, then the match. Matched
// from the series L's point of the 10 Ω L-network, where the L's reactance
// moves with frequency, the band window shows that band once it is applied.
TEST_F(MatchWindowTest, ARowsBandIsTheBandOfTheWholePathApplyLeaves)
{
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        action("All_Clear")->trigger();
        placeImpedance(10, 0);
        rotate("Rotate_SL", [](QDialog &d) {
            type(box(d, "ElementValue"), u"3.1831n"_s);
            click(button(d, "Command2"));
        });
        ASSERT_EQ(state().lastPoint, 1);
        QString promised;
        match([&](match::MatchWindow &w) {
            chooseSeries(w, u"E12"_s);
            ASSERT_GT(w.table()->rowCount(), row);
            clickRow(w, row);
            promised = w.readout()->text().section(u'\n', 1);
            click(w.applyButton());
        });
        ASSERT_GT(state().lastPoint, 1);
        action("BandResponse")->trigger();
        const band::BandWindow *band = window().bandResponse().window();
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(promised.startsWith(u"SWR ≤ 2: "_s)) << promised.toStdString();
        EXPECT_EQ(band->edgesLabel()->text().toStdString(), promised.toStdString());
        window().bandResponse().close();
    }
}

// Against a Zo of 1e29 ohms the parts are beyond what ten characters hold
// with a prefix (an L of 7.3e18 H, a line of 1e29 ohms): Apply types them
// with an exponent, and every row's network lands on the centre, where
// typed as "0" a part would be lost and a line would be a short.
TEST_F(MatchWindowTest, PartsBeyondThePrefixesApplyAsTheSolution)
{
    QLineEdit *zo = window().conditionPanel()->zoReal;
    type(zo, u"1"_s + QString(29, u'0'));
    QTest::keyClick(zo, Qt::Key_Return);
    ASSERT_EQ(state().zo.re, 1e29);
    int rows = 1;
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        action("All_Clear")->trigger();
        placeImpedance(3e28, 1e28);
        ASSERT_EQ(state().lastPoint, 0);
        QString topology;
        match([&](match::MatchWindow &w) {
            rows = w.table()->rowCount();
            ASSERT_GT(rows, row);
            clickRow(w, row);
            topology = cellText(w, row, 0);
            ASSERT_TRUE(w.applyButton()->isEnabled());
            click(w.applyButton());
        });
        ASSERT_GT(state().lastPoint, 0) << topology.toStdString();
        const rf::Complex g = state().points[std::size_t(state().lastPoint)].gamma;
        EXPECT_LT(std::hypot(g.re, g.im), 1e-4) << topology.toStdString();
    }
    EXPECT_GE(rows, 4);
}

TEST_F(MatchWindowTest, ChoosingAnotherRowOrCancellingWipesThePreviewExactly)
{
    // A constant curve the user drew, and a point drawn over it after: no
    // stored value brings the curve back, and a redraw would draw it last.
    placeImpedance(25, 10);
    action("CircleConstR")->trigger();
    placeImpedance(25, -30);
    const QImage before = chart();
    QImage fromFirst, fromThird;
    match([&](match::MatchWindow &w) {
        ASSERT_GE(w.table()->rowCount(), 3);
        EXPECT_EQ(w.table()->currentRow(), 0); // shown from the start
        EXPECT_GT(newlyInked(before), 0);
        clickRow(w, 1);
        fromFirst = chart();
        click(w.cancelButton());
    });
    // Every pixel as before: no grid line, label or curve the loci crossed
    // is left cut.
    EXPECT_TRUE(chart() == before);
    match([&](match::MatchWindow &w) {
        clickRow(w, 2);
        clickRow(w, 1);
        fromThird = chart();
        QTest::keyClick(w.table(), Qt::Key_Escape);
    });
    EXPECT_TRUE(chart() == before);
    EXPECT_EQ(state().lastPoint, 1);
    // Row 1's loci alone, whichever row was shown before.
    EXPECT_TRUE(fromFirst == fromThird);
    EXPECT_FALSE(fromFirst == before);
}

// A resize draws the chart anew; the chosen row's loci come back over it,
// and Cancel then leaves the chart as the resize drew it.
TEST_F(MatchWindowTest, AResizeDrawsThePreviewAgain)
{
    placeImpedance(25, -30);
    const QSize larger = window().size() + QSize(160, 120);
    QImage resized, cancelled, fresh;
    match([&](match::MatchWindow &w) {
        clickRow(w, 1);
        window().resize(larger);
        QCoreApplication::processEvents();
        resized = chart();
        EXPECT_TRUE(w.applyButton()->isEnabled());
        click(w.cancelButton());
    });
    cancelled = chart();
    ASSERT_EQ(resized.size(), cancelled.size());
    EXPECT_FALSE(resized == cancelled); // the loci were on it
    match([&](match::MatchWindow &w) {
        clickRow(w, 1);
        fresh = chart();
        click(w.cancelButton());
    });
    EXPECT_TRUE(resized == fresh);
    EXPECT_TRUE(chart() == cancelled);
}

TEST_F(MatchWindowTest, ApplyRefusesWithTheTableLimitWhenTwoPointsDoNotFit)
{
    placeImpedance(12.5, -20);
    for (int i = 1; i <= 30; ++i)
        points::addPoint(state(), 10 + i, 0, ValueKind::Impedance, QString(), QString());
    state().activePoint = 0;
    ASSERT_EQ(state().lastPoint, 30);
    match([&](match::MatchWindow &w) {
        ASSERT_TRUE(w.applyButton()->isEnabled());
        click(w.applyButton());
        ASSERT_NE(platform.lastMessage(), nullptr);
        EXPECT_EQ(platform.lastMessage()->text, u"設定できるマーカの数は31番までです"_s);
        EXPECT_TRUE(w.isVisible());
        click(w.cancelButton());
    });
    EXPECT_EQ(state().lastPoint, 30);
}

TEST_F(MatchWindowTest, AStartWithNothingToMatchSaysWhyAndOffersNoApply)
{
    const struct
    {
        double r, x;
        const char16_t *says;
    } cases[] = {{50, 0, u"Already matched"}, {0, 25, u"No passive L-network"}};
    for (const auto &c : cases) {
        placeImpedance(c.r, c.x);
        match([&](match::MatchWindow &w) {
            EXPECT_EQ(w.table()->rowCount(), 0);
            EXPECT_TRUE(w.readout()->text().startsWith(QString::fromUtf16(c.says)));
            EXPECT_FALSE(w.applyButton()->isEnabled());
            QTest::keyClick(w.table(), Qt::Key_Return); // nothing to apply
            EXPECT_TRUE(w.isVisible());
            click(w.cancelButton());
        });
    }
    EXPECT_EQ(state().lastPoint, 1);
}

} // namespace
