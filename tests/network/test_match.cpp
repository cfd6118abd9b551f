// The match solver against the textbook's closed forms for L-networks and
// single stubs, worked out here on their own, and its networks against the
// independent cascade.
#include "network/match.h"

#include "cascade.h"
#include "network/rotationsteps.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/lineimpedance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

using cascade::C;
using network::ElementKind;
using network::MatchResult;
using network::MatchSolution;
using network::MatchStatus;
using network::Topology;

constexpr double kPi = 3.14159265354; // the program's piValue
constexpr double kF = 500e6;

network::MatchRequest request(rf::Complex load, double r0, network::ESeries series = {})
{
    return {load, {r0, 0}, kF, kPi, series};
}

std::vector<const MatchSolution *> ofTopology(const MatchResult &r, Topology t)
{
    std::vector<const MatchSolution *> out;
    for (const MatchSolution &s : r.solutions)
        if (s.topology == t)
            out.push_back(&s);
    return out;
}

// |Γ| against r0 of a solution's network at kF, by the cascade.
double reachedGamma(const network::MatchRequest &q, const MatchSolution &s, bool rounded)
{
    const network::Network n = network::matchNetwork(q, s, rounded);
    const C z = cascade::inputImpedance(n.elements, cascade::toC(q.load), kF);
    return std::abs(cascade::gammaOf(z, q.zo.re));
}

void expectNear(double got, double want, const char *what)
{
    EXPECT_NEAR(got, want, 1e-9 * std::fabs(want)) << what;
}

// The textbook's example: 200 - j100 ohm to 100 ohm at 500 MHz, where only a
// shunt element at the load will do.
TEST(MatchSolver, TheTextbookExample)
{
    const network::MatchRequest q = request({200, -100}, 100);
    const MatchResult r = network::solveMatch(q);
    ASSERT_EQ(r.status, MatchStatus::Solved);
    EXPECT_TRUE(ofTopology(r, Topology::SeriesShunt).empty());
    const auto l = ofTopology(r, Topology::ShuntSeries);
    ASSERT_EQ(l.size(), 2u);
    const auto near5 = [](double got, double want) { EXPECT_NEAR(got, want, 5e-5 * want); };
    EXPECT_EQ(l[0]->elements[0].exact.kind, ElementKind::ParallelC);
    near5(l[0]->elements[0].exact.value, 0.92277e-12);
    EXPECT_EQ(l[0]->elements[1].exact.kind, ElementKind::SeriesL);
    near5(l[0]->elements[1].exact.value, 38.985e-9);
    EXPECT_EQ(l[1]->elements[0].exact.kind, ElementKind::ParallelL);
    near5(l[1]->elements[0].exact.value, 46.139e-9);
    EXPECT_EQ(l[1]->elements[1].exact.kind, ElementKind::SeriesC);
    near5(l[1]->elements[1].exact.value, 2.5990e-12);
    EXPECT_FALSE(r.zoIsComplex);
    EXPECT_EQ(r.targetOhms, 100);
}

// Both L topologies against the closed forms: a shunt B at the load then a
// series X, B = (XL ± √(RL / Z0) √(RL² + XL² - Z0 RL)) / (RL² + XL²),
// X = 1 / B + XL Z0 / RL - Z0 / (B RL); a series X at the load then a shunt
// B, X = ±√(RL (Z0 - RL)) - XL, B = ±√((Z0 - RL) / RL) / Z0.
TEST(MatchSolver, LNetworksAgreeWithTheClosedForms)
{
    const struct
    {
        const char *name;
        rf::Complex load;
        double z0;
        int seriesShunt, shuntSeries; // how many of each
    } rows[] = {
        {"inside r = 1", {200, -100}, 100, 0, 2},
        {"inside r = 1, inductive", {75, 300}, 50, 0, 2},
        {"inside g = 1", {10, 5}, 50, 2, 0},
        {"inside g = 1, capacitive", {2, -8}, 50, 2, 0},
        {"outside both circles", {30, 60}, 50, 2, 2},
        {"outside both, capacitive", {20, -45}, 50, 2, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const MatchResult r = network::solveMatch(request(row.load, row.z0));
        ASSERT_EQ(r.status, MatchStatus::Solved);
        const double rl = row.load.re, xl = row.load.im, z0 = row.z0;
        const double m2 = rl * rl + xl * xl;
        // Each solution is one of the two roots; which, its first element says.
        const auto root = [](double got, double plus, double minus) {
            return std::fabs(got - plus) < std::fabs(got - minus) ? 1.0 : -1.0;
        };
        const auto shunt = ofTopology(r, Topology::ShuntSeries);
        ASSERT_EQ(int(shunt.size()), row.shuntSeries);
        for (const MatchSolution *s : shunt) {
            const auto bOf = [&](double sign) {
                return (xl + sign * std::sqrt(rl / z0) * std::sqrt(m2 - z0 * rl)) / m2;
            };
            ASSERT_EQ(s->elements.size(), 2u);
            const double b = bOf(root(s->elements[0].immittance, bOf(1), bOf(-1)));
            expectNear(s->elements[0].immittance, b, "shunt B");
            expectNear(s->elements[1].immittance, 1 / b + xl * z0 / rl - z0 / (b * rl), "series X");
        }
        const auto series = ofTopology(r, Topology::SeriesShunt);
        ASSERT_EQ(int(series.size()), row.seriesShunt);
        for (const MatchSolution *s : series) {
            const auto xOf = [&](double sign) { return sign * std::sqrt(rl * (z0 - rl)) - xl; };
            ASSERT_EQ(s->elements.size(), 2u);
            const double sign = root(s->elements[0].immittance, xOf(1), xOf(-1));
            expectNear(s->elements[0].immittance, xOf(sign), "series X");
            expectNear(s->elements[1].immittance, sign * std::sqrt((z0 - rl) / rl) / z0, "shunt B");
        }
        // L or C as the sign says, of the value that has that immittance.
        const double w = 2 * std::numbers::pi * kF;
        for (const MatchSolution &s : r.solutions) {
            for (const network::MatchElement &e : s.elements) {
                const double v = e.immittance;
                switch (e.exact.kind) {
                case ElementKind::SeriesL:   // X = ωL
                case ElementKind::ParallelC: // B = ωC
                    expectNear(e.exact.value, v / w, "L or C");
                    break;
                case ElementKind::SeriesC:   // X = -1 / ωC
                case ElementKind::ParallelL: // B = -1 / ωL
                    expectNear(e.exact.value, -1 / (w * v), "C or L");
                    break;
                default:
                    EXPECT_EQ(e.exact.kind, ElementKind::Line);
                }
            }
        }
    }
}

// The single stubs: the textbook's t = tan βd where the line reaches the
// g = 1 circle, t = (XL ± √(RL ((Z0 - RL)² + XL²) / Z0)) / (RL - Z0), and in the
// admittance the same for the r = 1 circle; d = atan(t) / 2π wavelengths,
// plus a half wave for t < 0. The element then cancels what is left there.
TEST(MatchSolver, LineSectionsAgreeWithTheStubFormulas)
{
    const rf::Complex loads[] = {{200, -100}, {10, 5}, {30, 60}, {20, -45}, {75, 300}};
    const double z0 = 50;
    const double lambda = rf::wavelengthOf(kF);
    for (const rf::Complex load : loads) {
        SCOPED_TRACE(load.re);
        const MatchResult r = network::solveMatch(request(load, z0));
        const C zl = cascade::toC(load);
        const C yl = 1.0 / zl;
        for (const Topology t : {Topology::LineShunt, Topology::LineSeries}) {
            const bool shunt = t == Topology::LineShunt;
            // Shunt: impedance form; series: the same in the admittance.
            const double a = shunt ? zl.real() : yl.real(), b = shunt ? zl.imag() : yl.imag();
            const double ref = shunt ? z0 : 1 / z0;
            std::vector<double> lengths, elements;
            for (const double sign : {1.0, -1.0}) {
                const double tn =
                    (b + sign * std::sqrt(a * ((ref - a) * (ref - a) + b * b) / ref)) / (a - ref);
                const double d = (tn >= 0 ? std::atan(tn) : std::numbers::pi + std::atan(tn)) /
                                 (2 * std::numbers::pi);
                const double theta = 2 * std::numbers::pi * d;
                const C j(0, 1);
                const C zin =
                    z0 * (zl + j * z0 * std::tan(theta)) / (z0 + j * zl * std::tan(theta));
                const C there = shunt ? 1.0 / zin : zin;
                EXPECT_NEAR(there.real(), shunt ? 1 / z0 : z0, 1e-9 * std::abs(there));
                lengths.push_back(d * lambda);
                elements.push_back(-there.imag());
            }
            const auto found = ofTopology(r, t);
            ASSERT_EQ(found.size(), 2u);
            for (const MatchSolution *s : found) {
                ASSERT_EQ(s->elements.size(), 2u);
                EXPECT_EQ(s->elements[0].exact.complexValue, (rf::Complex{z0, 0}));
                const double metres = s->elements[0].exact.value;
                const std::size_t k =
                    std::fabs(metres - lengths[0]) < std::fabs(metres - lengths[1]) ? 0 : 1;
                expectNear(metres, lengths[k], "line length");
                expectNear(s->elements[1].immittance, elements[k], "reactance after the line");
            }
        }
    }
}

TEST(MatchSolver, ExactNetworksReachTheTargetAndRoundedOnesWhatTheyReport)
{
    const rf::Complex loads[] = {{200, -100}, {12.5, -20}, {30, 60}, {10, 5}, {80, -200}};
    for (const network::ESeries series :
         {network::ESeries::None, network::ESeries::E12, network::ESeries::E96}) {
        for (const rf::Complex load : loads) {
            const network::MatchRequest q = request(load, 50, series);
            const MatchResult r = network::solveMatch(q);
            ASSERT_EQ(r.status, MatchStatus::Solved);
            // Both L topologies exist only outside the r = 1 and g = 1 circles.
            const bool outside = load.re < 50 && (1.0 / cascade::toC(load)).real() < 1.0 / 50;
            EXPECT_EQ(r.solutions.size(), outside ? 8u : 6u);
            for (const MatchSolution &s : r.solutions) {
                EXPECT_LT(reachedGamma(q, s, false), 1e-9);
                const double g = reachedGamma(q, s, true);
                ASSERT_TRUE(s.reached.valid);
                EXPECT_NEAR(rf::cAbs(s.reached.gamma), g, 1e-9);
                EXPECT_NEAR(s.reached.swr, (1 + g) / (1 - g), 1e-8);
                if (series == network::ESeries::None) {
                    EXPECT_LT(g, 1e-9);
                }
            }
        }
    }
}

// A solution applied as the program's rotations: the codes and texts of
// its elements, put through the element windows' own formulas.
TEST(MatchSolver, SolutionsApplyAsRotations)
{
    const network::MatchRequest q{{12.5, -20}, {50, 0}, 2.4e9, kPi, network::ESeries::E12};
    const MatchResult r = network::solveMatch(q);
    ASSERT_FALSE(r.solutions.empty());
    for (const MatchSolution &s : r.solutions) {
        rf::Complex z = q.load;
        for (const network::MatchElement &e : s.elements) {
            const std::optional<network::RotationEntry> entry =
                network::rotationEntry(e.rounded, q.frequencyHz);
            ASSERT_TRUE(entry);
            const double a = rf::parseEngineering(entry->textA);
            const double f = q.frequencyHz;
            const QString &code = entry->opCode;
            const rf::Complex y = rf::invertPair(z.re, z.im);
            if (code == u"SL"_s)
                z.im += rf::inductiveReactance(a, kPi, f);
            else if (code == u"SC"_s)
                z.im += rf::capacitiveReactance(a, kPi, f);
            else if (code == u"PC"_s)
                z = rf::invertPair(y.re, y.im + rf::inductiveReactance(a, kPi, f));
            else if (code == u"PL"_s)
                z = rf::invertPair(y.re, y.im + rf::capacitiveReactance(a, kPi, f));
            else if (code == u"LW"_s)
                z = rf::lineInputImpedance(
                    z, {a, 0}, rf::parseEngineering(entry->textB) * rf::wavelengthOf(f), f, kPi);
            else
                FAIL() << entry->opCode.toStdString();
        }
        // The rounded values are typed exactly; a line length to 9 digits.
        const rf::Complex reached = s.reached.impedance;
        EXPECT_LT(rf::cAbs(rf::cSub(z, reached)), 1e-7 * rf::cAbs(reached));
    }
}

TEST(MatchSolver, NoNetworkAlreadyMatchedAndJustOffTheCentre)
{
    const auto at = [](double gamma) {
        const C g = std::polar(gamma, 1.0);
        const C z = 50.0 * (1.0 + g) / (1.0 - g);
        return rf::Complex{z.real(), z.imag()};
    };
    const struct
    {
        const char *name;
        rf::Complex load;
        MatchStatus status;
    } rows[] = {
        {"negative resistance", {-10, 5}, MatchStatus::NoPassiveNetwork},
        {"purely reactive", {0, 30}, MatchStatus::NoPassiveNetwork},
        {"short circuit", {0, 0}, MatchStatus::NoPassiveNetwork},
        {"at the centre", {50, 0}, MatchStatus::AlreadyMatched},
        {"0.5e-9 off the centre", at(0.5e-9), MatchStatus::AlreadyMatched},
        {"2e-9 off the centre", at(2e-9), MatchStatus::Solved},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const network::MatchRequest q = request(row.load, 50);
        const MatchResult r = network::solveMatch(q);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.solutions.empty(), row.status != MatchStatus::Solved);
        for (const MatchSolution &s : r.solutions)
            EXPECT_LT(reachedGamma(q, s, false), 1e-9);
    }
}

// A load on the r = 1 circle needs only a series element, and a load on the
// g = 1 circle only a shunt one: listed once, not once per topology.
TEST(MatchSolver, LoadsOnTheCirclesNeedOneElement)
{
    const struct
    {
        rf::Complex load;
        ElementKind single;
        double immittance;
    } rows[] = {
        {{50, 40}, ElementKind::SeriesC, -40},
        {{40, -20}, ElementKind::ParallelL, -0.01}, // 1 / (40 - j20) = 0.02 + j0.01
    };
    for (const auto &row : rows) {
        const network::MatchRequest q = request(row.load, 50);
        const MatchResult r = network::solveMatch(q);
        int singles = 0;
        for (const MatchSolution &s : r.solutions) {
            EXPECT_LT(reachedGamma(q, s, false), 1e-9);
            if (s.elements.size() != 1)
                continue;
            ++singles;
            EXPECT_EQ(s.elements[0].exact.kind, row.single);
            EXPECT_NEAR(s.elements[0].immittance, row.immittance, 1e-9 * std::fabs(row.immittance));
        }
        EXPECT_EQ(singles, 1);
        const auto exact = [](const MatchSolution &s) {
            std::vector<network::Element> e;
            for (const network::MatchElement &m : s.elements)
                e.push_back(m.exact);
            return e;
        };
        for (std::size_t i = 0; i < r.solutions.size(); ++i)
            for (std::size_t k = i + 1; k < r.solutions.size(); ++k)
                EXPECT_NE(exact(r.solutions[i]), exact(r.solutions[k])) << i << " " << k;
    }
}

TEST(MatchSolver, ComplexZoMatchesToItsRealPart)
{
    const network::MatchRequest q{{200, -100}, {100, -20}, kF, kPi, network::ESeries::None};
    const MatchResult r = network::solveMatch(q);
    EXPECT_TRUE(r.zoIsComplex);
    EXPECT_EQ(r.targetOhms, 100);
    ASSERT_EQ(r.status, MatchStatus::Solved);
    for (const MatchSolution &s : r.solutions)
        EXPECT_LT(reachedGamma(request(q.load, 100), s, false), 1e-9);
}

} // namespace
