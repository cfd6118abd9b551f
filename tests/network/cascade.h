// An independent calculation of a chain of elements for the tests: each
// element's ABCD matrix in std::complex, with the true pi and the speed of
// light, multiplied into one matrix, and the input impedance from it.
#pragma once

#include "network/element.h"

#include <complex>
#include <numbers>
#include <vector>

namespace cascade {

using C = std::complex<double>;

struct Abcd
{
    C a{1.0}, b{0.0}, c{0.0}, d{1.0};
};

inline Abcd operator*(const Abcd &p, const Abcd &q)
{
    return {p.a * q.a + p.b * q.c, p.a * q.b + p.b * q.d, p.c * q.a + p.d * q.c,
            p.c * q.b + p.d * q.d};
}

inline Abcd series(C z)
{
    return {1.0, z, 0.0, 1.0};
}

inline Abcd shunt(C y)
{
    return {1.0, 0.0, y, 1.0};
}

inline C toC(rf::Complex z)
{
    return {z.re, z.im};
}

inline Abcd of(const network::Element &e, double hz)
{
    using network::ElementKind;
    const C j(0.0, 1.0);
    const double w = 2.0 * std::numbers::pi * hz;
    const auto inductor = [&](double henries) { return j * w * henries; };
    const auto capacitor = [&](double farads) { return 1.0 / (j * w * farads); };
    // A reactance or susceptance typed at its design frequency, as the part.
    const double w0 = 2.0 * std::numbers::pi * e.designHz;
    switch (e.kind) {
    case ElementKind::SeriesR:
        return series(e.value);
    case ElementKind::SeriesL:
        return series(inductor(e.value));
    case ElementKind::SeriesC:
        return series(capacitor(e.value));
    case ElementKind::SeriesX:
        return series(e.value > 0 ? inductor(e.value / w0) : capacitor(-1.0 / (w0 * e.value)));
    case ElementKind::SeriesY:
        return series(1.0 / toC(e.complexValue));
    case ElementKind::ParallelR:
        return shunt(1.0 / e.value);
    case ElementKind::ParallelL:
        return shunt(1.0 / inductor(e.value));
    case ElementKind::ParallelC:
        return shunt(1.0 / capacitor(e.value));
    case ElementKind::ParallelB:
        return shunt(e.value > 0 ? 1.0 / capacitor(e.value / w0)
                                 : 1.0 / inductor(-1.0 / (w0 * e.value)));
    case ElementKind::ParallelZ:
        return shunt(1.0 / toC(e.complexValue));
    case ElementKind::Line: {
        const double theta = w / 299792458.0 * e.value;
        const C z0 = toC(e.complexValue);
        return {std::cos(theta), j * z0 * std::sin(theta), j * std::sin(theta) / z0,
                std::cos(theta)};
    }
    }
    return {};
}

// The chain runs from the load outwards, so the element at the input is
// the leftmost factor.
inline C inputImpedance(const std::vector<network::Element> &chain, C load, double hz)
{
    Abcd m;
    for (const network::Element &e : chain)
        m = of(e, hz) * m;
    return (m.a * load + m.b) / (m.c * load + m.d);
}

inline C gammaOf(C z, C zo)
{
    return (z - zo) / (z + zo);
}

} // namespace cascade
