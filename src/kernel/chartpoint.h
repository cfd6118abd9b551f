// One point of the chart: a marker or the end of a rotation, stored as its
// reflection coefficient against Zo (which cannot change while points exist)
// and as the value it was computed in.
#pragma once

#include "rf/complex.h"

#include <QString>

#include <array>
#include <cstdint>

// Notation in which a point's two numbers are given or shown.
enum class ValueKind : std::int16_t {
    Impedance = 0,       // R, X in ohms
    Admittance = 1,      // G, B in siemens
    ReflectionPolar = 2, // |Gamma|, angle in degrees
    ReflectionRect = 3,  // Re Gamma, Im Gamma
    SwrPhase = 4,        // SWR, angle of Gamma in degrees
};

inline constexpr int kLabelWidth = 50;
inline constexpr int kOpCodeWidth = 2;
inline constexpr int kPointSlots = 32;

struct ChartPoint
{
    rf::Complex gamma;
    // The impedance (valueKind Impedance) or admittance (Admittance) the
    // point was given as. The chart is drawn from gamma, but the two parts
    // are read from this: the trip through the reflection coefficient loses
    // the smaller part near the open and the short circuit (a resistance
    // beside a reactance of gigaohms). A point given as a reflection
    // coefficient (ReflectionRect) is read from gamma alone.
    rf::Complex value;
    ValueKind valueKind = ValueKind::ReflectionRect;
    ValueKind kind = ValueKind::Impedance;
    std::int16_t parent = -1;
    QString opCode = QString(kOpCodeWidth, u' ');  // exactly 2 characters; two blanks for a marker
    QString label = QString(kLabelWidth, u' ');    // exactly 50 characters
    std::int16_t labelLength = 0;
};

using PointList = std::array<ChartPoint, kPointSlots>;
