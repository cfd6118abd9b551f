// Two frequencies at a time: the evaluator's state and element steps in the
// compiler's generic vectors of the SSE registers every x86-64 processor has,
// lane by lane the same operations as one at a time. Only the evaluator
// includes this.
#pragma once

#include <cstring>

namespace network::lanes {

using Lanes = double __attribute__((vector_size(16)));
inline constexpr int kWidth = 2;

// An immittance beyond this is an open (series) or a short (parallel): the
// rest of the chain cannot tell it from infinity in 64-bit floats.
inline constexpr double kHuge = 1e150;

inline Lanes splat(double x)
{
    return Lanes{x, x};
}

inline Lanes load(const double *p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(double *p, Lanes v)
{
    std::memcpy(p, &v, sizeof v);
}

inline Lanes absOf(Lanes x)
{
    return x < 0.0 ? -x : x;
}

inline Lanes larger(Lanes a, Lanes b)
{
    return a > b ? a : b;
}

// Voltage and current at the input of the chain so far: Z = V / I.
struct State
{
    Lanes vr, vi, ir, ii;
};

inline Lanes largestPart(const State &s)
{
    return larger(larger(absOf(s.vr), absOf(s.vi)), larger(absOf(s.ir), absOf(s.ii)));
}

// V := V + (zr + j zi) I
inline State series(const State &s, Lanes zr, Lanes zi)
{
    return {s.vr + zr * s.ir - zi * s.ii, s.vi + zr * s.ii + zi * s.ir, s.ir, s.ii};
}

// I := I + (yr + j yi) V
inline State parallel(const State &s, Lanes yr, Lanes yi)
{
    return {s.vr, s.vi, s.ir + yr * s.vr - yi * s.vi, s.ii + yr * s.vi + yi * s.vr};
}

// The same where some lane's immittance may be huge: that lane becomes the
// open circuit (V, I) = (1, 0), or the short (0, 1).
inline State seriesOrOpen(const State &s, Lanes zr, Lanes zi)
{
    const auto open = larger(absOf(zr), absOf(zi)) > kHuge;
    const State added = series(s, open ? splat(0.0) : zr, open ? splat(0.0) : zi);
    return {open ? splat(1.0) : added.vr, open ? splat(0.0) : added.vi,
            open ? splat(0.0) : added.ir, open ? splat(0.0) : added.ii};
}

inline State parallelOrShort(const State &s, Lanes yr, Lanes yi)
{
    const auto shorted = larger(absOf(yr), absOf(yi)) > kHuge;
    const State added = parallel(s, shorted ? splat(0.0) : yr, shorted ? splat(0.0) : yi);
    return {shorted ? splat(0.0) : added.vr, shorted ? splat(0.0) : added.vi,
            shorted ? splat(1.0) : added.ir, shorted ? splat(0.0) : added.ii};
}

// Through a line of impedance z0 = 1 / y0 and electrical length θ:
// V := cos θ V + j sin θ Z0 I, I := cos θ I + j sin θ Y0 V.
inline State line(const State &s, Lanes c, Lanes sn, double z0r, double z0i, double y0r, double y0i)
{
    const Lanes zir = z0r * s.ir - z0i * s.ii, zii = z0r * s.ii + z0i * s.ir;
    const Lanes yvr = y0r * s.vr - y0i * s.vi, yvi = y0r * s.vi + y0i * s.vr;
    return {c * s.vr - sn * zii, c * s.vi + sn * zir, c * s.ir - sn * yvi, c * s.ii + sn * yvr};
}

// (V, I) divided by its largest part.
inline State normalised(const State &s)
{
    const Lanes inv = 1.0 / largestPart(s);
    return {s.vr * inv, s.vi * inv, s.ir * inv, s.ii * inv};
}

} // namespace network::lanes
