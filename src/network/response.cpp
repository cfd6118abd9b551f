// The evaluator carries, for each frequency, the voltage and current (V, I)
// at the input of the chain built so far, starting at the load. A series
// element of impedance Zs makes V := V + Zs I, a parallel one of admittance
// Yp makes I := I + Yp V, and a line section of electrical length θ turns
// the pair by its ABCD matrix (cos θ, j Z0 sin θ; j sin θ / Z0, cos θ). So an
// element is computed in the impedance or the admittance it adds, an open
// circuit is simply I = 0 and a short V = 0, and no step divides.
//
// Frequencies go in blocks small enough to stay in the first-level cache,
// each element stepping through a block two frequencies at a time.
#include "network/response.h"

#include "network/lanes.h"
#include "network/linephase.h"
#include "rf/conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace network {

namespace {

using lanes::Lanes;
using lanes::State;

constexpr std::size_t kBlock = 256;
constexpr std::size_t kWidth = lanes::kWidth;
// The program's guarded division: a divisor of magnitude 1e-30 or less.
constexpr double kTinySquare = 1e-60;

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// (V, I) starts each block with its largest part 1; a step can grow or
// shrink it by at most 1 + 2 |immittance| (every step has determinant 1),
// so it is divided back to 1 only when the bits left would run out.
constexpr double kRoomBits = 990.0;

struct Block
{
    std::size_t padded = 0; // frequencies in use, rounded up to whole lanes
    alignas(16) double f[kBlock];
    alignas(16) double invf[kBlock]; // infinite at 0 Hz: open or short there
    alignas(16) double vr[kBlock], vi[kBlock], ir[kBlock], ii[kBlock];
    alignas(16) double cosT[kBlock], sinT[kBlock];
    bool ok[kBlock];
    double fMax = 0.0;
    double fMinAbove0 = 0.0; // infinite when every frequency is 0 Hz
    bool has0Hz = false;
    double roomBits = 0.0;

    State state(std::size_t k) const
    {
        return {lanes::load(vr + k), lanes::load(vi + k), lanes::load(ir + k), lanes::load(ii + k)};
    }
    void put(std::size_t k, const State &s)
    {
        lanes::store(vr + k, s.vr);
        lanes::store(vi + k, s.vi);
        lanes::store(ir + k, s.ir);
        lanes::store(ii + k, s.ii);
    }
};

// Each step of `step(state, k)` over the block, a lane's width at a time.
template <typename Step> void forLanes(Block &b, Step step)
{
    for (std::size_t k = 0; k < b.padded; k += kWidth)
        b.put(k, step(b.state(k), k));
}

void normalise(Block &b)
{
    forLanes(b, [](const State &s, std::size_t) { return lanes::normalised(s); });
    b.roomBits = kRoomBits;
}

// Room for a step whose immittance reaches `largest` in magnitude.
void makeRoom(Block &b, double largest)
{
    const double bits = std::log2(1.0 + 2.0 * std::min(largest, lanes::kHuge));
    if (bits > b.roomBits)
        normalise(b);
    b.roomBits -= bits;
}

template <bool Parallel> void setAll(Block &b)
{
    forLanes(b, [](const State &, std::size_t) {
        const Lanes zero = lanes::splat(0.0), one = lanes::splat(1.0);
        return Parallel ? State{zero, zero, one, zero} : State{one, zero, zero, zero};
    });
}

template <bool Parallel> State add(const State &s, Lanes re, Lanes im)
{
    return Parallel ? lanes::parallel(s, re, im) : lanes::series(s, re, im);
}

template <bool Parallel> State addOrReset(const State &s, Lanes re, Lanes im)
{
    return Parallel ? lanes::parallelOrShort(s, re, im) : lanes::seriesOrOpen(s, re, im);
}

// A reactance (series) or susceptance (parallel) that is `scale` times the
// frequency (an inductor's reactance, a capacitor's susceptance) or times
// 1 / f (a capacitor's reactance, an inductor's susceptance). Only where it
// can reach the huge in the block, at 0 Hz or beyond kHuge, does each lane
// check for it.
template <bool Parallel, bool Falling> void addReactive(Block &b, double scale)
{
    const double *hz = Falling ? b.invf : b.f;
    const double largest = std::fabs(scale) * (Falling ? 1.0 / b.fMinAbove0 : b.fMax);
    makeRoom(b, largest);
    if (largest > lanes::kHuge || (Falling && b.has0Hz)) {
        forLanes(b, [&](const State &s, std::size_t k) {
            return addOrReset<Parallel>(s, lanes::splat(0.0), scale * lanes::load(hz + k));
        });
        return;
    }
    forLanes(b, [&](const State &s, std::size_t k) {
        return add<Parallel>(s, lanes::splat(0.0), scale * lanes::load(hz + k));
    });
}

template <bool Parallel> void addConstant(Block &b, rf::Complex z)
{
    const double largest = std::max(std::fabs(z.re), std::fabs(z.im));
    if (!(largest <= lanes::kHuge))
        return setAll<Parallel>(b);
    makeRoom(b, largest);
    forLanes(b, [&](const State &s, std::size_t) {
        return add<Parallel>(s, lanes::splat(z.re), lanes::splat(z.im));
    });
}

// A value typed at its design frequency: an inductor's reactance or a
// capacitor's susceptance above 0, the other part's below.
template <bool Parallel> void addTyped(Block &b, double value, double designHz)
{
    if (value > 0.0)
        addReactive<Parallel, false>(b, value / designHz);
    else if (value < 0.0)
        addReactive<Parallel, true>(b, value * designHz);
}

void addLine(Block &b, const Element &e)
{
    const rf::Complex z0 = e.complexValue;
    // A line of 0 ohms shorts its input at every length.
    if (z0.re == 0.0 && z0.im == 0.0)
        return setAll<true>(b);
    const rf::Complex y0 = rf::cInv(z0);
    makeRoom(b, std::max(rf::cAbs(z0), rf::cAbs(y0)));
    // θ = phaseConstant(f, 1) l, with the phase constant's own pi and c.
    cosSinOf(b.f, 2.0 * rf::kPhasePi / rf::kSpeedOfLight * e.value, b.cosT, b.sinT, b.padded);
    forLanes(b, [&](const State &s, std::size_t k) {
        return lanes::line(s, lanes::load(b.cosT + k), lanes::load(b.sinT + k), z0.re, z0.im, y0.re,
                           y0.im);
    });
}

void addElement(Block &b, const Element &e, double pi)
{
    const double twoPi = 2.0 * pi;
    switch (e.kind) {
    case ElementKind::SeriesR:
        return addConstant<false>(b, {e.value, 0.0});
    case ElementKind::SeriesY:
        return addConstant<false>(b, rf::cInv(e.complexValue));
    case ElementKind::ParallelR:
        return addConstant<true>(b, {1.0 / e.value, 0.0});
    case ElementKind::ParallelZ:
        return addConstant<true>(b, rf::cInv(e.complexValue));
    case ElementKind::SeriesL:
        return addReactive<false, false>(b, twoPi * e.value);
    case ElementKind::SeriesC:
        return addReactive<false, true>(b, -1.0 / (twoPi * e.value));
    case ElementKind::ParallelC:
        return addReactive<true, false>(b, twoPi * e.value);
    case ElementKind::ParallelL:
        return addReactive<true, true>(b, -1.0 / (twoPi * e.value));
    case ElementKind::SeriesX:
        return addTyped<false>(b, e.value, e.designHz);
    case ElementKind::ParallelB:
        return addTyped<true>(b, e.value, e.designHz);
    case ElementKind::Line:
        return addLine(b, e);
    }
}

// The load at each frequency. A sample without a value, and the padding
// after the last frequency, still run through the chain, with numbers that
// keep every step finite.
void loadBlock(Block &b, const Load &load, std::span<const double> hz)
{
    b.padded = (hz.size() + kWidth - 1) / kWidth * kWidth;
    b.fMax = 0.0;
    b.fMinAbove0 = std::numeric_limits<double>::infinity();
    b.has0Hz = false;
    const std::optional<VoltageCurrent> fixed =
        load.isFixed() ? load.at(0.0) : std::optional<VoltageCurrent>();
    for (std::size_t k = 0; k < b.padded; ++k) {
        const double f = k < hz.size() ? hz[k] : 0.0;
        const bool usable = k < hz.size() && f >= 0.0 && std::isfinite(f);
        const std::optional<VoltageCurrent> vc = !usable          ? std::nullopt
                                                 : load.isFixed() ? fixed
                                                                  : load.at(f);
        b.ok[k] = vc.has_value();
        const VoltageCurrent use = vc ? *vc : VoltageCurrent{{1.0, 0.0}, {1.0, 0.0}};
        b.f[k] = usable ? f : 0.0;
        b.invf[k] = 1.0 / b.f[k];
        b.fMax = std::max(b.fMax, b.f[k]);
        if (b.f[k] > 0.0)
            b.fMinAbove0 = std::min(b.fMinAbove0, b.f[k]);
        else
            b.has0Hz = true;
        b.vr[k] = use.v.re;
        b.vi[k] = use.v.im;
        b.ir[k] = use.i.re;
        b.ii[k] = use.i.im;
    }
    normalise(b);
}

// The outputs, in the program's own terms: an open circuit's impedance is
// 1e30 + j0, a total reflection's SWR 1e30.
void outputs(Block &b, rf::Complex zo, Sample *out, std::size_t count)
{
    alignas(16) double zr[kBlock], zi[kBlock], gr[kBlock], gi[kBlock], g2[kBlock], good[kBlock];
    for (std::size_t k = 0; k < b.padded; k += kWidth) {
        const State s = b.state(k);
        const Lanes m = lanes::largestPart(s);
        const Lanes inv = 1.0 / m;
        const Lanes vr = s.vr * inv, vi = s.vi * inv, ir = s.ir * inv, ii = s.ii * inv;
        const Lanes d = ir * ir + ii * ii;
        const auto open = d <= kTinySquare;
        const Lanes invd = 1.0 / (open ? lanes::splat(1.0) : d);
        lanes::store(zr + k, open ? lanes::splat(1e30) : (vr * ir + vi * ii) * invd);
        lanes::store(zi + k, open ? lanes::splat(0.0) : (vi * ir - vr * ii) * invd);
        // Γ = (V - Zo I) / (V + Zo I); no value where V + Zo I vanishes (Z = -Zo).
        const Lanes zor = zo.re * ir - zo.im * ii, zoi = zo.re * ii + zo.im * ir;
        const Lanes nr = vr - zor, ni = vi - zoi, dr = vr + zor, di = vi + zoi;
        const Lanes dd = dr * dr + di * di;
        const auto reflects = dd > kTinySquare;
        const Lanes invdd = 1.0 / (reflects ? dd : lanes::splat(1.0));
        const Lanes gre = (nr * dr + ni * di) * invdd, gim = (ni * dr - nr * di) * invdd;
        lanes::store(gr + k, gre);
        lanes::store(gi + k, gim);
        const Lanes gg = gre * gre + gim * gim;
        lanes::store(g2 + k, gg);
        // A part that is not a number makes Γ one, which fails its test.
        const auto fine = reflects & (m > 0.0) & (gg <= 1e300);
        lanes::store(good + k, fine ? lanes::splat(1.0) : lanes::splat(0.0));
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!b.ok[k] || good[k] == 0.0) {
            out[k] = Sample{};
            continue;
        }
        Sample &s = out[k];
        s.valid = true;
        s.impedance = {zr[k], zi[k]};
        s.gamma = {gr[k], gi[k]};
        const double mag = std::sqrt(g2[k]);
        s.swr = 1.0 - mag <= 1e-30 ? 1e30 : (1.0 + mag) / (1.0 - mag);
        s.impedanceMagnitude = std::sqrt(zr[k] * zr[k] + zi[k] * zi[k]);
        // -20 log10 |Γ|, |Γ| at least 1e-30
        s.returnLossDb = -10.0 * std::log10(std::max(g2[k], kTinySquare));
    }
}

bool usable(const Network &network, rf::Complex zo)
{
    return finite(zo) && std::isfinite(network.piValue) &&
           std::all_of(network.elements.begin(), network.elements.end(),
                       [](const Element &e) { return isUsable(e); });
}

} // namespace

void evaluate(const Network &network, rf::Complex zo, std::span<const double> frequenciesHz,
              std::span<Sample> out)
{
    const std::size_t n = std::min(frequenciesHz.size(), out.size());
    if (!usable(network, zo)) {
        std::fill(out.begin(), out.begin() + std::ptrdiff_t(n), Sample{});
        return;
    }
    Block block;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t count = std::min(kBlock, n - start);
        loadBlock(block, network.load, frequenciesHz.subspan(start, count));
        for (const Element &e : network.elements)
            addElement(block, e, network.piValue);
        outputs(block, zo, out.data() + start, count);
    }
}

std::vector<Sample> evaluate(const Network &network, rf::Complex zo,
                             std::span<const double> frequenciesHz)
{
    std::vector<Sample> out(frequenciesHz.size());
    evaluate(network, zo, frequenciesHz, out);
    return out;
}

Sample evaluateAt(const Network &network, rf::Complex zo, double hz)
{
    Sample s;
    evaluate(network, zo, std::span<const double>(&hz, 1), std::span<Sample>(&s, 1));
    return s;
}

std::vector<double> linearFrequencies(double startHz, double stopHz, int count)
{
    std::vector<double> f(std::size_t(std::max(count, 0)));
    const double step = count > 1 ? (stopHz - startHz) / (count - 1) : 0.0;
    for (std::size_t k = 0; k < f.size(); ++k)
        f[k] = startHz + step * double(k);
    if (count > 1)
        f.back() = stopHz;
    return f;
}

} // namespace network
