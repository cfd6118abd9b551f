// Every box the program writes numbers into is wide enough for the longest
// text its rules can write: the frequency and Zo boxes, the element
// windows' value boxes and the cursor window's box. Built twice, to run at
// a device pixel ratio of 1 and (with QT_SCALE_FACTOR=2) of 2.
#include "chart/cursors.h"
#include "points/conditionpanel.h"
#include "rf/engineering.h"
#include "rf/typedvalue.h"
#include "rotation/setrotate3.h"
#include "support/rotationfixture.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The engineering texts of a wide spread of values: every prefix, every
// length of mantissa, the exponent forms beyond pico and giga.
std::vector<QString> engineeringTexts(bool negativeToo)
{
    std::vector<QString> texts;
    for (int exponent = -30; exponent <= 40; ++exponent) {
        for (const double m : {1.0, 1.11111, 4.44444, 8.88888, 9.99999, 1.23456789}) {
            const double v = m * std::pow(10.0, exponent);
            texts.push_back(rf::formatEngineering(v));
            if (negativeToo)
                texts.push_back(rf::formatEngineering(-v));
        }
    }
    return texts;
}

// The room the box gives its text, as QLineEdit lays it out.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                   &option, box)
                                       : 0;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)
            .marginsRemoved(box->textMargins());
    return contents.width() - 2 * 2; // QLineEdit keeps two pixels clear on each side
}

// The widest of the texts, and whether it fits the box.
void expectRoomFor(const QLineEdit *box, const std::vector<QString> &texts)
{
    QString widest;
    for (const QString &t : texts) {
        if (box->fontMetrics().horizontalAdvance(t) > box->fontMetrics().horizontalAdvance(widest))
            widest = t;
    }
    EXPECT_LE(box->fontMetrics().horizontalAdvance(widest), textRoom(box))
        << box->objectName().toStdString() << " cannot show \"" << widest.toStdString()
        << "\" whole at a device pixel ratio of " << box->devicePixelRatioF();
}

class BoxWidthTest : public RotationFixture
{
};

TEST_F(BoxWidthTest, ConditionBoxesShowTheirLongestTexts)
{
    ConditionPanel *panel = window().conditionPanel();
    const std::vector<QString> magnitudes = engineeringTexts(false);
    for (QLineEdit *box : {panel->frequency, panel->zoReal, panel->zoImag})
        expectRoomFor(box, magnitudes);
    // The one a user met: 145.12 MHz lost its first digit.
    expectRoomFor(panel->frequency, {u"145.12M"_s});
}

TEST_F(BoxWidthTest, WindowBoxesShowTheirLongestTexts)
{
    placeImpedance(50, 0);
    const std::vector<QString> signedTexts = engineeringTexts(true);
    std::vector<QString> lineTexts = engineeringTexts(false);
    for (int exponent = -15; exponent <= 15; ++exponent) // Zo as the line box opens with it
        for (const double m : {1.23456789, 8.88888888})
            lineTexts.push_back(rf::valueText(m * std::pow(10.0, exponent), 7));
    std::vector<QString> lengths = engineeringTexts(false);
    for (int p = -180; p <= 200; ++p) {
        lengths.push_back(rotation::plainDecimalText(p));
        lengths.push_back(rotation::plainDecimalText(0.005 * p));
    }
    std::vector<QString> cursorTexts;
    for (int p = 10; p <= 1000; ++p)
        cursorTexts.push_back(chart::cursorValueText(float(p / 10.0)));

    const struct
    {
        const char *item;
        std::vector<std::pair<const char *, const std::vector<QString> *>> boxes;
    } windows[] = {
        {"Rotate_SX", {{"ElementValue", &signedTexts}}},
        {"Rotate_Z", {{"ElementValueRe", &signedTexts}, {"ElementValueIm", &signedTexts}}},
        {"Rotate_Line_M", {{"ElementValueZL", &lineTexts}, {"ElementValueLn", &lengths}}},
        {"DrawSWRCircle", {{"SWRValue", &cursorTexts}}},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.item);
        rotate(w.item, [&](QDialog &d) {
            for (const auto &[name, texts] : w.boxes) {
                auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(name));
                ASSERT_NE(box, nullptr) << name;
                expectRoomFor(box, *texts);
            }
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    }
}

} // namespace
