// Random sequences of design changes through the real window: every step,
// undone and redone at once and again after the whole sequence, lands on
// the designs either side of it, and a saved design opens as itself.
#include "documentfixture.h"

#include <QTemporaryDir>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// change() draws one action from the seeded generator, carries it out through the fixture and
// returns a name for it. The test tells from the undo stack's count whether that made a step, and
// records the designs around each step. The recorded list is then walked back and forth, so it
// must match the stack entry for entry.
class UndoPropertyTest : public DocumentFixture
{
protected:
    struct Step
    {
        std::string what;
        formats::Design before;
        // Not fixed once recorded: a later pick that makes no step overwrites it.
        formats::Design after;
    };

    // Gives 0 to n - 1, so n must be at least 1; an empty range is undefined for the distribution.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    QString number(double lo, double hi)
    {
        return QString::number(std::uniform_real_distribution<double>(lo, hi)(random), 'g', 6);
    }

    // One change a user might make; what it was, for the failure report.
    std::string change()
    {
        // On an empty list only cases 0 to 2 are drawn; picking, for one, would call below(0).
        const bool points = state().lastPoint >= 0;
        switch (points ? below(11) : below(3)) {
        case 0:
            placeImpedance(std::stod(number(1, 200).toStdString()),
                           std::stod(number(-100, 100).toStdString()));
            return "marker";
        case 1:
            clickChart(std::stod(number(-0.6, 0.6).toStdString()),
                       std::stod(number(-0.6, 0.6).toStdString()));
            return "click";
        case 2:
            commitFrequency(number(1, 999) + u"M"_s);
            return "frequency";
        case 3:
            seriesResistor(number(1, 300));
            return "series R";
        case 4: {
            static const char *const rows[] = {"CircleConstR", "CircleConstX", "CircleConstSWR",
                                               "EraseCircleR", "EraseCircleSWR"};
            const char *row = rows[below(5)];
            action(row)->trigger();
            return row;
        }
        case 5:
            drawSwrCursor(number(1, 5));
            return "SWR cursor";
        case 6: {
            static const char *const charts[] = {"Z_chart", "Y_chart", "I_chart"};
            const char *row = charts[below(3)];
            action(row)->trigger();
            return row;
        }
        case 7:
            // The active point: picking one is a change of its own.
            platform.answer(Platform::Answer::Ok);
            action("EraseMarker")->trigger();
            return "erase marker";
        case 8:
            pickEntry(below(state().lastPoint + 1));
            return "pick";
        case 9: {
            // Three names for the whole run, so later saves can land on an existing file. Opening
            // may add one step at most and must keep the stack, or the test's count check fails.
            const QString file = files.filePath(u"d%1.json"_s.arg(below(3)));
            platform.saveFileNames.push_back(file);
            action("SaveDesignAs")->trigger();
            const formats::Design saved = design();
            platform.openFileNames.push_back(file);
            action("OpenDesign")->trigger();
            EXPECT_TRUE(formats::identical(design(), saved)) << "save and open";
            return "save and open";
        }
        default:
            // Clears in about 1 of 44 changes (1/11 times 1/4), which lets the design grow between
            // clears.
            if (below(4) == 0) {
                action("All_Clear")->trigger();
                return "clear";
            }
            seriesResistor(number(1, 50));
            return "series R";
        }
    }

    // The fixed seed repeats the same draws on each run with the same build, so a failure can be
    // reproduced.
    std::mt19937_64 random{20261221};
    QTemporaryDir files;
};

TEST_F(UndoPropertyTest, EveryStepUndoesAndRedoesToTheSameDesigns)
{
    std::vector<Step> steps;
    QUndoStack &stack = document().history().stack();
    for (int i = 0; i < 80; ++i) {
        const formats::Design before = design();
        const int count = stack.count();
        const std::string what = change();
        SCOPED_TRACE(std::to_string(i) + " " + what);
        if (stack.count() == count) {
            // No step: only the active point may have moved.
            formats::Design now = design();
            // Levels out the one field allowed to differ, so that any other change without a step
            // fails.
            now.activePoint = before.activePoint;
            ASSERT_TRUE(formats::identical(now, before));
            // Redoing the last step lands on the point picked since it.
            if (!steps.empty())
                steps.back().after = design();
            continue;
        }
        ASSERT_EQ(stack.count(), count + 1);
        const formats::Design after = design();
        action("DesignUndo")->trigger();
        ASSERT_TRUE(formats::identical(design(), before));
        // Also puts the stack back at its top; a change pushed after a bare undo would drop the
        // undone step.
        action("DesignRedo")->trigger();
        ASSERT_TRUE(formats::identical(design(), after));
        steps.push_back({what, before, after});
    }
    // Guards against a run of mostly idle changes, which would prove little: over half of the 80
    // must be steps.
    ASSERT_GT(steps.size(), 40u);
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
        SCOPED_TRACE("back over " + s->what);
        action("DesignUndo")->trigger();
        ASSERT_TRUE(formats::identical(design(), s->before));
    }
    // Nothing is left to undo, so no step went unrecorded.
    EXPECT_FALSE(action("DesignUndo")->isEnabled());
    for (const Step &s : steps) {
        SCOPED_TRACE("forward over " + s.what);
        action("DesignRedo")->trigger();
        ASSERT_TRUE(formats::identical(design(), s.after));
    }
    EXPECT_EQ(platform.unscriptedDialogs, 0);
}

} // namespace
