/*
 * Takes the program from start-up to its main window. startUp() fills the shared state first,
 * because the splash and later the chart window are both built from it. The splash's timer then
 * leads to showMainWindow(), which loads the chart window, retires the splash and shows the chart.
 */
#include "app/application.h"

#include "app/mainwindow.h"
#include "app/splash.h"
#include "app/startup.h"
#include "kernel/fixedtext.h"

using namespace Qt::StringLiterals;

Application::Application(Platform &platform, QString settingsPath)
    : platform_(platform), settingsPath_(std::move(settingsPath))
{
}

Application::~Application() = default;

void Application::startUp()
{
    state_.versionText = fixedWidth(QStringLiteral(TARQUIL_VERSION), 4);
    state_.versionDate = fixedWidth(u"April.30.1996"_s, 20);
    initState(state_, settingsPath_);
    setConstants(state_);

    splash_ = std::make_unique<SplashWindow>(state_);
    QObject::connect(splash_.get(), &SplashWindow::timerFired, [this] { showMainWindow(); });
    splash_->load();
    splash_->show();
}

void Application::showMainWindow()
{
    // A repeated call, such as another timer tick, must not build a second chart window.
    if (chart_)
        return;
    chart_ = std::make_unique<ChartWindow>(state_, platform_, settingsPath_);
    chart_->load();
    if (splash_) {
        splash_->timer().stop();
        splash_->close();
        // This runs from the splash's own timer: let it finish first.
        splash_.release()->deleteLater();
    }
    chart_->show();
}
