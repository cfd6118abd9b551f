// The help command and our help viewer: where the help file is looked for,
// and that no help file, however made, can stall or crash the program.
#include "app/helpviewer.h"
#include "support/appfixture.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTextDocument>

#include <string>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using HelpTest = AppFixture;

// Comparing with a one-element list also pins the count: a second request, or a path in place of
// the bare name, fails the test.
TEST_F(HelpTest, ContentsCommandAsksForTheHelpFileByName)
{
    start();
    action("Help_Tarquil")->trigger();
    EXPECT_EQ(platform.helpRequests, std::vector<QString>{u"Tarquil.HLP"_s});
}

// A viewer working in a scratch directory, which is where help files of
// names the program's own directories do not hold are found.
class HelpViewerTest : public ::testing::Test
{
protected:
    // The working directory belongs to the whole process, so every test that enters the scratch
    // directory has to leave it again in TearDown.
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(dir.path())); }
    // Runs before the members are destroyed, so the process is out of the scratch directory by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous); }

    QString pathOf(const QString &name) const { return dir.filePath(name); }

    // Opening with WriteOnly truncates, so a test can write the same name again for each of its
    // rows. The directory part of the name must already exist. A failed ASSERT returns from this
    // helper only, and the calling test goes on.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Shows the page and paints it, which loads its images.
    void show(const QString &name)
    {
        viewer.showContents(name);
        EXPECT_FALSE(viewer.grab().isNull());
    }

    // Initialised when the fixture is constructed, which is before SetUp changes the directory.
    const QString previous = QDir::currentPath();
    QTemporaryDir dir;
    // One viewer serves a whole test, so each page is opened by a viewer that still carries
    // whatever the page before it left behind.
    HelpViewer viewer;
};

TEST_F(HelpViewerTest, InstalledHelpComesFirstTheWorkingDirectoryLast)
{
    const QStringList paths = HelpViewer::searchPaths(u"Tarquil.HLP"_s);
    const QString programDir = QCoreApplication::applicationDirPath();
    // With the program in /opt/t/bin the first two are /opt/t/bin/Tarquil.HLP and
    // /opt/t/share/tarquil/Tarquil.HLP. The second is expected with its ".." already resolved,
    // hence cleanPath.
    EXPECT_EQ(paths, (QStringList{programDir + u"/Tarquil.HLP"_s,
                                  QDir::cleanPath(programDir + u"/../share/tarquil/Tarquil.HLP"_s),
                                  dir.filePath(u"Tarquil.HLP"_s)}));
    // Only the bare name is looked up, whatever path comes with it.
    EXPECT_EQ(HelpViewer::searchPaths(u"../../etc/Tarquil.HLP"_s), paths);

    // A missing file still opens the window, and the notice names the places searched, so the user
    // can see where the file belongs.
    viewer.showContents(u"Missing.HLP"_s);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.toPlainText().startsWith(u"The help file Missing.HLP was not found."_s));
    EXPECT_TRUE(viewer.toPlainText().contains(u"share/tarquil/Missing.HLP"_s));

    // The page exists only in the working directory, so finding it means the search went on to its
    // last place.
    writeFile(u"Page.HLP"_s, "<h2>Contents</h2><p>Smith chart</p>");
    viewer.showContents(u"Page.HLP"_s);
    EXPECT_TRUE(viewer.toPlainText().contains(u"Smith chart"_s));
}

QByteArray repeated(const QByteArray &text, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct PageRow
{
    std::string name;
    QByteArray content;
    QString shown; // the start of what the viewer shows
};

// Each of these once froze the window for seconds or more, or ended the
// program; now each opens at once, refused or shown, and the viewer goes on
// working. The test finishing is the check that nothing stalls.
TEST_F(HelpViewerTest, NoHelpFileStallsOrCrashesTheViewer)
{
    // The 20 tables open three elements each, 60 in all, which stays under the 64 named in the
    // next row, so the refusal expected is the one about tables. The paragraph in the size row is
    // 11 bytes: 1048576 / 11 truncates to 95325, and one more makes 1048586 bytes, 10 over 1 MiB.
    // The last two rows are shown, not refused: only their endless resource has to be left out.
    const std::vector<PageRow> rows = {
        {"20 nested tables",
         repeated("<table><tr><td>", 20) + "x" + repeated("</td></tr></table>", 20),
         u"The help file Page.HLP holds more nested tables than can be laid out"_s},
        {"10000 nested lists", repeated("<ul><li>", 10000),
         u"The help file Page.HLP nests its elements more than 64 deep"_s},
        {"a cell padding of 1e8", "<table cellpadding=100000000><tr><td>x</td></tr></table>",
         u"The help file Page.HLP asks for sizes too large to lay out"_s},
        {"larger than 1 MiB", repeated("<p>text</p>", (1 << 20) / 11 + 1),
         u"The help file Page.HLP is larger than 1 MiB and is not shown."_s},
        {"an image that never ends", "<p>before</p><img src=\"/dev/zero\"><p>after</p>",
         u"before"_s},
        {"a style sheet that never ends",
         "<html><head><link rel=\"stylesheet\" href=\"file:///dev/zero\"></head>"
         "<body><p>styled</p></body></html>",
         u"styled"_s},
    };
    for (const PageRow &row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(u"Page.HLP"_s, row.content);
        show(u"Page.HLP"_s);
        // The failure message is cut to 200 characters because a page here can hold a great deal
        // of text.
        EXPECT_TRUE(viewer.toPlainText().trimmed().startsWith(row.shown))
            << viewer.toPlainText().left(200).toStdString();
    }
    // A plain open of a FIFO for reading blocks until a writer appears, and none ever does here.
    // It lies in the working directory, so the search does come across it and has to pass it over.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf(u"Fifo.HLP"_s)).constData(), 0600), 0);
    show(u"Fifo.HLP"_s);
    EXPECT_TRUE(viewer.toPlainText().startsWith(u"The help file Fifo.HLP was not found."_s));

    // After all the refusals the same viewer must still lay out an ordinary page, a single table
    // included.
    writeFile(u"Page.HLP"_s, "<h2>Contents</h2><table><tr><td>Smith chart</td></tr></table>");
    show(u"Page.HLP"_s);
    EXPECT_EQ(viewer.toPlainText().trimmed(), u"Contents\nSmith chart"_s);
}

TEST_F(HelpViewerTest, ResourcesComeOnlyFromSmallRegularFilesBelowTheHelpFile)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(pathOf(u"inside.png"_s)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"help"_s));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"help/images"_s));
    ASSERT_TRUE(image.save(pathOf(u"help/images/deeper.png"_s)));
    ASSERT_TRUE(QFile::copy(pathOf(u"inside.png"_s), pathOf(u"help/inside.png"_s)));
    // The link leads to a readable PNG with the expected bytes, so its refusal has to come from
    // where it leads and not from a failed read.
    ASSERT_TRUE(QFile::link(pathOf(u"inside.png"_s), pathOf(u"help/outside.png"_s)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf(u"help/fifo.png"_s)).constData(), 0600), 0);
    {
        // One byte over the limit. The inner scope closes the file before the viewer is asked for
        // it.
        QFile big(pathOf(u"help/big.png"_s));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(HelpViewer::kMaxResourceBytes + 1));
    }
    // Reached through a link from the working directory: resources are
    // looked for beside the file itself.
    writeFile(u"help/Page.HLP"_s, "<p>images</p><img src=\"inside.png\">");
    ASSERT_TRUE(QFile::link(pathOf(u"help/Page.HLP"_s), pathOf(u"Page.HLP"_s)));
    // The page has to be showing before the rows below run, since their relative addresses are
    // resolved against it.
    show(u"Page.HLP"_s);
    ASSERT_TRUE(viewer.toPlainText().startsWith(u"images"_s));

    QFile png(pathOf(u"inside.png"_s));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    struct Row
    {
        QString url;
        bool loaded;
    };
    // From help/, "../inside.png" names the original image, which exists and is readable, so only
    // its place outside the directory rules it out.
    const Row rows[] = {
        {u"inside.png"_s, true},
        {u"images/deeper.png"_s, true},
        {QUrl::fromLocalFile(pathOf(u"help/inside.png"_s)).toString(), true},
        {u"../inside.png"_s, false},
        {u"outside.png"_s, false}, // a link out of the directory
        {u"/dev/zero"_s, false},
        {u"file:///dev/zero"_s, false},
        {u"fifo.png"_s, false},
        {u"big.png"_s, false},
        {u"images"_s, false},
        {u"http://127.0.0.1/inside.png"_s, false},
        {u"qrc:/inside.png"_s, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        // Asked directly, without a page that uses the address. A refused row must meet both
        // checks: a value that is not null, yet not the bytes of the PNG.
        const QVariant resource = viewer.loadResource(QTextDocument::ImageResource, QUrl(row.url));
        EXPECT_FALSE(resource.isNull()) << "the document would read the file itself";
        EXPECT_EQ(resource.toByteArray() == pngBytes, row.loaded);
    }
}

TEST_F(HelpViewerTest, LinksLeadToAnchorsAndPagesOfTheHelpOnly)
{
    writeFile(u"second.html"_s, "<p>Second page</p>");
    writeFile(u"outside.html"_s, "<p>Outside</p>");
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"help"_s));
    // Makes the page taller than the window, so that reaching the anchor at its end takes
    // scrolling.
    const QByteArray filler = repeated("<p>filler</p>", 200);
    struct Row
    {
        const char *name;
        QByteArray link;
        // "links" here means the page was not left. The scrolled flag then tells a followed anchor
        // from a refused link, as both keep the same text.
        QString shownAfter;
        bool scrolled;
    };
    const Row rows[] = {
        {"an anchor of the page", "#end", u"links"_s, true},
        {"another page of the help", "second.html", u"Second page"_s, false},
        {"a page beside the help directory", "../outside.html", u"links"_s, false},
        {"the web", "http://127.0.0.1/", u"links"_s, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(u"help/Page.HLP"_s, "<p>links <a href=\"" + row.link + "\">go</a></p>" + filler +
                                          "<a name=\"end\">end</a>");
        // QFile::copy does not overwrite, so copying again on the second row would fail the
        // assertion.
        if (!QFile::exists(pathOf(u"help/second.html"_s))) {
            ASSERT_TRUE(QFile::copy(pathOf(u"second.html"_s), pathOf(u"help/second.html"_s)));
        }
        // Removes the link and not the page it leads to. QFile::link fails on a name that exists,
        // and on the first row there is nothing to remove, so the result is not checked.
        QFile::remove(pathOf(u"Page.HLP"_s));
        ASSERT_TRUE(QFile::link(pathOf(u"help/Page.HLP"_s), pathOf(u"Page.HLP"_s)));
        show(u"Page.HLP"_s);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        // The anchor row leaves the shared viewer scrolled down. Starting from 0 ties any later
        // offset to the link just followed.
        viewer.verticalScrollBar()->setValue(0);
        // As a user does: Tab to the link, Enter to follow it.
        QTest::keyClick(&viewer, Qt::Key_Tab);
        QTest::keyClick(&viewer, Qt::Key_Return);
        EXPECT_TRUE(viewer.toPlainText().startsWith(row.shownAfter));
        EXPECT_EQ(viewer.verticalScrollBar()->value() > 0, row.scrolled);
    }
}

} // namespace
