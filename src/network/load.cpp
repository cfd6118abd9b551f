/*
 * Gives a load as a (V, I) pair at a requested frequency. The factories store the kind with the
 * data it needs, and Load::at picks the branch for that kind, returning nothing where no finite
 * value exists. A table is checked once, when the load is built, and gammaAt relies on that check
 * having passed.
 */
#include "network/load.h"

#include <algorithm>
#include <cmath>

namespace network {

namespace {

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// Γ against `reference` as a voltage and current: V = Zref (1 + Γ),
// I = 1 - Γ, with no division, so Γ = 1 is the open circuit exactly.
VoltageCurrent fromGamma(rf::Complex gamma, rf::Complex reference)
{
    return {rf::cMul(reference, {1.0 + gamma.re, gamma.im}), {1.0 - gamma.re, -gamma.im}};
}

} // namespace

bool MeasuredTable::isValid() const
{
    if (frequenciesHz.empty() || frequenciesHz.size() != gammas.size() || !finite(referenceOhms))
        return false;
    for (std::size_t k = 0; k < frequenciesHz.size(); ++k) {
        const double f = frequenciesHz[k];
        if (!std::isfinite(f) || f < 0.0 || !finite(gammas[k]))
            return false;
        // Strict ascent keeps the divisor in gammaAt above 0 and gives its binary search a sorted
        // list.
        if (k > 0 && !(f > frequenciesHz[k - 1]))
            return false;
    }
    return true;
}

std::optional<rf::Complex> MeasuredTable::gammaAt(double hz) const
{
    // The table must not be empty, since front() and back() are read at once. A NaN frequency
    // fails the comparison and gives nothing.
    if (!(hz >= frequenciesHz.front() && hz <= frequenciesHz.back()))
        return std::nullopt;
    const auto above = std::upper_bound(frequenciesHz.begin(), frequenciesHz.end(), hz);
    if (above == frequenciesHz.end()) // hz is the last frequency
        return gammas.back();
    // hz is at least the first frequency, so upper_bound lands past it and k - 1 is a valid index.
    const std::size_t k = std::size_t(above - frequenciesHz.begin());
    const double f0 = frequenciesHz[k - 1];
    // Between 1 GHz and 2 GHz, 1.25 GHz gives t = 0.25: three parts of a to one of b.
    const double t = (hz - f0) / (frequenciesHz[k] - f0);
    const rf::Complex a = gammas[k - 1];
    const rf::Complex b = gammas[k];
    return rf::Complex{a.re + t * (b.re - a.re), a.im + t * (b.im - a.im)};
}

Load Load::impedance(rf::Complex ohms)
{
    return Load(Kind::Fixed, {ohms, {1.0, 0.0}});
}

Load Load::reflection(rf::Complex gamma, rf::Complex zo)
{
    return Load(Kind::Fixed, fromGamma(gamma, zo));
}

Load Load::measured(MeasuredTable table)
{
    Load load(Kind::Measured, {});
    // Must come before the move, which leaves `table` without dependable contents.
    load.tableValid_ = table.isValid();
    load.table_ = std::move(table);
    return load;
}

Load Load::function(ImpedanceOf impedanceOf)
{
    Load load(Kind::Function, {});
    load.function_ = std::move(impedanceOf);
    return load;
}

std::optional<VoltageCurrent> Load::at(double hz) const
{
    switch (kind_) {
    case Kind::Fixed:
        // The factories accept non-finite numbers; such a load has no value at any frequency.
        if (finite(fixed_.v) && finite(fixed_.i))
            return fixed_;
        return std::nullopt;
    case Kind::Measured:
        if (!tableValid_)
            return std::nullopt;
        if (const std::optional<rf::Complex> g = table_.gammaAt(hz))
            return fromGamma(*g, table_.referenceOhms);
        return std::nullopt;
    case Kind::Function:
        // Calling an empty std::function would throw.
        if (!function_)
            return std::nullopt;
        if (const std::optional<rf::Complex> z = function_(hz); z && finite(*z))
            return VoltageCurrent{*z, {1.0, 0.0}};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace network
