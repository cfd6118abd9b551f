// What the settings tests share: the default file's exact bytes and a
// scratch directory to hold Tarquil.ini.
#pragma once

#include "app/startup.h"
#include "kernel/appstate.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Eleven numbers, one to a line; the blank on both sides and the CR LF are part of the format.
inline const QByteArray kDefaultText = " 0 \r\n 0.333333333333333 \r\n 1 \r\n 3 \r\n 50 \r\n 0 \r\n"
                                       " 1000000000 \r\n 0 \r\n 0 \r\n 9000 \r\n 6300 \r\n";

inline AppState defaultState()
{
    AppState s;
    setDefaults(s);
    return s;
}

// GoogleTest builds a new fixture object for each test, so no test sees a file another one left in
// `dir`.
class SettingsFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("Tarquil.ini")); }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file that cannot be opened and an empty one both give an empty array.
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};
