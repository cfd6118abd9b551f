// The help command and our help viewer.
#include "app/helpviewer.h"
#include "support/appfixture.h"

#include <QDir>

using namespace Qt::StringLiterals;

using HelpTest = AppFixture;

TEST_F(HelpTest, ContentsCommandAsksForTheHelpFileByName)
{
    start();
    action("Help_Tarquil")->trigger();
    EXPECT_EQ(platform.helpRequests, std::vector<QString>{u"Tarquil.HLP"_s});
}

TEST_F(HelpTest, ViewerShowsTheFileFromTheWorkingDirectoryOrSaysItIsMissing)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    HelpViewer viewer;

    viewer.showContents(u"Missing.HLP"_s);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.toPlainText().startsWith(u"The help file Missing.HLP was not found."_s));
    EXPECT_TRUE(viewer.toPlainText().contains(u"share/tarquil/Missing.HLP"_s));

    QFile help(dir.filePath(u"Tarquil.HLP"_s));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<h2>Contents</h2><p>Smith chart</p>");
    help.close();
    viewer.showContents(u"Tarquil.HLP"_s);
    EXPECT_TRUE(viewer.toPlainText().contains(u"Smith chart"_s));

    // Only the bare name is looked up, whatever path comes with it.
    for (const QString &path : HelpViewer::searchPaths(u"../../etc/Tarquil.HLP"_s)) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(path.endsWith(u"/Tarquil.HLP"_s));
        EXPECT_FALSE(path.contains(u".."_s));
    }
    QDir::setCurrent(previous);
}
