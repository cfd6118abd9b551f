// Tarquil: a Smith-chart calculator for impedance and admittance work.
#include "app/application.h"
#include "app/qtplatform.h"
#include "app/settings.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarquil.Tarquil"));
    QtPlatform platform;
    Application app(platform, QString::fromUtf16(kSettingsFileName));
    app.startUp();
    return QApplication::exec();
}
