// The elements a network is built of: one kind for each of the rotations a
// point can be made by, the three line rotations sharing one kind since a
// line keeps its physical length whichever unit it was typed in.
//
// Across frequency an element behaves as an RF engineer reads it: L and C by
// their values; R and the complex Z and Y constant; a reactance (series X,
// ohms) or susceptance (parallel B, siemens) typed at the design frequency
// as the inductor or capacitor that has that value there; a line section by
// its length in metres, so its electrical length scales with frequency.
#pragma once

#include "rf/complex.h"

namespace network {

enum class ElementKind {
    SeriesR,   // value: ohms
    SeriesL,   // value: henries
    SeriesC,   // value: farads
    SeriesX,   // value: ohms at designHz
    SeriesY,   // complexValue: the admittance in siemens, in series
    ParallelR, // value: ohms
    ParallelL, // value: henries
    ParallelC, // value: farads
    ParallelB, // value: siemens at designHz
    ParallelZ, // complexValue: the impedance in ohms, in parallel
    Line,      // value: metres; complexValue: the line impedance in ohms
};

struct Element
{
    ElementKind kind = ElementKind::SeriesR;
    double value = 0.0;
    rf::Complex complexValue;
    double designHz = 0.0; // SeriesX and ParallelB only

    static Element seriesR(double ohms) { return {ElementKind::SeriesR, ohms, {}, 0.0}; }
    static Element seriesL(double henries) { return {ElementKind::SeriesL, henries, {}, 0.0}; }
    static Element seriesC(double farads) { return {ElementKind::SeriesC, farads, {}, 0.0}; }
    static Element seriesX(double ohms, double designHz)
    {
        return {ElementKind::SeriesX, ohms, {}, designHz};
    }
    static Element seriesY(rf::Complex siemens)
    {
        return {ElementKind::SeriesY, 0.0, siemens, 0.0};
    }
    static Element parallelR(double ohms) { return {ElementKind::ParallelR, ohms, {}, 0.0}; }
    static Element parallelL(double henries) { return {ElementKind::ParallelL, henries, {}, 0.0}; }
    static Element parallelC(double farads) { return {ElementKind::ParallelC, farads, {}, 0.0}; }
    static Element parallelB(double siemens, double designHz)
    {
        return {ElementKind::ParallelB, siemens, {}, designHz};
    }
    static Element parallelZ(rf::Complex ohms) { return {ElementKind::ParallelZ, 0.0, ohms, 0.0}; }
    static Element line(rf::Complex lineOhms, double metres)
    {
        return {ElementKind::Line, metres, lineOhms, 0.0};
    }

    friend bool operator==(const Element &, const Element &) = default;
};

// Whether the element is added to the impedance (series kinds and lines) or
// to the admittance (parallel kinds).
bool isParallel(ElementKind kind);

// Line lengths typed in wavelengths or degrees, in metres, converted at the
// design frequency the way the line window converts them.
double metresFromWavelengths(double wavelengths, double designHz);
double metresFromDegrees(double degrees, double designHz);

// Whether an element can be evaluated at all: its numbers finite, the
// design frequency of a reactance or susceptance above 0, a line impedance
// of at most kLargestLineOhms. A network with an unusable element has no
// value at any frequency.
inline constexpr double kLargestLineOhms = 1e100;
bool isUsable(const Element &element);

} // namespace network
