// A test-only stand-in for the user, loaded into the installed program with
// LD_PRELOAD: once the main window is up it picks Help ▸ contents, writes
// what the help viewer shows to the file named by TARQUIL_DRIVER_REPORT and
// closes the main window, so the program ends by its own quit path.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QTextBrowser>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QMainWindow *shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(w); main && main->isVisible())
            return main;
    return nullptr;
}

QTextBrowser *shownHelpViewer()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HelpViewer"_s && w->isVisible())
            return qobject_cast<QTextBrowser *>(w);
    return nullptr;
}

void report(const QString &text)
{
    QFile file(qEnvironmentVariable("TARQUIL_DRIVER_REPORT"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

void drive()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        QMainWindow *main = shownMainWindow();
        if (!main)
            return; // still behind the splash
        if (QTextBrowser *viewer = shownHelpViewer()) {
            timer->stop();
            const QStringList dirs = viewer->searchPaths();
            report(u"title: "_s + viewer->windowTitle() + u"\ndir: "_s +
                   (dirs.isEmpty() ? QString() : dirs.first()) + u"\n"_s + viewer->toPlainText());
            main->close();
            return;
        }
        if (QAction *help = main->findChild<QAction *>(u"Help_Tarquil"_s);
            help && help->isEnabled())
            help->trigger();
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(drive)
