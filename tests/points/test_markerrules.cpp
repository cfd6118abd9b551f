// The marker panel's rules without its widgets: option buttons by notation,
// which entries and points the panel takes, and normalised entries.
#include "kernel/appstate.h"
#include "points/entrytext.h"
#include "points/markerrules.h"
#include "points/pointlist.h"

#include <gtest/gtest.h>

using points::MarkerOption;

// Calls the points functions directly on a bare AppState, with no window or dialog. The tests that
// need points set zo to 50 ohms and clear the list first, so that their own points start at index
// 0. They check the index limits of reading and writing, then how one stored point is worded in
// different notations. Expected texts come from entryText fed with numbers worked out by hand, so
// only the values are tested here, not their formatting.
TEST(MarkerRules, BothReflectionFormsShareTheirButton)
{
    const std::pair<ValueKind, MarkerOption> cases[] = {
        {ValueKind::Impedance, MarkerOption::Impedance},
        {ValueKind::Admittance, MarkerOption::Admittance},
        {ValueKind::ReflectionPolar, MarkerOption::Reflection},
        {ValueKind::ReflectionRect, MarkerOption::Reflection},
        {ValueKind::SwrPhase, MarkerOption::SwrPhase},
    };
    for (const auto &[kind, option] : cases)
        EXPECT_EQ(int(points::optionFor(kind)), int(option)) << int(kind);
}

TEST(MarkerRules, EntriesInOrderAndOnlyStoredPoints)
{
    AppState state;
    state.zo = {50, 0};
    points::clearPoints(state);
    for (int i = 0; i < 3; ++i)
        points::addPoint(state, 50, 10.0 * i, ValueKind::Impedance, QString(), QString());
    EXPECT_FALSE(points::isListedPoint(state, -1));
    EXPECT_TRUE(points::isListedPoint(state, 0));
    EXPECT_TRUE(points::isListedPoint(state, 2));
    EXPECT_FALSE(points::isListedPoint(state, 3));

    EXPECT_TRUE(points::canWriteEntry(0, 0));  // the first entry of an empty list
    EXPECT_TRUE(points::canWriteEntry(3, 3));  // the next one
    EXPECT_FALSE(points::canWriteEntry(4, 3)); // past the end
    EXPECT_FALSE(points::canWriteEntry(-1, 3));
    // Index equals count as for any next entry, but all slots are taken, so the slot limit has to
    // refuse it.
    EXPECT_FALSE(points::canWriteEntry(kPointSlots, kPointSlots));

    // Changes the kind of point 1 and makes it the active one in the same call.
    points::showActiveAs(state, 1, ValueKind::SwrPhase);
    EXPECT_EQ(state.activePoint, 1);
    EXPECT_EQ(state.points[1].kind, ValueKind::SwrPhase);
    // An index past the last slot is ignored, so point 1 stays active.
    points::showActiveAs(state, kPointSlots, ValueKind::Admittance);
    EXPECT_EQ(state.activePoint, 1);
}

// 100 + j50 against 50 ohms: 2 + j1 normalised, and its admittance
// 8 - j4 mS times 50 ohms is 0.4 - j0.2.
TEST(MarkerRules, NormalisedEntryDividesAnImpedanceAndMultipliesAnAdmittance)
{
    AppState state;
    state.zo = {50, 0};
    points::clearPoints(state);
    points::addPoint(state, 100, 50, ValueKind::Impedance, QString(), QString());
    EXPECT_EQ(points::markerEntry(state, 0, ValueKind::Impedance, true),
              points::entryText(0, 2, 1, ValueKind::Impedance));
    EXPECT_EQ(points::markerEntry(state, 0, ValueKind::Impedance, false),
              points::entryText(0, 100, 50, ValueKind::Impedance));
    EXPECT_EQ(points::markerEntry(state, 0, ValueKind::Admittance, true),
              points::entryText(0, 0.4, -0.2, ValueKind::Admittance));
    // Reflection and SWR are already relative to zo, so the normalise flag must leave them as
    // readPoint gives them.
    for (const ValueKind kind : {ValueKind::ReflectionPolar, ValueKind::SwrPhase}) {
        const points::PointValues v = points::readPoint(state, 0, kind);
        EXPECT_EQ(points::markerEntry(state, 0, kind, true),
                  points::entryText(0, v.first, v.second, kind));
    }
}
