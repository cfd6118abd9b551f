// What committing each box of the operating-conditions panel decides, from
// the state and the box's text alone.
#include "kernel/appstate.h"
#include "points/conditionrules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using points::Commit;

namespace {

// Runs tables of typed texts through the commit functions for the frequency and the two parts of
// Zo, and compares the decision and the value it carries. Each row chooses a state with or without
// a stored point, because the same text can be taken, questioned or refused depending on that. The
// state is built anew for each row, so rows don't affect one another. Rows that retype the shown
// value rely on the defaults being 1 GHz and 50 Ω.
struct Case
{
    const char *name;
    const char16_t *text;
    bool withPoints;
    Commit commit;
    double value; // checked for Take, AskFirst and the unchanged outcomes
};

// Only the indexes are set: lastPoint 0 means one point and -1 means none. No point is really
// added, so the rules are tested on the index alone.
AppState stateWith(bool points)
{
    AppState state;
    setDefaults(state);
    setConstants(state);
    state.lastPoint = points ? 0 : -1;
    state.activePoint = state.lastPoint;
    return state;
}

void expectDecision(const points::CommitDecision &d, const Case &c)
{
    EXPECT_EQ(int(d.commit), int(c.commit));
    // A refusal carries no value worth checking, so the 0 in those rows is a filler.
    if (c.commit != Commit::Refuse && c.commit != Commit::RefuseWithPoints) {
        EXPECT_EQ(d.value, c.value);
    }
}

} // namespace

TEST(ConditionRules, Frequency)
{
    // With points, 2G yields AskFirst but still carries 2e9, the value to take once the question
    // is answered.
    const Case cases[] = {
        {"a new frequency", u"2G", false, Commit::Take, 2e9},
        {"with its unit", u"2 GHz", false, Commit::Take, 2e9},
        {"zero", u"0", false, Commit::Refuse, 0},
        {"negative", u"-1G", false, Commit::Refuse, 0},
        {"not one number", u"1,5G", false, Commit::Refuse, 0},
        {"nothing", u"", false, Commit::Refuse, 0},
        {"a new one while points exist", u"2G", true, Commit::AskFirst, 2e9},
        {"the one shown, while points exist", u"1G", true, Commit::Take, 1e9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectDecision(points::commitFrequency(stateWith(c.withPoints), QString::fromUtf16(c.text)),
                       c);
    }
}

// The box shows six characters; while it still does, it stands for the
// stored value, which is neither changed nor asked about.
TEST(ConditionRules, ShownTextStandsForTheStoredValue)
{
    AppState state = stateWith(true);
    state.frequencyHz = 1234567890.0;
    // Cut to six characters with the point counted, 1234567890 Hz shows as 1.2345G. Parsing that
    // text would give 1234500000, so the stored value must come back instead.
    const points::CommitDecision d = points::commitFrequency(state, u"1.2345G"_s);
    EXPECT_EQ(int(d.commit), int(Commit::Take));
    EXPECT_EQ(d.value, 1234567890.0);
    // One digit more no longer matches the shown text, so it counts as a new frequency.
    EXPECT_EQ(int(points::commitFrequency(state, u"1.23456G"_s).commit), int(Commit::AskFirst));
}

TEST(ConditionRules, ZoRealPart)
{
    // Unlike the frequency, a new Zo is refused outright while points exist. 50Ω means the stored
    // value but isn't the text as shown, hence ShowStored instead of Unchanged.
    const Case cases[] = {
        {"a new Zo", u"75", false, Commit::Take, 75},
        {"the shown one", u"50", false, Commit::Take, 50},
        {"zero", u"0", false, Commit::Refuse, 0},
        {"negative", u"-50", false, Commit::Refuse, 0},
        {"too large for the open circuit", u"1e300", false, Commit::Refuse, 0},
        {"not one number", u"50-", false, Commit::Refuse, 0},
        {"a new one while points exist", u"75", true, Commit::RefuseWithPoints, 0},
        {"the same while points exist", u"50", true, Commit::Unchanged, 50},
        {"the same with its unit", u"50Ω", true, Commit::ShowStored, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectDecision(points::commitZoReal(stateWith(c.withPoints), QString::fromUtf16(c.text)),
                       c);
    }
}

TEST(ConditionRules, ZoImaginaryPartAndItsSign)
{
    struct SignCase
    {
        Case c;
        // The sign applied when the text has none: 25 becomes -25 if this is true, while +25 stays
        // 25.
        bool negativeShown;
        double stored;
    };
    const SignCase cases[] = {
        {{"a magnitude under +j", u"25", false, Commit::Take, 25}, false, 0},
        {{"a magnitude under -j", u"25", false, Commit::Take, -25}, true, 0},
        {{"a typed sign wins", u"+25", false, Commit::Take, 25}, true, 0},
        {{"a typed minus", u"-25", false, Commit::Take, -25}, false, 0},
        {{"not one number", u"nn", false, Commit::Refuse, 0}, false, 0},
        {{"too large", u"1e300", false, Commit::Refuse, 0}, false, 0},
        {{"a new one while points exist", u"5", true, Commit::RefuseWithPoints, 0}, false, 0},
        {{"the shown magnitude of a negative part", u"25", true, Commit::Unchanged, -25},
         true,
         -25},
        {{"the same with its unit", u"-25 ohm", true, Commit::ShowStored, -25}, true, -25},
    };
    for (const SignCase &s : cases) {
        SCOPED_TRACE(s.c.name);
        AppState state = stateWith(s.c.withPoints);
        // Must be set before the commit, since the last two rows expect -25 to be recognised as
        // the stored part.
        state.zo.im = s.stored;
        expectDecision(points::commitZoImag(state, QString::fromUtf16(s.c.text), s.negativeShown),
                       s.c);
    }
}
