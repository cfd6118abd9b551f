// The help's worked example of a measured antenna, redone in the program:
// the file the help prints is opened, its dip picked and matched with the
// two elements the help names, and every number the help quotes checked to
// the digits it shows.
#include "measure/frommeasurement.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "support/appfixture.h"

#include <QRegularExpression>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A failed open is only recorded, since ASSERT cannot be used in a function that returns a value;
// the text is then empty and the lookups in it fail in turn.
QString helpText()
{
    QFile file(QString::fromUtf8(TARQUIL_HELP_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

} // namespace

class AntennaExampleTest : public AppFixture
{
protected:
    QString quoted(const char *id)
    {
        static const QRegularExpression span(
            uR"re(<span class="v"\s+id="([a-z0-9-]+)">([^<]*)</span>)re"_s);
        for (const QRegularExpressionMatch &m : span.globalMatch(html_)) {
            if (m.captured(1) == QLatin1StringView(id))
                return m.captured(2).trimmed();
        }
        ADD_FAILURE() << "the help quotes no " << id;
        return u"nan"_s;
    }

    // Within half a unit of the last digit the help shows.
    void expectQuoted(double actual, const char *id)
    {
        const QString q = quoted(id);
        const qsizetype point = q.indexOf(u'.');
        // The tolerance follows the quoted text: "12.5" has one decimal and allows 0.05, while
        // "12" has none and allows 0.5.
        const int decimals = point < 0 ? 0 : int(q.size() - point - 1);
        EXPECT_NEAR(actual, q.toDouble(), 0.5 * std::pow(10.0, -decimals) + 1e-9) << id;
    }

    void expectPoint(int index, const char *r, const char *x)
    {
        SCOPED_TRACE(index);
        // The point must be the newest one. A mismatch leaves only this helper, before points is
        // indexed; the calling test goes on.
        ASSERT_EQ(state().lastPoint, index);
        const ChartPoint &p = state().points[std::size_t(index)];
        const rf::Complex z = rf::gammaToImpedance(p.gamma.re, p.gamma.im, state().zo);
        expectQuoted(z.re, r);
        expectQuoted(z.im, x);
    }

    void element(const char *item, const char *value)
    {
        const QString typed = quoted(value);
        // The script is queued before the action is triggered, because the action opens the dialog
        // it drives. The text is captured by value so the script does not depend on this
        // function's locals.
        platform.dialogScripts.push_back([typed](QDialog &d) {
            auto *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
            ASSERT_NE(box, nullptr);
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
        });
        action(item)->trigger();
    }

    const QString html_ = helpText();
};

TEST_F(AntennaExampleTest, TheDipMatchedWithTheHelpsTwoElementsReachesTheCentre)
{
    static const QRegularExpression pre(uR"re(<pre id="antenna-file">([^<]*)</pre>)re"_s);
    const QRegularExpressionMatch file = pre.match(html_);
    ASSERT_TRUE(file.hasMatch());
    QFile saved(dir.filePath(u"antenna.s1p"_s));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(file.captured(1).toUtf8());
    // Closing flushes the text to disk before the program opens the file by name.
    saved.close();

    startWithChart();
    platform.openFileNames.push_back(saved.fileName());
    action("OpenMeasurement")->trigger();
    ASSERT_TRUE(window().measurement().isOpen());

    platform.dialogScripts.push_back([](QDialog &d) {
        auto &w = static_cast<measure::FromMeasurementDialog &>(d);
        QTest::mouseClick(w.lowest(), Qt::LeftButton);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    action("FromMeasurement")->trigger();
    EXPECT_EQ(state().frequencyHz, rf::parseEngineering(quoted("ant-f")));
    expectPoint(0, "ant-r", "ant-x");

    // Each element adds a point computed from the one before, so the order matters: the load is
    // point 0, the first element gives point 1 and the second point 2.
    element("Rotate_SL", "ant-l");
    expectPoint(1, "ant-mid-r", "ant-mid-x");
    element("Rotare_PC", "ant-c");
    expectPoint(2, "ant-end-r", "ant-end-x");
}
