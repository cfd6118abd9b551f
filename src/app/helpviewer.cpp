#include "app/helpviewer.h"

#include "app/helppage.h"
#include "app/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

HelpViewer::HelpViewer(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(u"HelpViewer"_s);
    setWindowFlag(Qt::Window);
    // Links are followed here, under the same rules as the first page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    resize(560, 480);
}

QStringList HelpViewer::searchPaths(const QString &helpFile)
{
    // Only the file's own name counts: the help command asks for a file, not
    // for a path that could point anywhere.
    const QString name = QFileInfo(helpFile).fileName();
    // The installed help comes first, so that a file of that name lying in
    // whatever directory the program is started from is only a last resort.
    const QString programDir = QCoreApplication::applicationDirPath();
    return {QDir(programDir).filePath(name),
            QDir::cleanPath(programDir + u'/' + QStringLiteral(TARQUIL_HELP_DIR) + u'/' + name),
            QDir::current().filePath(name)};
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
    if (found.isEmpty()) {
        helpDirectory_.clear();
        setPlainText(u"The help file %1 was not found."_s.arg(name));
        // Where it was looked for, so whoever installed the program can fix it.
        for (const QString &path : searchPaths(helpFile))
            append(u"  "_s + QDir::toNativeSeparators(path));
    } else {
        // Images beside the help file are those beside the file itself when
        // the name is a link to it.
        helpDirectory_ = QFileInfo(QFileInfo(found).canonicalFilePath()).path();
        setSearchPaths({QFileInfo(found).absolutePath()});
        showPage(found);
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::refuse(const QString &message)
{
    setPlainText(message);
}

void HelpViewer::showPage(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const std::optional<FileBytes> file = readRegularFile(path, kMaxPageBytes);
    if (!file)
        return refuse(u"The help file %1 cannot be read."_s.arg(name));
    if (!file->whole)
        return refuse(u"The help file %1 is larger than %2 MiB and is not shown."_s.arg(name).arg(
            kMaxPageBytes >> 20));
    const QString html = QString::fromUtf8(file->bytes);
    switch (checkHelpPage(html)) {
    case HelpPageProblem::None:
        break;
    case HelpPageProblem::NestedTooDeep:
        return refuse(
            u"The help file %1 nests its elements more than %2 deep and is not shown."_s.arg(name)
                .arg(kMaxHelpNesting));
    case HelpPageProblem::TooManyTableCells:
        return refuse(u"The help file %1 holds more nested tables than can be laid out "
                      "quickly and is not shown."_s.arg(name));
    case HelpPageProblem::LengthTooLarge:
        return refuse(
            u"The help file %1 asks for sizes too large to lay out and is not shown."_s.arg(name));
    }
    // Relative addresses count from where the page itself lies.
    pageDirectory_ = QFileInfo(QFileInfo(path).canonicalFilePath()).path();
    setHtml(html);
    if (!documentTitle().isEmpty())
        setWindowTitle(documentTitle());
}

void HelpViewer::followLink(const QUrl &link)
{
    if (link.scheme().isEmpty() && link.path().isEmpty()) {
        scrollToAnchor(link.fragment());
        return;
    }
    // Other pages of the help, nothing else: no web, no other files.
    const QString page = fileInHelpDirectory(link);
    if (page.isEmpty())
        return;
    showPage(page);
    if (link.hasFragment())
        scrollToAnchor(link.fragment());
}

QString HelpViewer::fileInHelpDirectory(const QUrl &url) const
{
    if (helpDirectory_.isEmpty())
        return {};
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty())
        path = url.path();
    if (path.isEmpty())
        return {};
    if (QDir::isRelativePath(path))
        path = QDir(pageDirectory_).filePath(path);
    // Links resolved, ".." taken out: the file itself must lie below.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.startsWith(helpDirectory_ + u'/'))
        return {};
    return canonical;
}

QVariant HelpViewer::loadResource(int type, const QUrl &name)
{
    // Empty bytes rather than nothing: given nothing, the document would
    // open the file itself and read all of it (/dev/zero never ends).
    const QVariant refused = QVariant::fromValue(QByteArray());
    const QString path = fileInHelpDirectory(name);
    if (path.isEmpty())
        return refused;
    const std::optional<FileBytes> file = readRegularFile(path, kMaxResourceBytes);
    if (!file || !file->whole)
        return refused;
    if (type == QTextDocument::StyleSheetResource &&
        hasTooLargeLength(QString::fromUtf8(file->bytes)))
        return refused;
    return file->bytes;
}
