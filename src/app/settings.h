// The settings file: eleven numbers, one a line, that carry the chart type,
// the three grid values, Zo, the frequency and the main window's geometry
// from one run to the next. The file is taken whole or not at all; a value
// no computation can use is replaced by its default and the rest is kept.
#pragma once

#include "kernel/appstate.h"

#include <QString>

#include <string_view>

// A bare name: the file lives in the current working directory.
inline constexpr char16_t kSettingsFileName[] = u"Tarquil.ini";

// The main window's geometry as it is on the screen when the file is
// written, in twips (the AppState copies may be stale).
struct WindowGeometry
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// True when eleven numbers were read; only then is `state` changed.
bool readSettings(AppState &state, const QString &path = QString::fromUtf16(kSettingsFileName));

// What readSettings makes of the bytes it read; `wholeFile` is false when
// the file goes on after them. Bytes beyond the read limit are not looked at.
bool readSettingsData(AppState &state, std::string_view data, bool wholeFile);

// True when the whole file was written. The old file is replaced in one
// step, so a failed or interrupted write leaves it as it was. Where it
// cannot be replaced so (a read-only directory), or the name is a link the
// user does not own or that leads to a file not theirs, a FIFO or a device
// (see replaceableFile), nothing is written and the result is false.
bool writeSettings(const AppState &state, const WindowGeometry &liveWindow,
                   const QString &path = QString::fromUtf16(kSettingsFileName));

// The exact text writeSettings stores: each line a blank or "-", the
// number, one blank, CR LF.
QString settingsText(const AppState &state, const WindowGeometry &liveWindow);
