#include "points/conditionrules.h"

#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "rf/engineering.h"

#include <cmath>

namespace points {

std::optional<double> boxValue(const QString &text, double storedValue, rf::TypedUnit unit)
{
    if (text == rf::formatEngineering(storedValue))
        return storedValue;
    return rf::readTypedValue(text, unit);
}

CommitDecision commitFrequency(const AppState &state, const QString &text)
{
    const double value = boxValue(text, state.frequencyHz, rf::TypedUnit::Hertz).value_or(0.0);
    if (!(value > 0.0) || !std::isfinite(value))
        return {Commit::Refuse};
    if (state.lastPoint >= 0 && value != state.frequencyHz)
        return {Commit::AskFirst, value};
    return {Commit::Take, value};
}

CommitDecision commitZoReal(const AppState &state, const QString &text)
{
    const double value = boxValue(text, state.zo.re, rf::TypedUnit::Ohm).value_or(0.0);
    // A new Zo too large for the open circuit to stay finite is refused like
    // a non-finite one.
    if (!(value > 0.0) || (value != state.zo.re && !isUsableZo(state, {value, state.zo.im})))
        return {Commit::Refuse};
    if (state.lastPoint < 0)
        return {Commit::Take, value};
    if (value == state.zo.re) {
        // Unchanged, a number stays as typed; text the reader only partly
        // took ("50-", "5.0.0") would show what is not stored.
        return {rf::isWholeNumber(text) ? Commit::Unchanged : Commit::ShowStored, value};
    }
    return {Commit::RefuseWithPoints};
}

CommitDecision commitZoImag(const AppState &state, const QString &text, bool negativeShown)
{
    double value = 0.0;
    if (text == rf::formatEngineering(std::fabs(state.zo.im))) {
        value = state.zo.im;
    } else if (const std::optional<double> typed = rf::readTypedValue(text, rf::TypedUnit::Ohm)) {
        value = *typed;
        const QString trimmed = text.trimmed();
        const bool signTyped = trimmed.startsWith(u'+') || trimmed.startsWith(u'-');
        if (!signTyped && negativeShown)
            value = -value;
    } else {
        return {Commit::Refuse}; // not one number: refused, as a value Zo cannot take
    }
    if (value != state.zo.im && !isUsableZo(state, {state.zo.re, value}))
        return {Commit::Refuse};
    if (state.lastPoint < 0)
        return {Commit::Take, value};
    if (value != state.zo.im)
        return {Commit::RefuseWithPoints};
    // Unchanged with points present, a number stays as typed; text the
    // reader only partly took ("nn", "+", nothing) shows the stored value.
    return {rf::isWholeNumber(text) ? Commit::Unchanged : Commit::ShowStored, value};
}

} // namespace points
