// Print: the window arranged for the page and restored afterwards, the point
// list beside the chart, the page drawn sharp, and the way out when no
// printer is set up (a PDF file, checked with poppler's tools).
#include "app/printchart.h"
#include "chart/chartsurface.h"
#include "chart/palette.h"
#include "chart/setswr.h"
#include "kernel/appstate.h"
#include "points/conditionpanel.h"
#include "points/entrytext.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/simplecombo.h"
#include "rf/conversions.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Pixels of the page that show the grid's green (or a soft edge of it).
int greenPixels(const QImage &page)
{
    // The count grows with the page's resolution, so each caller picks its own minimum: 2000 for a
    // page from the print job, 500 for one rendered at 60 dpi.
    const QColor green(chart::paletteRgb(chart::kGreen));
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor p = page.pixelColor(x, y);
            // Each channel may differ by up to 39, which lets in the lighter part of a soft edge.
            if (std::abs(p.red() - green.red()) < 40 && std::abs(p.green() - green.green()) < 40 &&
                std::abs(p.blue() - green.blue()) < 40)
                ++count;
        }
    return count;
}

// Runs a command-line tool to its end and returns its standard output. Problems are recorded as
// failures but do not stop the test, so callers still get a string, possibly empty.
QString run(const QString &tool, const QStringList &args)
{
    const QString path = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(path.isEmpty()) << tool.toStdString() << " (poppler-utils) is not installed";
    QProcess process;
    process.start(path, args);
    // Also false when the program could not be started, so a missing tool fails here as well.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether a pixel near `at` on the page is close to `ink`.
bool inkOnPageNear(const QImage &page, QPointF at, QColor ink)
{
    // Searches a square of 7 by 7 pixels, which allows for rounding when a chart position is
    // scaled to the page. The three channel differences are added up and must stay below 40
    // together, a stricter match than in greenPixels.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            // Positions near the border reach outside the image, where a pixel must not be read.
            if (!page.valid(p))
                continue;
            const QColor c = page.pixelColor(p);
            if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                    std::abs(c.blue() - ink.blue()) <
                40)
                return true;
        }
    return false;
}

} // namespace

class PrintTest : public RotationFixture
{
protected:
    // The frame is found as the parent of the mouse marker, so moving that marker to another
    // parent changes what these tests look at.
    QWidget *mouseFrame() { return window().mouseMarker()->parentWidget(); }
    QWidget *markersPanel() { return window().markerPanel(); }
    double screenRatio() { return window().chartView()->devicePixelRatioF(); }

    // What a user sees once the command is over: the window as after a resize.
    void expectRestored()
    {
        EXPECT_TRUE(mouseFrame()->isVisible());
        // lastPoint is the index of the last point and is below 0 when there are none; the markers
        // panel belongs on screen only if there is a point.
        EXPECT_EQ(markersPanel()->isVisible(), state().lastPoint >= 0);
        EXPECT_TRUE(window().conditionPanel()->isVisible());
        // Printing redraws the chart at a higher ratio. Left that way, the window would go on
        // working with the page's image.
        EXPECT_EQ(bench().surface.image().devicePixelRatio(), screenRatio());
        EXPECT_EQ(platform.pointer, Platform::Pointer::Default);
    }

    // Builds the expected line with the program's own formatting, in the kind the point was stored
    // with. The tests thus check that the lines appear and where, not how a number is written.
    QString printedLine(int i)
    {
        const points::PointValues v = points::readPoint(state(), i, state().points[i].kind);
        return points::printedLineText(i, v.first, v.second, state().points[i].kind);
    }
};

TEST_F(PrintTest, PrintsOnePageOfTheArrangedWindowThenRestoresIt)
{
    placeImpedance(25, 0);
    placeImpedance(100, 50);
    // The first point is selected, not the last, so a print that walks the list and leaves the
    // selection at its end is noticed.
    window().markerPanel()->markerList->setCurrentIndex(0);
    state().activePoint = 0;
    // A frequency typed but not committed is on the page.
    QLineEdit *frequency = window().conditionPanel()->frequency;
    frequency->setFocus();
    frequency->selectAll();
    // No Return follows. The 2e9 expected during printing shows that the command itself commits
    // the text.
    QTest::keyClicks(frequency, u"2G"_s);

    // Without this flag the test would pass over the checks in onPrint if the hook were not
    // called.
    bool checked = false;
    // Runs in the middle of the command, the only moment at which the arranged window can be seen.
    platform.onPrint = [&] {
        checked = true;
        EXPECT_FALSE(mouseFrame()->isVisible());
        EXPECT_FALSE(markersPanel()->isVisible());
        EXPECT_TRUE(window().conditionPanel()->isVisible());
        EXPECT_EQ(state().frequencyHz, 2e9);
        // Drawn for the page's resolution, not the screen's.
        EXPECT_GT(bench().surface.image().devicePixelRatio(), 3.0 * screenRatio());
    };
    // Taken before the command, to be compared with the list once the window is restored.
    const QStringList before = entries();
    action("HardCopy")->trigger();

    EXPECT_TRUE(checked);
    ASSERT_EQ(platform.printedPages.size(), 1u);
    EXPECT_EQ(platform.printJobs, std::vector<QString>{u"Tarquil"_s});
    EXPECT_GT(greenPixels(platform.printedPages.front()), 2000);
    // The frequency warning is the only question.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(u"計算周波数を変更すると"_s));
    expectRestored();
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(state().activePoint, 0);
    EXPECT_EQ(window().markerPanel()->markerList->currentIndex(), 0);
}

// What the window shows goes on the page: a constant circle drawn since the
// last redraw and a Q line, drawn anew at the page's resolution. The window
// keeps them.
TEST_F(PrintTest, PageCarriesTheConstantCurvesAndQLinesOfTheWindow)
{
    placeImpedance(100, 0);
    action("CircleConstR")->trigger(); // r = 2
    // Typing 1 and Return draws the line for that Q, and Escape closes the window so that the
    // command can end.
    platform.dialogScripts.push_back([](QDialog &d) {
        auto &w = static_cast<chart::SetSwrWindow &>(d);
        w.valueBox()->selectAll();
        QTest::keyClicks(w.valueBox(), u"1"_s);
        QTest::keyClick(w.valueBox(), Qt::Key_Return);
        QTest::keyClick(w.valueBox(), Qt::Key_Escape);
    });
    action("DrawQcursor")->trigger();
    ASSERT_EQ(state().lastQCursor, 0);

    action("HardCopy")->trigger();
    ASSERT_EQ(platform.printedPages.size(), 1u);
    const QImage &page = platform.printedPages.front();
    const QSizeF logical = window().chartView()->size();
    // The smaller ratio is the one at which the whole window fits the page: a 500 by 600 view on
    // 2000 by 3000 pixels gives min(4, 5) = 4. Chart positions are then multiplied by it, with no
    // offset.
    const double scale = std::min(page.width() / logical.width(), page.height() / logical.height());
    const QColor grey(chart::paletteRgb(chart::kLightGrey));
    const QColor magenta(chart::paletteRgb(chart::kQLineColour));
    struct Probe
    {
        rf::Complex z;
        QColor ink;
    };
    // The grey points have R = 100, so they lie on the circle r = 2. The magenta ones have |X|/R =
    // 20/20 = 1, one on each branch of the Q line.
    for (const Probe &p : {Probe{{100, 25}, grey}, Probe{{100, -250}, grey},
                           Probe{{20, 20}, magenta}, Probe{{20, -20}, magenta}}) {
        SCOPED_TRACE(testing::Message() << p.z.re << " " << p.z.im);
        const rf::Complex g = rf::impedanceToGamma(p.z.re, p.z.im, state().zo);
        const QPointF at = bench().surface.frame().toPixel(QPointF(g.re, g.im));
        EXPECT_TRUE(inkOnPageNear(page, at * scale, p.ink)) << "on the page";
        // The curves must also survive on the window, which was redrawn at screen resolution after
        // the page.
        EXPECT_TRUE(probe::inkNear(bench().surface, g.re, g.im, p.ink)) << "on the window after";
    }
}

TEST_F(PrintTest, WithoutPointsThePageHasTheChartAndTheMarkersPanelStaysHidden)
{
    action("HardCopy")->trigger();
    ASSERT_EQ(platform.printedPages.size(), 1u);
    EXPECT_GT(greenPixels(platform.printedPages.front()), 2000);
    // With no point placed, this already requires the markers panel to be hidden; the next line
    // says so outright.
    expectRestored();
    EXPECT_FALSE(markersPanel()->isVisible());
}

TEST_F(PrintTest, ListLinesAllStartAtTheListColumnAndKeepTheActivePoint)
{
    // Gives 10 - j1.5, 30 - j0.5, 50 + j0.5 and 70 + j1.5, so the lines differ in sign as well as
    // in value.
    for (int i = 0; i < 4; ++i)
        placeImpedance(10.0 + 20 * i, i - 1.5);
    state().activePoint = 2;
    window().markerPanel()->markerList->setCurrentIndex(2);

    struct Line
    {
        QPointF at;
        QString text;
    };
    std::vector<Line> lines;
    ChartSurface &surface = bench().surface;
    // The handler receives each text with its position, which lets the test read the list without
    // looking at pixels.
    surface.setTextHandler(
        [&](const QPointF &at, const QString &text, const QFont &, const QColor &) {
            lines.push_back({at, text});
        });
    // The list starts at the surface's current position, so the caller has to set it first.
    surface.currentX = app::kListX;
    surface.currentY = app::kListY;
    app::listPointsOnSurface(bench());
    // The handler refers to the local `lines`, so it must be gone before the test returns.
    surface.setTextHandler({});

    ASSERT_EQ(lines.size(), 4u);
    const double x = surface.frame().toPixel(QPointF(app::kListX, 0)).x();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].text, printedLine(i));
        EXPECT_DOUBLE_EQ(lines[i].at.x(), x);
        // Pixel rows count downwards, so a larger y means a line further down the page.
        if (i > 0) {
            EXPECT_GT(lines[i].at.y(), lines[i - 1].at.y());
        }
    }
    EXPECT_EQ(state().lastPoint, 3);
    EXPECT_EQ(state().activePoint, 2);
    EXPECT_EQ(window().markerPanel()->markerList->currentIndex(), 2);
}

TEST_F(PrintTest, WithoutAPrinterThePageCanBeSavedAsPdf)
{
    placeImpedance(25, 0);
    placeImpedance(100, 50);
    // Leads to the offer of a PDF file. The answer to it and the file name must be set before the
    // command is triggered.
    platform.printResult = Platform::PrintResult::NoPrinter;
    const QString pdf = dir.filePath(u"page.pdf"_s);
    platform.answer(Platform::Answer::Ok);
    platform.saveFileNames.push_back(pdf);
    action("HardCopy")->trigger();

    // One message means that the offer was made and that saving reported no error.
    ASSERT_EQ(platform.messages.size(), 1u) << "only the offer, no failure";
    EXPECT_EQ(platform.messages[0].text,
              u"プリンタが設定されていません。PDFファイルに保存しますか"_s);
    EXPECT_EQ(platform.messages[0].style, Platform::StyleQuestion);
    ASSERT_EQ(platform.saveSuggestions.size(), 1u);
    EXPECT_TRUE(platform.saveSuggestions[0].endsWith(u"/Tarquil.pdf"_s));
    expectRestored();

    ASSERT_TRUE(QFile::exists(pdf));
    // The line end in the pattern matters: without it, 10 pages would match too.
    EXPECT_TRUE(run(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    // The point list and the conditions panel are text on the page.
    const QString text = run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).simplified();
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(text.contains(printedLine(i).simplified()))
            << printedLine(i).toStdString() << "\n"
            << text.toStdString();
    EXPECT_TRUE(text.contains(u"Operating conditions"_s)) << text.toStdString();
    // The chart is on it.
    run(u"pdftoppm"_s,
        {u"-r"_s, u"60"_s, u"-png"_s, u"-singlefile"_s, pdf, dir.filePath(u"page"_s)});
    const QImage page(dir.filePath(u"page.png"_s));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(greenPixels(page), 500);
    // Embedded without loss: a JPEG would blur the line art.
    const QString images = run(u"pdfimages"_s, {u"-list"_s, pdf});
    // Shows that the PDF holds an image at all; otherwise the check for "jpeg" below would pass on
    // an empty list.
    EXPECT_TRUE(images.contains(u"image"_s)) << images.toStdString();
    EXPECT_FALSE(images.contains(u"jpeg"_s)) << images.toStdString();
}

TEST_F(PrintTest, EveryOtherWayOutSaysWhatHappenedAndRestoresTheWindow)
{
    struct Case
    {
        const char *name;
        Platform::PrintResult result;
        Platform::Answer offer;
        QString file; // the file dialog's answer
        QString said; // the start of the last message; empty: only the offer
        // The offer counts as a message, so a case that goes on to fail after it has two.
        int messages;
    };
    const Case cases[] = {
        {"printer fails",
         Platform::PrintResult::Failed,
         Platform::Answer::Ok,
         {},
         u"印刷できませんでした。"_s,
         1},
        {"offer declined", Platform::PrintResult::NoPrinter, Platform::Answer::Cancel, {}, {}, 1},
        {"file dialog cancelled",
         Platform::PrintResult::NoPrinter,
         Platform::Answer::Ok,
         {},
         u"保存を取り消しました。"_s,
         2},
        {"file cannot be written", Platform::PrintResult::NoPrinter, Platform::Answer::Ok,
         u"/nonexistent-dir/x/Tarquil.pdf"_s, u"PDFファイルを保存できませんでした"_s, 2},
    };
    placeImpedance(40, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The platform keeps its records for the whole test, so they are emptied before each case.
        platform.messages.clear();
        platform.saveSuggestions.clear();
        platform.printResult = c.result;
        platform.answer(c.offer);
        platform.saveFileNames.push_back(c.file);
        // The beep count is not reset, so each case compares the increase, which must be one beep
        // per message.
        const int beeps = platform.beeps;
        action("HardCopy")->trigger();
        // Cases that do not reach the file dialog leave their name in the queue, where the next
        // case would pick it up.
        platform.saveFileNames.clear();

        ASSERT_EQ(int(platform.messages.size()), c.messages);
        EXPECT_EQ(platform.beeps - beeps, c.messages);
        if (!c.said.isEmpty()) {
            EXPECT_TRUE(platform.lastMessage()->text.startsWith(c.said));
            EXPECT_EQ(platform.lastMessage()->title, u"Tarquil"_s);
        }
        // The file dialog opens only after an accepted offer. A printer that fails makes no offer,
        // so its Ok must not lead to a suggestion.
        EXPECT_EQ(platform.saveSuggestions.size(),
                  c.offer == Platform::Answer::Ok && c.result == Platform::PrintResult::NoPrinter
                      ? 1u
                      : 0u);
        expectRestored();
        // The single point placed before the loop must still be there, and no other, after each
        // way out.
        EXPECT_EQ(state().lastPoint, 0);
    }
    EXPECT_FALSE(QFile::exists(u"/nonexistent-dir/x/Tarquil.pdf"_s));
}
