// A started program for UI tests: the application object with a scripted
// platform and a settings file in a fresh temporary directory.
#pragma once

#include "app/application.h"
#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "points/setmarker.h"
#include "support/scriptedplatform.h"
#include "support/waitfor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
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

    // Starts the program with a chart `chartHeight` pixels high. At 420, 200
    // pixels fall on a chart unit: chart points such as (0.5, 0) land exactly
    // on pixel corners, so clicks are exact.
    ChartWindow &startWithChart(int width = 900, int chartHeight = 420)
    {
        ChartWindow &w = start();
        sizeChart(width, chartHeight);
        return w;
    }

    // Resizes the started window to a chart `chartHeight` pixels high.
    void sizeChart(int width, int chartHeight)
    {
        ChartWindow &w = window();
        QWidget *view = w.chartView();
        w.resize(width, w.height() + chartHeight - view->height());
        for (int i = 0; i < 500 && view->height() != chartHeight; ++i)
            QTest::qWait(10);
        EXPECT_EQ(view->height(), chartHeight);
        QApplication::processEvents();
    }

    // A script for the marker dialog: types the two values and presses Set.
    static ScriptedPlatform::DialogScript typeMarker(QString first, QString second)
    {
        return [first, second](QDialog &d) {
            auto &dialog = static_cast<SetMarkerDialog &>(d);
            QTest::keyClicks(dialog.realPart(), first);
            QTest::keyClicks(dialog.imaginaryPart(), second);
            QTest::mouseClick(dialog.setButton(), Qt::LeftButton);
        };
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
