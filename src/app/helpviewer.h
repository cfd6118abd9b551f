// A small help viewer: the window the help command opens to show a help
// file's contents page. The file is looked up by its bare name beside the
// program, then in the installed data directory (../share/tarquil from the
// program), then in the working directory; a missing file is reported in
// the viewer itself. Whatever file is found, it cannot hang or crash the
// program: pages are read only up to a size and checked before they are laid
// out, and images and style sheets come only from regular files of limited
// size in the help file's own directory or below it, never from the network.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>

class HelpViewer : public QTextBrowser
{
    Q_OBJECT
public:
    // A page larger than this is not shown: a megabyte of markup already
    // takes Qt the better part of a second to lay out.
    static constexpr qint64 kMaxPageBytes = 1 << 20;
    // Nor is an image or style sheet larger than this loaded.
    static constexpr qint64 kMaxResourceBytes = 8 << 20;

    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the contents page of `helpFile`, a bare file name.
    void showContents(const QString &helpFile);

    // Where a help file of that name is looked for, in order.
    static QStringList searchPaths(const QString &helpFile);

    // What the page's images and style sheets get: the bytes of the file
    // when it passes the rules above, empty bytes otherwise.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void showPage(const QString &path);
    void followLink(const QUrl &link);
    // The file a page's address names, when it lies in the help directory.
    QString fileInHelpDirectory(const QUrl &url) const;
    void refuse(const QString &message);

    QString helpDirectory_; // canonical; empty while no help file is shown
    QString pageDirectory_;
};
