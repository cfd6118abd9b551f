// A design as a file: saved and opened again whole, refused with the reason
// and nothing changed, kept at Quit and reopened, and exported as a picture
// and a list.
#include "documentfixture.h"

#include "chart/palette.h"
#include "formats/designwriter.h"
#include "formats/exportlist.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class DocumentFileTest : public DocumentFixture
{
protected:
    QString path(const QString &name) const { return files.filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name)
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void saveAs(const QString &name)
    {
        platform.saveFileNames.push_back(path(name));
        action("SaveDesignAs")->trigger();
    }

    void open(const QString &name)
    {
        platform.openFileNames.push_back(path(name));
        action("OpenDesign")->trigger();
    }

    // A design that uses every field the window can set.
    void buildDesign()
    {
        placeImpedance(25, 10);
        seriesResistor(u"100"_s);
        clickChart(0.5, 0.25);
        drawSwrCursor(u"2.5"_s);
        action("CircleConstX")->trigger();
        action("I_chart")->trigger();
        commitFrequency(u"433M"_s);
    }

    QTemporaryDir files;
};

TEST_F(DocumentFileTest, SavedDesignOpensAgainWholeAndTheTitleFollows)
{
    EXPECT_EQ(window().windowTitle(), u"Tarquil"_s);
    buildDesign();
    // No file yet: the title stays the program's own.
    EXPECT_EQ(window().windowTitle(), u"Tarquil"_s);
    const formats::Design saved = design();
    const QStringList listed = entries();
    saveAs(u"match"_s); // the suffix is added
    ASSERT_TRUE(QFile::exists(path(u"match.json"_s)));
    EXPECT_EQ(window().windowTitle(), u"Tarquil - match.json"_s);

    placeImpedance(10, -5);
    EXPECT_EQ(window().windowTitle(), u"Tarquil - match.json *"_s);
    action("All_Clear")->trigger();
    open(u"match.json"_s);
    EXPECT_TRUE(formats::identical(design(), saved));
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(window().windowTitle(), u"Tarquil - match.json"_s);
    EXPECT_EQ(window().surface().keptFigures().size(), 1u); // the constant X curve
    EXPECT_TRUE(action("EraseSWRCircle")->isEnabled());
    EXPECT_TRUE(action("I_chart")->isChecked());
    EXPECT_EQ(window().conditionPanel()->frequency->text(), u"433M"_s);

    // Opening is one step: undone, the cleared chart is back.
    EXPECT_EQ(undoText(), u"Undo open design"_s);
    action("DesignUndo")->trigger();
    EXPECT_EQ(state().lastPoint, -1);
    EXPECT_EQ(window().windowTitle(), u"Tarquil - match.json *"_s);

    // Save goes to the same file without asking.
    action("DesignRedo")->trigger();
    placeImpedance(10, -5);
    const std::size_t dialogs = platform.saveSuggestions.size();
    action("SaveDesign")->trigger();
    EXPECT_EQ(platform.saveSuggestions.size(), dialogs);
    EXPECT_EQ(readFile(u"match.json"_s), formats::designJson(design()));
}

// A resize takes the saved design's constant curve off the chart: the
// design is no longer the file's, and the title says so at once. A design
// saved without curves stays saved through a resize.
TEST_F(DocumentFileTest, AResizeThatTakesOffASavedCurveLeavesTheDesignUnsaved)
{
    placeImpedance(25, 10);
    saveAs(u"plain"_s);
    sizeChart(800, 380);
    EXPECT_EQ(window().windowTitle(), u"Tarquil - plain.json"_s);

    action("CircleConstX")->trigger();
    saveAs(u"curve"_s);
    EXPECT_EQ(window().windowTitle(), u"Tarquil - curve.json"_s);
    sizeChart(900, 420);
    ASSERT_TRUE(window().surface().keptFigures().empty());
    EXPECT_EQ(window().windowTitle(), u"Tarquil - curve.json *"_s);
    // Undo cannot bring the saved design back.
    action("DesignUndo")->trigger();
    EXPECT_EQ(window().windowTitle(), u"Tarquil - curve.json *"_s);
}

TEST_F(DocumentFileTest, RefusedFileSaysWhyAndChangesNothing)
{
    const QByteArray valid = R"({"format": "tarquil-design", "version": 1,
        "frequencyHz": 1e9, "zo": [50, 0], "chartType": 0,
        "points": [{"gamma": [0.2, -0.1], "kind": 0, "parent": -1, "opCode": "  ",
                    "label": ""%Z}],
        "activePoint": 0, "swrCursors": [%S], "qCursors": []})";
    auto variant = [&](const char *z, const char *s, const char *f = "1e9") {
        QByteArray text = valid;
        text.replace("%Z", z).replace("%S", s).replace("1e9", f);
        return text;
    };
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": ", u"is not a JSON document"_s},
        {"no frequency", variant("", "2", "0"), u"the frequency must be above 0 Hz"_s},
        {"an SWR below 1", variant("", "0.5"), u"an SWR is at least 1"_s},
        {"an exact value elsewhere", variant(", \"impedance\": [10, 0]", "2"),
         u"does not give the reflection coefficient"_s},
    };
    placeImpedance(30, 40);
    const formats::Design before = design();
    const int steps = document().history().stack().count();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(u"bad.json"_s, c.bytes);
        platform.messages.clear();
        open(u"bad.json"_s);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.contains(u"bad.json: "_s))
            << platform.messages[0].text.toStdString();
        EXPECT_TRUE(platform.messages[0].text.contains(c.reason))
            << platform.messages[0].text.toStdString();
        EXPECT_TRUE(formats::identical(design(), before));
        EXPECT_EQ(document().history().stack().count(), steps);
        EXPECT_EQ(window().windowTitle(), u"Tarquil"_s);
    }
}

TEST_F(DocumentFileTest, FailedSaveSaysSoAndLeavesTheDesignUnsaved)
{
    placeImpedance(30, 40);
    ASSERT_TRUE(QDir(files.path()).mkdir(u"taken.json"_s));
    saveAs(u"taken.json"_s); // a folder of that name
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(u"The design was not saved. taken.json: "_s))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(window().windowTitle(), u"Tarquil"_s);
    // Cancelled: nothing said, nothing written.
    action("SaveDesign")->trigger();
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(DocumentFileTest, QuitKeepsTheDesignOutsideTheWorkingDirectoryAndReopenBringsItBack)
{
    QFile::remove(document::lastDesignPath());
    platform.messages.clear();
    action("ReopenDesign")->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, u"No design was kept at the last Quit."_s);

    buildDesign();
    const formats::Design kept = design();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(platform.quitRequests, 1);
    ASSERT_TRUE(QFile::exists(document::lastDesignPath()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Tarquil.ini"_s});

    app.reset();
    start();
    EXPECT_EQ(state().lastPoint, -1);
    placeImpedance(10, 10);
    saveAs(u"other.json"_s);
    action("ReopenDesign")->trigger();
    EXPECT_TRUE(formats::identical(design(), kept));
    EXPECT_EQ(undoText(), u"Undo reopen last design"_s);
    // The kept design is not other.json: Save asks for a name.
    EXPECT_EQ(window().windowTitle(), u"Tarquil"_s);
    const std::size_t dialogs = platform.saveSuggestions.size();
    action("SaveDesign")->trigger();
    EXPECT_EQ(platform.saveSuggestions.size(), dialogs + 1);
}

TEST_F(DocumentFileTest, ExportedListIsThePointListInEveryNotation)
{
    buildDesign();
    platform.messages.clear();
    platform.saveFileNames.push_back(path(u"points"_s));
    action("ExportList")->trigger();
    EXPECT_EQ(readFile(u"points.csv"_s),
              formats::pointListCsv(design(), state().piValue, state().radToDeg));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DocumentFileTest, ExportedPictureIsThePageAtTheChosenScaleOrSvgAndTheWindowStaysAsItWas)
{
    buildDesign();
    platform.messages.clear();
    const QSize view = window().chartView()->size();
    platform.saveFileNames.push_back(path(u"chart.png"_s));
    action("ExportPicture")->trigger();
    // The window is drawn again as after printing, its constant curve kept.
    const QImage before = window().surface().image().copy();
    EXPECT_EQ(window().surface().keptFigures().size(), 1u);
    EXPECT_TRUE(window().markerPanel()->isVisible());
    EXPECT_TRUE(window().mouseMarker()->isVisible());
    platform.saveFileNames.push_back(path(u"chart2.png"_s));
    platform.filterChoices.push_back(u"PNG picture at 2x (*.png)"_s);
    action("ExportPicture")->trigger();
    platform.saveFileNames.push_back(path(u"chart"_s));
    platform.filterChoices.push_back(u"SVG drawing (*.svg)"_s);
    action("ExportPicture")->trigger();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window().surface().image(), before);

    const QImage one(path(u"chart.png"_s));
    const QImage two(path(u"chart2.png"_s));
    ASSERT_EQ(one.size(), view);
    ASSERT_EQ(two.size(), view * 2);
    QSvgRenderer drawing(path(u"chart.svg"_s));
    ASSERT_TRUE(drawing.isValid());
    // Its size is kept in millimetres, to a pixel.
    EXPECT_NEAR(drawing.defaultSize().width(), view.width(), 1);
    EXPECT_NEAR(drawing.defaultSize().height(), view.height(), 1);
    QImage three(view, QImage::Format_RGB32);
    three.fill(Qt::white);
    {
        QPainter painter(&three);
        drawing.render(&painter);
    }
    // The chart agrees with the window's own picture: in the square of the
    // chart, where the page draws what the window shows, blocks of 4 by 4
    // pixels have nearly the same mean colour. The PNG pages are drawn
    // finer and scaled down, and the SVG's strokes are antialiased by
    // QPainter rather than the chart's rasteriser: either moves an edge by a
    // fraction of a pixel, which shifts a block's mean by far less than the
    // 60 levels that a figure missing or out of place changes it by.
    const ChartFrame &frame = window().surface().frame();
    const QRect square =
        QRectF(frame.toPixel({-1, 1}), frame.toPixel({1, -1})).normalized().toRect();
    auto meanColour = [](const QImage &image, QRect block) {
        std::array<double, 3> sum{};
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
            }
        const double n = double(block.width()) * block.height();
        return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const QImage shown = before.convertToFormat(QImage::Format_RGB32);
    auto differing = [&](const QImage &exported, int scale) {
        const QImage e = exported.convertToFormat(QImage::Format_RGB32);
        int differ = 0, total = 0;
        for (int y = square.top(); y + 4 <= square.bottom(); y += 4) {
            for (int x = square.left(); x + 4 <= square.right(); x += 4) {
                const auto a = meanColour(shown, QRect(x, y, 4, 4));
                const auto b = meanColour(e, QRect(x * scale, y * scale, 4 * scale, 4 * scale));
                ++total;
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60)
                    ++differ;
            }
        }
        return double(differ) / total;
    };
    EXPECT_LT(differing(one, 1), 0.005);
    EXPECT_LT(differing(two, 2), 0.005);
    EXPECT_LT(differing(three, 1), 0.005);
}

} // namespace

namespace {

// What an SVG drawing holds, element by element: each stroked figure with
// the stroke colour it inherits, and the area of each embedded image.
struct SvgContents
{
    std::multimap<QString, int> strokedPoints; // colour -> points of a polyline
    std::vector<double> imageAreas;
};

SvgContents readSvg(const QByteArray &svg)
{
    SvgContents contents;
    QXmlStreamReader xml(svg);
    std::vector<QString> strokes{QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            strokes.pop_back();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        strokes.push_back(a.hasAttribute("stroke"_L1) ? a.value("stroke"_L1).toString()
                                                      : strokes.back());
        if (xml.name() == "image"_L1)
            contents.imageAreas.push_back(a.value("width"_L1).toDouble() *
                                          a.value("height"_L1).toDouble());
        else if (xml.name() == "polyline"_L1)
            contents.strokedPoints.emplace(
                strokes.back(),
                int(a.value("points"_L1).toString().split(u' ', Qt::SkipEmptyParts).size()));
        else if (xml.name() == "circle"_L1)
            contents.strokedPoints.emplace(strokes.back(), 0);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return contents;
}

TEST_F(DocumentFileTest, ExportedSvgDrawsTheChartAsVectorPaths)
{
    buildDesign();
    platform.saveFileNames.push_back(path(u"vector.svg"_s));
    platform.filterChoices.push_back(u"SVG drawing (*.svg)"_s);
    action("ExportPicture")->trigger();
    const SvgContents svg = readSvg(readFile(u"vector.svg"_s));

    // The panels beside the chart may bring their frames as small images;
    // the chart itself is none.
    const QSizeF chart = window().surface().frame().pixelSize;
    for (const double area : svg.imageAreas)
        EXPECT_LT(area, chart.width() * chart.height() / 20);
    auto hex = [](PaletteIndex colour) { return QColor(chart::paletteRgb(colour)).name(); };
    // Both grids of the immittance chart, and the resistor's path from the
    // first point to the second as an arc of chords, not a mark.
    EXPECT_GE(svg.strokedPoints.count(hex(chart::kGreen)), 10u);
    EXPECT_GE(svg.strokedPoints.count(hex(chart::kDarkYellow)), 10u);
    const auto [from, to] = svg.strokedPoints.equal_range(hex(chart::pointColour(1)));
    EXPECT_TRUE(std::any_of(from, to, [](const auto &p) { return p.second >= 8; }));
}

} // namespace
