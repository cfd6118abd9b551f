// The program-wide record of every stored value. One instance is owned by
// the application object and handed by reference to everything that reads
// or writes it; there is no other persistent state.
#pragma once

#include "kernel/chartpoint.h"
#include "kernel/rotationstate.h"
#include "rf/complex.h"

#include <QString>

#include <array>
#include <cstdint>

// 0 impedance, 1 admittance, 2 immittance; a hand-edited settings file can
// hold any other value, which draws no grid.
enum class ChartType : std::int16_t { Impedance = 0, Admittance = 1, Immittance = 2 };

// Which reference curves a cursor window works on: the SWR cursors (the
// design's "SW") or the Q lines ("CQ").
enum class CursorKind : std::int8_t { Swr, Q };

struct AppState
{
    double windowLeft = 0.0;   // twips
    double windowTop = 0.0;    // twips
    double windowWidth = 0.0;  // twips
    double windowHeight = 0.0; // twips
    bool chartReady = false;
    QString versionText; // 4 characters
    QString versionDate; // 20 characters
    ChartType chartType = ChartType::Impedance;
    double frequencyHz = 0.0;
    std::array<double, 3> gridValues{};
    PointList points{};
    std::int16_t lastPoint = 0;
    std::int16_t activePoint = 0;
    rf::Complex zo;
    std::array<rf::Complex, 5> rotationCells{};
    double piValue = 0.0;
    double degToRad = 0.0;
    double radToDeg = 0.0;
    // The marker dialog's notation: Impedance, Admittance or ReflectionPolar
    // (the design's "Z", "Y" and "S").
    ValueKind markerEntryKind = ValueKind::Impedance;
    RotationState rotationState;
    CursorKind cursorKind = CursorKind::Swr;
    std::array<float, 16> swrCursors{};
    std::int16_t lastSwrCursor = 0;
    std::array<float, 16> qCursors{};
    std::int16_t lastQCursor = 0;
};

// The defaults of the persistent fields (those the settings file stores).
void setDefaults(AppState &state);

// piValue and the two angle factors derived from it.
void setConstants(AppState &state);
