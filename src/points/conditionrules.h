// The rules of the operating-conditions panel, apart from its widgets: what
// committing each box does with what it shows. The panel carries the
// decision out (beeps, questions, what the boxes show again).
#pragma once

#include "rf/typedvalue.h"

#include <QString>

#include <cstdint>
#include <optional>

struct AppState;

namespace points {

enum class Commit : std::int8_t {
    Take,             // store the value
    Unchanged,        // the stored value again: the box keeps its text
    ShowStored,       // the stored value, typed in a form the box rewrites
    Refuse,           // no value the field can take: beep, show the stored one
    AskFirst,         // a new frequency while points exist: beep and warn; OK stores it
    RefuseWithPoints, // a new Zo while points exist: beep and say it cannot change
};

struct CommitDecision
{
    Commit commit = Commit::Refuse;
    double value = 0.0; // for Take and AskFirst
};

// The value a box stands for: the stored value while the box still shows it
// (the display keeps only six characters, and reading them back would
// change the value, or with points present warn, although nothing was
// typed); otherwise the text read whole, or nothing when it is not one
// number.
std::optional<double> boxValue(const QString &text, double storedValue, rf::TypedUnit unit);

// The frequency box: a value above 0 and finite, asked about first while
// points exist.
CommitDecision commitFrequency(const AppState &state, const QString &text);

// The box of Zo's real part: a value above 0 that Zo can take, and none new
// while points exist.
CommitDecision commitZoReal(const AppState &state, const QString &text);

// The box of Zo's imaginary part, which holds a magnitude while the sign
// label shows the sign (`negativeShown`: it shows "-j"). A typed sign wins;
// a bare magnitude keeps the sign on show, so a negative part survives the
// commits every command runs.
CommitDecision commitZoImag(const AppState &state, const QString &text, bool negativeShown);

} // namespace points
