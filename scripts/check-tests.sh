#!/usr/bin/env bash
# Refuses QtTest's assertion and waiting macros in the GoogleTest sources.
# Under GoogleTest a failed one only returns from the test body, which then
# passes: waits go through waitFor() in tests/support/waitfor.h, checks are
# GoogleTest's own.
#   scripts/check-tests.sh [directory...]   (default: tests fuzz bench)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
dirs=("$@")
[ ${#dirs[@]} -gt 0 ] || dirs=(tests fuzz bench)
pattern='\bQ(VERIFY|VERIFY2|COMPARE|COMPARE_[A-Z]+|TRY_[A-Z_]+|FAIL|SKIP|EXPECT_FAIL|FETCH|TEST|TEST_[A-Z_]+|VERIFY_THROWS_[A-Z_]+|VERIFY_EXCEPTION_THROWN|BENCHMARK|BENCHMARK_ONCE)\b'
if found="$(grep -rnE --include='*.cpp' --include='*.cc' --include='*.h' --include='*.hpp' \
    "$pattern" "${dirs[@]}")"; then
    echo "QtTest macros in GoogleTest sources (use waitFor() or GoogleTest's checks):" >&2
    echo "$found" >&2
    exit 1
fi
