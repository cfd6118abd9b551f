// The application object: owns the one AppState record and the platform
// seam, and runs the program's life from start-up to Quit.
#pragma once

#include "kernel/appstate.h"

#include <QString>

#include <memory>

class ChartWindow;
class Platform;
class SplashWindow;

class Application
{
public:
    Application(Platform &platform, QString settingsPath);
    ~Application();

    // The entry procedure: version texts, settings or defaults, constants,
    // then the splash. The main window follows from the splash's timer.
    void startUp();

    // The splash timer's work: loads and shows the main window, closes the splash.
    void showMainWindow();

    AppState &state() { return state_; }
    ChartWindow *mainWindow() const { return chart_.get(); }
    SplashWindow *splash() const { return splash_.get(); }

private:
    AppState state_;
    Platform &platform_;
    QString settingsPath_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<ChartWindow> chart_;
};
