// The help file as a user meets it (title, a link followed from the
// contents), and its worked examples redone in the program: every number the
// help quotes is read from the help file itself and checked against what the
// program computes, to the digits the help shows.
#include "app/helpviewer.h"
#include "kernel/appstate.h"
#include "match/matchwindow.h"
#include "points/conditionpanel.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/lineimpedance.h"
#include "rotation/pairwindowfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// TARQUIL_HELP_FILE has to expand to a UTF-8 string literal. The same path serves for reading the
// quotes and, through its folder, for opening the viewer.
const QString kHelpFile = QString::fromUtf8(TARQUIL_HELP_FILE);

// Collects the help's quoted numbers as id to trimmed text, so `<span class="v"
// id="qw-len">0.25</span>` becomes "qw-len" → "0.25". If an id occurs twice, the later span wins.
// A file that cannot be opened gives an empty map, and each lookup then fails by name.
std::map<QString, QString> helpValues()
{
    QFile file(kHelpFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kHelpFile.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    std::map<QString, QString> values;
    // The pattern wants class before id, double quotes, lower-case ids and no tag inside the span.
    // A quote marked up in another way is not collected, and text() reports its id as not quoted.
    static const QRegularExpression span(
        uR"re(<span class="v"\s+id="([a-z0-9-]+)">([^<]*)</span>)re"_s);
    for (const QRegularExpressionMatch &m : span.globalMatch(html))
        values[m.captured(1)] = m.captured(2).trimmed();
    return values;
}

} // namespace

class HelpExampleTest : public PairWindowFixture
{
protected:
    QString text(const char *id)
    {
        const auto it = values_.find(QString::fromLatin1(id));
        EXPECT_NE(it, values_.end()) << "the help quotes no " << id;
        // "nan" lets the test run on after the failure. In expectQuoted it turns into a NaN, which
        // no tolerance accepts.
        return it == values_.end() ? u"nan"_s : it->second;
    }
    double number(const char *id) { return rf::parseEngineering(text(id)); }

    // The program's value agrees with the help's to the digits shown: within
    // half a unit of the last one.
    void expectQuoted(double actual, const char *id, double unit = 1.0)
    {
        // The tolerance comes from the text, not the value: "49.8" has one decimal and allows
        // 0.05, while "50" has none and allows 0.5. Adding a digit to the help therefore tightens
        // the test. The 1e-9 absorbs floating-point error when a value lies exactly on the half
        // unit.
        const QString quoted = text(id);
        const qsizetype point = quoted.indexOf(u'.');
        const int decimals = point < 0 ? 0 : int(quoted.size() - point - 1);
        const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9;
        // `unit` is the size of the help's unit in the program's: with 1e-3, an actual 0.02 is
        // compared as 20.
        EXPECT_NEAR(actual / unit, quoted.toDouble(), tolerance) << id;
    }

    // One element from the Rotate menu, typed, Set and Closed.
    void single(const char *item, const char *value)
    {
        // The quoted text is typed as it stands rather than converted first, so the window's own
        // reading of it is tested too.
        rotate(item, [&](QDialog &d) {
            type(box(d, "ElementValue"), text(value));
            click(button(d, "Command1"));
            click(button(d, "Command2"));
        });
    }
    void line(const char *impedance, const char *length)
    {
        rotate("Rotate_Line_W", [&](QDialog &d) {
            type(box(d, "ElementValueZL"), text(impedance));
            type(box(d, "ElementValueLn"), text(length));
            click(button(d, "Command1"));
            click(button(d, "Command2"));
        });
    }
    // For a reactance the help quotes without its minus sign, pass xSign -1: a stored -40 is then
    // compared as 40, and a stored +40 still fails.
    void expectImpedance(int index, const char *r, const char *x, double xSign = 1.0)
    {
        SCOPED_TRACE(index);
        // Stops before a point that was not added is read. ASSERT leaves only this helper, so the
        // calling test carries on.
        ASSERT_EQ(state().lastPoint, index);
        const Cx z = storedImpedance(index);
        expectQuoted(z.real(), r);
        expectQuoted(xSign * z.imag(), x);
    }

    // GoogleTest builds a new fixture for each test, so the help file is read again each time.
    std::map<QString, QString> values_ = helpValues();
};

// Each element adds one point: the load is point 0, the inductor leads to point 1 and the
// capacitor to point 2. The frequency is left at the fixture's starting value, and the quoted
// reactances hold only for that.
TEST_F(HelpExampleTest, LNetworkMatchesTheLoadTo50Ohms)
{
    placeImpedance(number("lnet-load"), 0);
    single("Rotate_SL", "lnet-l");
    expectImpedance(1, "lnet-mid-r", "lnet-mid-x");
    single("Rotare_PC", "lnet-c");
    expectImpedance(2, "lnet-end-r", "lnet-end-x");
}

TEST_F(HelpExampleTest, QuarterWaveTransformerMatchesTheLoad)
{
    placeImpedance(number("qw-load"), 0);
    line("qw-zl", "qw-len");
    expectImpedance(1, "qw-end-r", "qw-end-x");
}

TEST_F(HelpExampleTest, StubMatchReachesTheCentre)
{
    placeImpedance(number("stub-load"), 0);
    line("stub-zl", "stub-len");
    expectImpedance(1, "stub-mid-r", "stub-mid-x", -1.0);
    // The same point read as an admittance comes back in siemens, while the help quotes
    // millisiemens, hence the unit of 1e-3.
    const points::PointValues y = points::readPoint(state(), 1, ValueKind::Admittance);
    expectQuoted(y.first, "stub-mid-g", 1e-3);
    expectQuoted(std::abs(y.second), "stub-mid-b", 1e-3);

    single("Rotate_PL", "stub-l");
    expectImpedance(2, "stub-end-r", "stub-end-x");

    // The short-circuited stub the inductor stands for.
    const double metres = number("stub-stub-len") * rf::wavelengthOf(state().frequencyHz);
    // A load of zero is the short circuit, on a 50 ohm line. At an eighth of a wavelength, for
    // example, it would look like j50 ohms, a susceptance of 20 mS in size.
    const rf::Complex zStub =
        rf::lineInputImpedance({0, 0}, {50, 0}, metres, state().frequencyHz, state().piValue);
    const rf::Complex yStub = rf::cInv(zStub);
    expectQuoted(std::abs(yStub.im), "stub-stub-b", 1e-3);
    // A shorted line without loss has no conductance, so only rounding error may remain here.
    EXPECT_NEAR(yStub.re, 0.0, 1e-12);
}

TEST_F(HelpExampleTest, SwrAndQOfThePointAreAsQuoted)
{
    placeImpedance(number("cur-r"), number("cur-x"));
    const points::PointValues swr = points::readPoint(state(), 0, ValueKind::SwrPhase);
    expectQuoted(swr.first, "cur-swr");
    expectQuoted(swr.second, "cur-phase");
    const Cx z = storedImpedance(0);
    // Q is |X|/R, so 50 + j25 would give 0.5.
    expectQuoted(std::abs(z.imag()) / z.real(), "cur-q");
}

TEST_F(HelpExampleTest, ViewerShowsTheContentsAndFollowsALinkByKeyboard)
{
    const QString previous = QDir::currentPath();
    // The viewer is given a bare file name, so the current directory is moved to the help's folder
    // for the call. It belongs to the whole process and is put back straight afterwards.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(kHelpFile).absolutePath()));
    HelpViewer viewer;
    viewer.resize(500, 400);
    viewer.showContents(u"Tarquil.HLP"_s);
    QDir::setCurrent(previous);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    EXPECT_EQ(viewer.windowTitle(), u"Tarquil help"_s);
    EXPECT_TRUE(viewer.toPlainText().contains(u"Tarquil — contents"_s));
    // Starting at the top is what gives the later wait for a value above 0 its meaning.
    EXPECT_EQ(viewer.verticalScrollBar()->value(), 0);
    // Tab to the first link of the contents, Enter follows it.
    viewer.setFocus();
    QTest::keyClick(&viewer, Qt::Key_Tab);
    EXPECT_EQ(viewer.textCursor().selectedText(), u"The main window and its panels"_s);
    QTest::keyClick(&viewer, Qt::Key_Return);
    ASSERT_TRUE(waitFor("the viewer to scroll to the link's target",
                        [&] { return viewer.verticalScrollBar()->value() > 0; }));
    // The text at the viewport's top left corner shows where the link landed. Selecting from there
    // to the end of the block picks up the heading.
    const QTextCursor top = viewer.cursorForPosition(QPoint(4, 4));
    QTextCursor heading(top);
    heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_TRUE(heading.selectedText().contains(u"main window"_s))
        << heading.selectedText().toStdString();
}

TEST_F(HelpExampleTest, MatchToZoListsTheQuotedE12Network)
{
    QLineEdit *frequency = window().conditionPanel()->frequency;
    type(frequency, text("match-f"));
    // Return commits the typed frequency before the point is placed and the match is computed.
    QTest::keyClick(frequency, Qt::Key_Return);
    placeImpedance(number("match-r"), -number("match-x"));
    // The script is queued before the action is triggered, because it runs while the window is
    // open.
    platform.dialogScripts.push_back([&](QDialog &d) {
        auto &w = static_cast<match::MatchWindow &>(d);
        QComboBox *series = w.seriesBox();
        series->setFocus(Qt::MouseFocusReason);
        // Steps down to E12 as a user would. The index check ends the loop at the last entry if
        // E12 is not in the list.
        while (series->currentText() != u"E12"_s && series->currentIndex() < series->count() - 1)
            QTest::keyClick(series, Qt::Key_Down);
        const auto cell = [&](int column) { return w.table()->item(0, column)->text(); };
        EXPECT_EQ(cell(1), u"L "_s + text("match-l") + u" nH → "_s + text("match-l12") + u" nH"_s);
        EXPECT_EQ(cell(2), u"C "_s + text("match-c") + u" pF → "_s + text("match-c12") + u" pF"_s);
        EXPECT_EQ(cell(3), text("match-swr"));
        click(w.applyButton());
    });
    action("MatchToZo")->trigger();
    // Applying the match adds the network's two elements as points 1 and 2 after the load.
    EXPECT_EQ(state().lastPoint, 2);
}
