// The L-networks: with the load R + jX and the target R0 = 1 / G0, a series
// element first must bring the load onto the circle whose admittance has
// the real part G0: R / (R² + x²) = G0 gives x = ±√(R (R0 - R)), which exists
// for R ≤ R0, and the shunt element then cancels the susceptance x / (R R0)
// left. A shunt element first is the same in the admittance: with the load
// G + jB, b = ±√(G (G0 - G)) for G ≤ G0, then the series element cancels
// the reactance b / (G G0).
//
// The lines: along a line of R0, Γ against R0 turns by -4π times the length
// in wavelengths at constant |Γ| = ρ. It meets the r = 1 circle where
// Re Γ = ρ² and the g = 1 circle where Re Γ = -ρ², each twice; the shortest
// line to each of the four points is followed by the element cancelling
// what is left of the reactance or susceptance there.
#include "network/match.h"

#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <cmath>

namespace network {

namespace {

constexpr double kTwoPi = 2.0 * rf::kPhasePi;

struct Context
{
    const MatchRequest &request;
    double r0;
    double omega;
};

// A series reactance as the inductor or capacitor that has it, or nothing
// where it is negligible.
std::optional<MatchElement> seriesPart(const Context &c, double x)
{
    if (!(std::fabs(x) > kNegligible * c.r0))
        return std::nullopt;
    const Element e =
        x > 0.0 ? Element::seriesL(x / c.omega) : Element::seriesC(-1.0 / (c.omega * x));
    return MatchElement{e, e, x};
}

std::optional<MatchElement> shuntPart(const Context &c, double b)
{
    if (!(std::fabs(b) * c.r0 > kNegligible))
        return std::nullopt;
    const Element e =
        b > 0.0 ? Element::parallelC(b / c.omega) : Element::parallelL(-1.0 / (c.omega * b));
    return MatchElement{e, e, b};
}

void add(std::vector<MatchSolution> &out, Topology topology,
         std::initializer_list<std::optional<MatchElement>> parts)
{
    MatchSolution s;
    s.topology = topology;
    for (const std::optional<MatchElement> &p : parts)
        if (p)
            s.elements.push_back(*p);
    if (!s.elements.empty())
        out.push_back(std::move(s));
}

void lNetworks(const Context &c, std::vector<MatchSolution> &out)
{
    const double r = c.request.load.re;
    const double x = c.request.load.im;
    const double g0 = 1.0 / c.r0;
    for (const double sign : {1.0, -1.0}) {
        if (r <= c.r0) {
            const double x1 = sign * std::sqrt(r * (c.r0 - r));
            add(out, Topology::SeriesShunt, {seriesPart(c, x1 - x), shuntPart(c, x1 / (r * c.r0))});
        }
    }
    const rf::Complex y = rf::cInv(c.request.load);
    for (const double sign : {1.0, -1.0}) {
        if (y.re <= g0) {
            const double b1 = sign * std::sqrt(y.re * (g0 - y.re));
            add(out, Topology::ShuntSeries,
                {shuntPart(c, b1 - y.im), seriesPart(c, b1 / (y.re * g0))});
        }
    }
}

void lineSections(const Context &c, rf::Complex gamma, std::vector<MatchSolution> &out)
{
    const double rho = rf::cAbs(gamma);
    const double phi = std::atan2(gamma.im, gamma.re);
    const double f = c.request.frequencyHz;
    const double wavelength = rf::wavelengthOf(f);
    for (const Topology topology : {Topology::LineSeries, Topology::LineShunt}) {
        const double u = topology == Topology::LineSeries ? rho * rho : -rho * rho;
        for (const double sign : {1.0, -1.0}) {
            const double v = sign * rho * std::sqrt(std::max(0.0, 1.0 - rho * rho));
            // The turn from the load's Γ to the target point, clockwise.
            double turn = std::fmod(phi - std::atan2(v, u), kTwoPi);
            if (turn < 0.0)
                turn += kTwoPi;
            if ((kTwoPi - turn) * rho <= kNegligible)
                turn = 0.0;
            const double metres = turn / (2.0 * kTwoPi) * wavelength;
            std::optional<MatchElement> line;
            if (turn * rho > kNegligible) {
                const Element e = Element::line({c.r0, 0.0}, metres);
                line = MatchElement{e, e, 0.0};
            }
            // The reactance left where the line ends, as the program's own
            // line formula puts it there.
            const rf::Complex z = line ? rf::lineInputImpedance(c.request.load, {c.r0, 0.0}, metres,
                                                                f, c.request.piValue)
                                       : c.request.load;
            if (topology == Topology::LineSeries)
                add(out, topology, {line, seriesPart(c, -z.im)});
            else
                add(out, topology, {line, shuntPart(c, -rf::cInv(z).im)});
        }
    }
}

bool sameElement(const Element &a, const Element &b)
{
    const auto near = [](double p, double q) {
        return std::fabs(p - q) <= 1e-9 * std::max(std::fabs(p), std::fabs(q));
    };
    return a.kind == b.kind && near(a.value, b.value) && a.complexValue == b.complexValue;
}

bool sameNetwork(const MatchSolution &a, const MatchSolution &b)
{
    if (a.elements.size() != b.elements.size())
        return false;
    for (std::size_t k = 0; k < a.elements.size(); ++k)
        if (!sameElement(a.elements[k].exact, b.elements[k].exact))
            return false;
    return true;
}

Element rounded(const Element &e, ESeries series)
{
    Element r = e;
    if (e.kind != ElementKind::Line)
        r.value = roundToSeries(e.value, series);
    return r;
}

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

} // namespace

MatchResult solveMatch(const MatchRequest &request)
{
    MatchResult result;
    const double r0 = request.zo.re;
    result.targetOhms = r0;
    result.zoIsComplex = request.zo.im != 0.0;
    const double f = request.frequencyHz;
    if (!(r0 > 0.0) || !finite(request.zo) || !finite(request.load) || !(f > 0.0) ||
        !std::isfinite(f) || !(request.load.re > 0.0))
        return result; // no passive network
    const rf::Complex target{r0, 0.0};
    const rf::Complex gamma =
        rf::cDiv(rf::cSub(request.load, target), rf::cAdd(request.load, target));
    result.loadGammaMagnitude = rf::cAbs(gamma);
    if (result.loadGammaMagnitude < kMatchedGamma) {
        result.status = MatchStatus::AlreadyMatched;
        return result;
    }
    result.status = MatchStatus::Solved;

    const Context context{request, r0, 2.0 * request.piValue * f};
    std::vector<MatchSolution> found;
    lNetworks(context, found);
    lineSections(context, gamma, found);
    for (MatchSolution &s : found) {
        bool repeated = false;
        for (const MatchSolution &kept : result.solutions)
            repeated = repeated || sameNetwork(s, kept);
        if (repeated)
            continue;
        for (MatchElement &e : s.elements)
            e.rounded = rounded(e.exact, request.series);
        s.reached = evaluateAt(matchNetwork(request, s, true), target, f);
        result.solutions.push_back(std::move(s));
    }
    return result;
}

Network matchNetwork(const MatchRequest &request, const MatchSolution &solution, bool rounded)
{
    Network n;
    n.load = Load::impedance(request.load);
    n.piValue = request.piValue;
    for (const MatchElement &e : solution.elements)
        n.elements.push_back(rounded ? e.rounded : e.exact);
    return n;
}

} // namespace network
