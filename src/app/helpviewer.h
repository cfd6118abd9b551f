// A small help viewer: the window the help command opens to show a help
// file's contents page. The file is looked up by its bare name in the
// working directory, beside the program and in the installed data directory
// (../share/tarquil from the program); a missing file is reported in the
// viewer itself.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>

class HelpViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the contents page of `helpFile`, a bare file name.
    void showContents(const QString &helpFile);

    // Where a help file of that name is looked for, in order.
    static QStringList searchPaths(const QString &helpFile);
};
