// Waiting in GoogleTest bodies for something the event loop brings about.
//
//     ASSERT_TRUE(waitFor("the box to take the focus", [&] { return box->hasFocus(); }));
//
// QtTest's own waiting checks only work under QtTest's runner: in a
// GoogleTest body a failed one returns quietly and the test passes.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

// Processes events until `condition` holds or `timeoutMs` have passed; the
// result fails the test through GoogleTest and says what it waited for.
template <typename Condition>
::testing::AssertionResult waitFor(const char *what, Condition condition, int timeoutMs = 5000)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << what;
}
