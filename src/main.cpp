// Tarquil: a Smith-chart calculator for impedance and admittance work.
#include "app/application.h"
#include "app/qtplatform.h"
#include "app/settings.h"
#include "app/startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // Before Qt is asked for a platform, so that the user learns what is missing.
    const QString noDisplay =
        missingDisplayMessage(QProcessEnvironment::systemEnvironment(), argc, argv);
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return EXIT_FAILURE;
    }
    QApplication qapp(argc, argv);
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarquil.Tarquil"));
    QtPlatform platform;
    Application app(platform, QString::fromUtf16(kSettingsFileName));
    app.startUp();
    return QApplication::exec();
}
