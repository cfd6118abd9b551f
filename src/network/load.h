// What a network is terminated in: a fixed impedance (a plain marker), or a
// load that varies with frequency, either a table of measured reflection
// coefficients interpolated linearly in Γ or any function of frequency.
// Nothing here reads files: whoever reads a measurement fills the table.
//
// A load is handed on as a voltage and current pair (V, I) with Z = V / I,
// so an open circuit (I = 0) needs no infinite number.
#pragma once

#include "rf/complex.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace network {

// Measured reflection coefficients against `referenceOhms` at ascending
// frequencies. Between two frequencies Γ is interpolated linearly; outside
// the first and last there is no value (no extrapolation).
struct MeasuredTable
{
    rf::Complex referenceOhms{50.0, 0.0};
    std::vector<double> frequenciesHz;
    std::vector<rf::Complex> gammas;

    // Frequencies finite, not negative and strictly ascending, one Γ each,
    // every Γ finite, the reference finite: only such a table has values.
    bool isValid() const;
    std::optional<rf::Complex> gammaAt(double hz) const;
};

struct VoltageCurrent
{
    rf::Complex v;
    rf::Complex i;
};

class Load
{
public:
    // The impedance impedanceOf gives for an open circuit is 1e30 + j0, the
    // stand-in for infinity everywhere in the program.
    using ImpedanceOf = std::function<std::optional<rf::Complex>(double hz)>;

    Load() : Load(impedance({50.0, 0.0})) {}

    static Load impedance(rf::Complex ohms);
    // A stored point: its reflection coefficient against Zo. Exact at the
    // open circuit, where the impedance would be infinite.
    static Load reflection(rf::Complex gamma, rf::Complex zo);
    static Load measured(MeasuredTable table);
    static Load function(ImpedanceOf impedanceOf);

    // The load at `hz` as (V, I), or nothing where it has no value (outside
    // a table, a function giving nothing or a non-finite number).
    std::optional<VoltageCurrent> at(double hz) const;
    // Whether the load is the same at every frequency.
    bool isFixed() const { return kind_ == Kind::Fixed; }

private:
    enum class Kind { Fixed, Measured, Function };

    Load(Kind kind, VoltageCurrent fixed) : kind_(kind), fixed_(fixed) {}

    Kind kind_ = Kind::Fixed;
    VoltageCurrent fixed_;
    MeasuredTable table_;
    bool tableValid_ = false; // checked once: a load is asked at every frequency
    ImpedanceOf function_;
};

} // namespace network
