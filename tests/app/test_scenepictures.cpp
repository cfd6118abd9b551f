// Whole chart pictures of fixed scenes, driven through the menus and windows
// as a user drives them, against hashes recorded from the program as it
// stands: grids of every chart type, markers of every kind, the preview,
// commit and cancel of every rotation, the constant curves, SWR cursors and
// Q lines, a full redraw, a chart switch, an erase and a printed page. A
// change to how the program is put together must leave every byte as it
// was. Runs at the screen's scale factor (1, or 2 in the HiDPI run); a
// failure prints the new hash.
#include "chart/chartview.h"
#include "support/appfixture.h"

#include <QCryptographicHash>
#include <QListWidget>
#include <QScrollBar>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

class ScenePictures : public AppFixture
{
public:
    // Frames of a scene, hashed in order: a scene is its whole sequence.
    void take() { add(window().surface().image()); }
    void add(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            hash_.addData(QByteArrayView(image.constScanLine(y), image.bytesPerLine()));
    }
    std::string hashed()
    {
        std::string out = hash_.result().toHex().left(16).toStdString();
        hash_.reset();
        return out;
    }

    // A fresh program with no settings file, its chart 420 pixels high.
    void restart()
    {
        app.reset();
        QFile::remove(settingsPath());
        startWithChart();
    }

    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void press(QDialog &d, const char16_t *button)
    {
        QTest::mouseClick(d.findChild<QPushButton *>(QString::fromUtf16(button)), Qt::LeftButton);
    }
    static QLineEdit *box(QDialog &d, const char16_t *name)
    {
        return d.findChild<QLineEdit *>(QString::fromUtf16(name));
    }

    void marker(const char *item, const QString &first, const QString &second)
    {
        platform.dialogScripts.push_back(typeMarker(first, second));
        action(item)->trigger();
        take();
    }

    // A rotation: each value set in turn (a frame after each Set), then
    // Close, or Cansel when `cancel`.
    struct Values
    {
        QString first, second;
    };
    void rotate(const char *item, const char16_t *firstBox, const char16_t *secondBox,
                const std::vector<Values> &values, bool cancel = false)
    {
        platform.dialogScripts.push_back([=, this](QDialog &d) {
            for (const Values &v : values) {
                type(box(d, firstBox), v.first);
                if (secondBox)
                    type(box(d, secondBox), v.second);
                press(d, u"Command1");
                take();
            }
            press(d, cancel ? u"Command3" : u"Command2");
        });
        action(item)->trigger();
        take();
    }
    void single(const char *item, QString a, QString b, bool cancel = false)
    {
        rotate(item, u"ElementValue", nullptr, {{a, {}}, {b, {}}}, cancel);
    }

    // Sets each value in the entry window of a cursor kind, then Exit.
    void cursors(const char *item, const QStringList &texts)
    {
        platform.dialogScripts.push_back([=, this](QDialog &d) {
            for (const QString &text : texts) {
                type(d.findChild<QLineEdit *>(), text);
                QTest::keyClick(d.findChild<QLineEdit *>(), Qt::Key_Return);
                take();
            }
            QTest::keyClick(d.findChild<QLineEdit *>(), Qt::Key_Escape);
        });
        action(item)->trigger();
    }
    void eraseFirstCursor(const char *item)
    {
        platform.dialogScripts.push_back([this](QDialog &d) {
            auto *list = d.findChild<QListWidget *>();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            press(d, u"Command1");
            take();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        action(item)->trigger();
    }
    void trigger(const char *item)
    {
        action(item)->trigger();
        take();
    }

    void grids()
    {
        take();
        for (const char *item : {"Y_chart", "I_chart", "Z_chart", "I_chart"})
            trigger(item);
    }

    void markers()
    {
        marker("Pset_Z", u"100"_s, u"30"_s);
        marker("Pset_Y", u"0.004"_s, u"-0.01"_s);
        marker("Pset_S11", u"0.6"_s, u"135"_s);
        platform.answer(Platform::Answer::Ok);
        const QPoint at = window().surface().frame().toPixel(QPointF(0.3, -0.2)).toPoint();
        QTest::mouseClick(window().chartView(), Qt::LeftButton, {}, at);
        take();
        platform.answer(Platform::Answer::Cancel);
        const QPoint no = window().surface().frame().toPixel(QPointF(-0.4, 0.5)).toPoint();
        QTest::mouseClick(window().chartView(), Qt::LeftButton, {}, no);
        take();
        trigger("Y_chart");
    }

    void singleElements()
    {
        marker("Pset_Z", u"100"_s, u"30"_s);
        single("Rotate_SX", u"25"_s, u"-40"_s);
        single("Rotate_SC", u"10p"_s, u"4.7p"_s);
        single("Rotate_SL", u"10n"_s, u"3.3nH"_s);
        single("Rotate_SR", u"47"_s, u"150"_s);
        single("Rotate_PX", u"0.01"_s, u"-0.02"_s);
        single("Rotare_PC", u"2.2p"_s, u"1p"_s);
        single("Rotate_PL", u"22n"_s, u"47n"_s);
        single("Rotate_PR", u"100"_s, u"330"_s);
        single("Rotate_SR", u"1k"_s, u"20"_s, true);
        single("Rotare_PC", u"3.3p"_s, u"6.8p"_s, true);
        // The scroll bar's own steps.
        platform.dialogScripts.push_back([this](QDialog &d) {
            auto *bar = d.findChild<QScrollBar *>();
            bar->setValue(bar->value() + 7);
            press(d, u"Command1");
            take();
            bar->setValue(bar->value() - 3);
            press(d, u"Command1");
            take();
            press(d, u"Command2");
        });
        action("Rotate_SL")->trigger();
        take();
    }

    void pairsAndLines()
    {
        marker("Pset_Z", u"30"_s, u"-20"_s);
        rotate("Rotate_Z", u"ElementValueRe", u"ElementValueIm",
               {{u"20"_s, u"-30"_s}, {u"60"_s, u"10"_s}});
        rotate("Rotate_Y", u"ElementValueRe", u"ElementValueIm",
               {{u"0.01"_s, u"0.02"_s}, {u"0.005"_s, u"-0.01"_s}});
        rotate("Rotate_Y", u"ElementValueRe", u"ElementValueIm", {{u"0.02"_s, u"0.01"_s}}, true);
        rotate("Rotate_Line_M", u"ElementValueZL", u"ElementValueLn",
               {{u"75"_s, u"0.05"_s}, {u"75"_s, u"20m"_s}});
        rotate("Rotate_Line_W", u"ElementValueZL", u"ElementValueLn",
               {{u"50"_s, u".125"_s}, {u"35"_s, u".3"_s}});
        rotate("Rotate_Line_P", u"ElementValueZL", u"ElementValueLn",
               {{u"100"_s, u"45"_s}, {u"100"_s, u"120"_s}});
        rotate("Rotate_Line_W", u"ElementValueZL", u"ElementValueLn", {{u"75"_s, u".2"_s}}, true);
    }

    void curvesAndCursors()
    {
        marker("Pset_Z", u"20"_s, u"35"_s);
        for (const char *item : {"CircleConstR", "CircleConstG", "CircleConstX", "CircleConstB",
                                 "CircleConstSWR", "EraseCircleX", "EraseCircleSWR"})
            trigger(item);
        cursors("DrawSWRCircle", {u"2"_s, u"3.5"_s});
        cursors("DrawQcursor", {u"1.5"_s, u"4"_s});
        eraseFirstCursor("EraseSWRCircle");
        eraseFirstCursor("EraseQcursor");
    }

    // Points, paths, curves and cursors through a full redraw, a chart
    // switch, an erase and a printed page.
    void redraws()
    {
        marker("Pset_Z", u"100"_s, u"30"_s);
        single("Rotare_PC", u"1.5915p"_s, u"1.5915p"_s);
        single("Rotate_SL", u"7.9577n"_s, u"7.9577n"_s);
        rotate("Rotate_Line_W", u"ElementValueZL", u"ElementValueLn", {{u"50"_s, u".1"_s}});
        rotate("Rotate_Y", u"ElementValueRe", u"ElementValueIm", {{u"0.01"_s, u"0.01"_s}});
        marker("Pset_Y", u"0.03"_s, u"0.02"_s);
        trigger("CircleConstSWR");
        cursors("DrawSWRCircle", {u"2.5"_s});
        cursors("DrawQcursor", {u"2"_s});
        sizeChart(880, 400);
        take();
        trigger("I_chart");
        platform.answer(Platform::Answer::Ok);
        trigger("EraseMarker");
        action("HardCopy")->trigger();
        EXPECT_EQ(platform.printedPages.size(), 1u);
        for (const QImage &page : platform.printedPages)
            add(page);
        take();
        trigger("All_Clear");
    }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

struct Scene
{
    const char *name;
    void (ScenePictures::*draw)();
    const char *pictures[2]; // at device pixel ratio 1 and 2
};

const Scene kScenes[] = {
    {"grids", &ScenePictures::grids, {"10c87afaf9e6d1fb", "d288149247216572"}},
    {"markers", &ScenePictures::markers, {"ef28f89b8bc6f027", "a5483e8d926a9fb7"}},
    {"single elements", &ScenePictures::singleElements, {"8d3042aeb7a52c18", "4a82f4eb92e5b4b3"}},
    {"pairs and lines", &ScenePictures::pairsAndLines, {"13e79000ea3abd7c", "514a44b5bb6c0dda"}},
    {"curves and cursors",
     &ScenePictures::curvesAndCursors,
     {"8f91936431e45da4", "a10e3479ed9600e2"}},
    {"redraws", &ScenePictures::redraws, {"c96b138c04806c9b", "3fe0003980525fb4"}},
};

} // namespace

TEST_F(ScenePictures, EverySceneAsRecorded)
{
    start();
    const qreal dpr = window().chartView()->devicePixelRatioF();
    ASSERT_TRUE(dpr == 1.0 || dpr == 2.0) << dpr;
    for (const Scene &scene : kScenes) {
        SCOPED_TRACE(scene.name);
        restart();
        (this->*scene.draw)();
        EXPECT_EQ(hashed(), scene.pictures[dpr == 2.0 ? 1 : 0]);
        EXPECT_EQ(platform.unscriptedDialogs, 0);
        EXPECT_EQ(platform.unansweredMessages, 0);
        EXPECT_TRUE(platform.answers.empty());
    }
}
