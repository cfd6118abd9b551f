#include "app/helpviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

HelpViewer::HelpViewer(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(u"HelpViewer"_s);
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(false);
    resize(560, 480);
}

QStringList HelpViewer::searchPaths(const QString &helpFile)
{
    // Only the file's own name counts: the help command asks for a file, not
    // for a path that could point anywhere.
    const QString name = QFileInfo(helpFile).fileName();
    // The working directory, beside the program (as in a build tree), then
    // the data directory of an installed program.
    const QString programDir = QCoreApplication::applicationDirPath();
    return {QDir::current().filePath(name), QDir(programDir).filePath(name),
            QDir::cleanPath(programDir + u'/' + QStringLiteral(TARQUIL_HELP_DIR) + u'/' + name)};
}

void HelpViewer::showContents(const QString &helpFile)
{
    const QString name = QFileInfo(helpFile).fileName();
    setWindowTitle(name);
    QString found;
    for (const QString &path : searchPaths(helpFile)) {
        if (QFileInfo(path).isFile()) {
            found = path;
            break;
        }
    }
    QFile file(found);
    if (found.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        setPlainText(u"The help file %1 was not found."_s.arg(name));
        // Where it was looked for, so whoever installed the program can fix it.
        for (const QString &path : searchPaths(helpFile))
            append(u"  "_s + QDir::toNativeSeparators(path));
    } else {
        setSearchPaths({QFileInfo(found).absolutePath()});
        setHtml(QString::fromUtf8(file.read(1 << 20)));
        if (!documentTitle().isEmpty())
            setWindowTitle(documentTitle());
    }
    show();
    raise();
    activateWindow();
}
