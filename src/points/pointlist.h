// The table of points: adding a point in any notation, reading it back in
// any notation, moving a record down a slot when one is erased, and emptying
// the table. Points are kept as reflection coefficients against AppState::zo,
// which cannot change while the table holds points, and as the impedance or
// admittance they were given as, from which their parts are read.
#pragma once

#include "kernel/appstate.h"
#include "kernel/chartpoint.h"

#include <QString>

namespace points {

// The two numbers of a point in one notation (see ValueKind).
struct PointValues
{
    double first = 0;
    double second = 0;
};

// Appends a point at lastPoint + 1 and makes it the active point; its parent
// is the point that was active before. Callers ask hasRoom and isStorable
// first; a full table, or a value that is not storable, is left untouched.
void addPoint(AppState &state, double first, double second, ValueKind kind,
              const QString &labelText, const QString &opCodeText);

// Whether the two numbers, stored as a point against the current zo, would
// read back finite in all five notations. Every caller of addPoint refuses
// a value that is not (a beep, as for a non-finite value), so no stored
// point is ever NaN or infinite.
bool isStorable(const AppState &state, double first, double second, ValueKind kind);

// Whether zo can serve as the characteristic impedance: finite, with a
// positive real part, and small enough that the open circuit (zo times the
// 1e30 cap) and the short circuit read back finite.
bool isUsableZo(const AppState &state, rf::Complex zo);

// The two numbers of point `index` in notation `kind`; 0, 0 for an index
// outside the table. An impedance or admittance comes from the value the
// point was given as: exactly in its own notation, through one reciprocal
// in the other.
PointValues readPoint(const AppState &state, int index, ValueKind kind);

// What readPoint would give for a point made from (first, second) of
// `givenAs` (Impedance or Admittance) and not stored: a preview's end.
PointValues readValue(const AppState &state, double first, double second, ValueKind givenAs,
                      ValueKind kind);

// Moves the record at `index` into `index` - 1. Its parent drops by one when
// it lies past `erasedIndex`, so the link still names the same point.
void shiftPointDown(AppState &state, int index, int erasedIndex);

// Empties the table and the rotation cells.
void clearPoints(AppState &state);

} // namespace points
