// The match window's texts and rows apart from its widgets: part values
// with their prefixes, the rows of a textbook match with the figures the
// rounded network reaches, the band column, the rotations a solution is
// applied as, and what the window says when there is nothing to solve.
#include "match/matchrows.h"
#include "match/matchtexts.h"
#include "match/solutionpreview.h"
#include "network/response.h"
#include "rf/conversions.h"
#include "rf/typedvalue.h"

#include <gtest/gtest.h>

#include <complex>

using namespace Qt::StringLiterals;
using Cx = std::complex<double>;

namespace {

constexpr double kPi = 3.14159265354; // the program's

network::MatchRequest request(Cx load, double zo, double hz, network::ESeries series,
                              double zoImag = 0.0)
{
    return {{load.real(), load.imag()}, {zo, zoImag}, hz, kPi, series};
}

TEST(MatchTexts, PartValuesTakeThePrefixOfTheRoundedValue)
{
    const struct
    {
        double value;
        QString unit, text;
    } cases[] = {
        {38.98522e-9, u"H"_s, u"38.985 nH"_s},
        {0.922772e-12, u"F"_s, u"922.77 fF"_s},
        {2.599e-12, u"F"_s, u"2.599 pF"_s},
        {999.9996e-9, u"H"_s, u"1 µH"_s}, // rounds into the next prefix
        {4.7e3, u"Ω"_s, u"4.7 kΩ"_s},
        {0.5e-15, u"F"_s, u"0.5 fF"_s}, // below the smallest prefix
        {2.5e12, u"Ω"_s, u"2500 GΩ"_s}, // above the largest
        {0.0, u"H"_s, u"0 H"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(match::partText(c.value, c.unit), c.text) << c.value;
}

// 200 - j100 ohms to 100 ohms at 500 MHz: the two shunt-first networks
// (shunt C 0.92277 pF with series L 38.985 nH, shunt L 46.139 nH with series
// C 2.5990 pF), in E12 values 1 pF + 39 nH and 47 nH + 2.7 pF.
TEST(MatchRows, TextbookMatchListsExactAndRoundedValuesAndTheRoundedFigures)
{
    const network::MatchRequest q = request({200, -100}, 100, 500e6, network::ESeries::E12);
    const network::MatchResult result = network::solveMatch(q);
    const std::vector<match::MatchRow> rows = match::matchRows(q, result, std::nullopt);
    ASSERT_EQ(rows.size(), result.solutions.size());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].topology, u"shunt + series"_s);
    EXPECT_EQ(rows[0].element1, u"C 922.77 fF → 1 pF"_s);
    EXPECT_EQ(rows[0].element2, u"L 38.985 nH → 39 nH"_s);
    EXPECT_EQ(rows[1].element1, u"L 46.139 nH → 47 nH"_s);
    EXPECT_EQ(rows[1].element2, u"C 2.599 pF → 2.7 pF"_s);
    for (std::size_t k = 2; k < rows.size(); ++k)
        EXPECT_TRUE(rows[k].topology.startsWith(u"line + "_s)) << k;

    // The rounded networks worked out here: the shunt part on the load's
    // admittance, then the series part.
    const double w = 2 * kPi * 500e6;
    const Cx load(200, -100);
    const Cx first = 1.0 / (1.0 / load + Cx(0, w * 1e-12)) + Cx(0, w * 39e-9);
    const Cx second = 1.0 / (1.0 / load + 1.0 / Cx(0, w * 47e-9)) + 1.0 / Cx(0, w * 2.7e-12);
    for (const auto &[row, z] : {std::pair{0, first}, std::pair{1, second}}) {
        const double gamma = std::abs((z - 100.0) / (z + 100.0));
        EXPECT_NEAR(rows[row].swr.toDouble(), (1 + gamma) / (1 - gamma), 5e-4) << row;
        EXPECT_NEAR(rows[row].returnLoss.chopped(3).toDouble(), -20 * std::log10(gamma), 0.05)
            << row;
        EXPECT_TRUE(rows[row].reached.startsWith(u"Reaches "_s)) << row;
    }

    // Without a series the values stand alone and the match is exact.
    const network::MatchRequest exact = request({200, -100}, 100, 500e6, network::ESeries::None);
    const std::vector<match::MatchRow> exactRows =
        match::matchRows(exact, network::solveMatch(exact), std::nullopt);
    EXPECT_EQ(exactRows[0].element1, u"C 922.77 fF"_s);
    EXPECT_EQ(exactRows[0].swr, u"1"_s);
    EXPECT_EQ(exactRows[0].returnLoss, u"> 100 dB"_s);
}

// Where the start point has a path, the band is that of the path's network
// with the match on it: here a load of 12.5 ohms behind a series C of -20
// ohms at the frequency, whose reactance moves with it, where the point
// alone would be a fixed 12.5 - j20 ohms.
TEST(MatchRows, BandEdgesAreWhereTheBuiltNetworkReachesSwrTwo)
{
    network::Network path;
    path.load = network::Load::impedance({12.5, 0});
    path.elements.push_back(network::Element::seriesC(1.0 / (2 * kPi * 2.4e9 * 20.0)));
    path.piValue = kPi;
    for (const network::ESeries series : {network::ESeries::None, network::ESeries::E6}) {
        const network::MatchRequest q = request({12.5, -20}, 50, 2.4e9, series);
        const network::MatchResult result = network::solveMatch(q);
        ASSERT_FALSE(result.solutions.empty());
        for (const network::MatchSolution &s : result.solutions) {
            const network::Network fixed =
                network::matchNetwork(q, s, series != network::ESeries::None);
            network::Network onPath = path;
            onPath.elements.insert(onPath.elements.end(), fixed.elements.begin(),
                                   fixed.elements.end());
            const network::BandEdges alone = match::solutionBand(q, result, s, std::nullopt);
            const network::BandEdges behind = match::solutionBand(q, result, s, path);
            for (const auto &[band, n] : {std::pair{alone, fixed}, std::pair{behind, onPath}}) {
                ASSERT_EQ(band.centre, network::BandEdges::Centre::Met);
                ASSERT_TRUE(band.lowerHz && band.upperHz);
                for (const double edge : {*band.lowerHz, *band.upperHz})
                    EXPECT_NEAR(network::evaluateAt(n, {50, 0}, edge).swr, 2.0, 1e-4) << edge;
            }
            EXPECT_NE(*alone.lowerHz, *behind.lowerHz);
        }
    }
}

TEST(MatchTexts, BandCellSaysWhatTheSearchFound)
{
    using Centre = network::BandEdges::Centre;
    const auto edges = [](Centre c, std::optional<double> low, std::optional<double> high) {
        network::BandEdges e;
        e.centre = c;
        e.centreHz = 1e9;
        e.lowerHz = low;
        e.upperHz = high;
        e.lowLimitHz = 0;
        e.highLimitHz = 10e9;
        return e;
    };
    EXPECT_EQ(match::bandCellText(edges(Centre::Met, 0.9e9, 1.1e9)), u"20 %"_s);
    EXPECT_EQ(match::bandCellText(edges(Centre::Met, {}, 5.2e9)), u"0 Hz – 5.2 GHz"_s);
    EXPECT_EQ(match::bandCellText(edges(Centre::Met, 1.2e9, {})), u"1.2 GHz –"_s);
    EXPECT_EQ(match::bandCellText(edges(Centre::Met, {}, {})), u"no edge"_s);
    EXPECT_EQ(match::bandCellText(edges(Centre::NotMet, {}, {})), u"not met"_s);
}

TEST(MatchRows, NothingToSolveIsSaidAndAComplexZoIsNamed)
{
    const struct
    {
        Cx load;
        double zoImag;
        const char16_t *status;
    } cases[] = {
        {{50, 0}, 0, u"Already matched"},
        {{50 + 1e-10, -1e-10}, 0, u"Already matched"},
        {{0, 20}, 0, u"No passive L-network"},
        {{-5, 20}, 0, u"No passive L-network"},
        {{12.5, -20}, 10, nullptr},
    };
    for (const auto &c : cases) {
        const network::MatchRequest q = request(c.load, 50, 1e9, network::ESeries::None, c.zoImag);
        const network::MatchResult r = network::solveMatch(q);
        const QString status = match::statusText(r);
        if (c.status) {
            EXPECT_TRUE(status.startsWith(QString::fromUtf16(c.status))) << status.toStdString();
            EXPECT_TRUE(match::matchRows(q, r, std::nullopt).empty());
        } else {
            EXPECT_TRUE(status.isEmpty());
            EXPECT_FALSE(match::matchRows(q, r, std::nullopt).empty());
        }
        const QString target = match::targetText(r, q.zo, q.frequencyHz);
        EXPECT_TRUE(target.startsWith(u"To 50 Ω at 1 GHz"_s)) << target.toStdString();
        EXPECT_EQ(target.contains(u"real part of Zo (50 +j10 Ω)"_s), c.zoImag != 0)
            << target.toStdString();
    }
}

TEST(SolutionEntries, ElementsBecomeTheRotationsThatBuildThem)
{
    const network::MatchRequest q = request({200, -100}, 100, 500e6, network::ESeries::E12);
    const network::MatchResult result = network::solveMatch(q);
    ASSERT_GE(result.solutions.size(), 3u);
    const auto rounded = match::solutionEntries(result.solutions[0], true, q.frequencyHz);
    ASSERT_TRUE(rounded);
    ASSERT_EQ(rounded->size(), 2u);
    EXPECT_EQ((*rounded)[0].opCode, u"PC"_s);
    EXPECT_EQ((*rounded)[0].textA, u"1p"_s);
    EXPECT_EQ((*rounded)[1].opCode, u"SL"_s);
    EXPECT_EQ((*rounded)[1].textA, u"39n"_s);

    // Exact values are typed as texts that read back to them.
    const auto exact = match::solutionEntries(result.solutions[0], false, q.frequencyHz);
    ASSERT_TRUE(exact);
    const double c = result.solutions[0].elements[0].exact.value;
    EXPECT_NEAR(*rf::readTypedValue((*exact)[0].textA), c, 1e-8 * c);

    // A line of Zo's real part, its length in wavelengths.
    const network::MatchSolution &line = result.solutions.back();
    ASSERT_EQ(line.elements.front().exact.kind, network::ElementKind::Line);
    const auto entries = match::solutionEntries(line, true, q.frequencyHz);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->front().opCode, u"LW"_s);
    EXPECT_EQ(entries->front().textA, u"100"_s);
    const double wavelengths = line.elements.front().exact.value / rf::wavelengthOf(500e6);
    EXPECT_NEAR(rf::readTypedValue(entries->front().textB).value(), wavelengths, 1e-8);
}

} // namespace
