// A network read from (or to be written to) a measurement file: frequencies
// and the scattering matrix at each, against real per-port references.
// Whatever parameters a file held, they are kept here as S, so the chart
// side has one thing to renormalise (through impedance, see measuredload.h).
//
// Compact by design: 8 bytes per frequency and 16 per complex value, with
// the matrices of all frequencies in one vector.
#pragma once

#include "rf/complex.h"

#include <cstddef>
#include <vector>

namespace formats {

struct Network
{
    int ports = 1;
    // Hz, strictly increasing.
    std::vector<double> frequencies;
    // ports * ports values per frequency, row by row: S11 S12 S21 S22 for two
    // ports, so entry (row, col) of frequency k is at k * ports² + row * ports + col.
    std::vector<rf::Complex> s;
    // Ohms, one per port, each finite and above zero.
    std::vector<double> references;

    std::size_t size() const { return frequencies.size(); }
    std::size_t matrixSize() const { return std::size_t(ports) * std::size_t(ports); }
    // Port numbers count from 0: sAt(k, 0, 0) is S11, sAt(k, 1, 1) is S22.
    rf::Complex sAt(std::size_t k, int row, int col) const
    {
        return s[k * matrixSize() + std::size_t(row) * std::size_t(ports) + std::size_t(col)];
    }
    // What the vectors hold in memory, their spare capacity included.
    std::size_t bytesUsed() const
    {
        return frequencies.capacity() * sizeof(double) + s.capacity() * sizeof(rf::Complex) +
               references.capacity() * sizeof(double);
    }

    friend bool operator==(const Network &, const Network &) = default;
};

} // namespace formats
