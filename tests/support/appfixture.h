// A started program for UI tests: the application object with a scripted
// platform and a settings file in a fresh temporary directory.
#pragma once

#include "app/application.h"
#include "app/mainwindow.h"
#include "support/scriptedplatform.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class AppFixture : public ::testing::Test
{
protected:
    QString settingsPath() const { return dir.filePath(QStringLiteral("Tarquil.ini")); }

    void writeSettingsFile(const QByteArray &text)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray settingsFileText() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts the program and skips the splash's one-second wait.
    ChartWindow &start()
    {
        app = std::make_unique<Application>(platform, settingsPath());
        app->startUp();
        app->showMainWindow();
        ChartWindow &w = *app->mainWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }

    ChartWindow &window() { return *app->mainWindow(); }
    AppState &state() { return app->state(); }
    QAction *action(const char *name) { return window().action(QString::fromLatin1(name)); }

    template <typename T> T *child(const char *name)
    {
        return window().findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    ScriptedPlatform platform;
    std::unique_ptr<Application> app;
};
