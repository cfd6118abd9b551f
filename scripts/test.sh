#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a normal build and
# an address+undefined sanitizer build, then each fuzz target for a few
# seconds. Headless (offscreen Qt platform). First refuses QtTest macros in
# the GoogleTest sources (scripts/check-tests.sh) and a source folder that
# uses one above it (scripts/check-layers.sh).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
scripts/setup.sh
scripts/check-tests.sh
scripts/check-layers.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
for preset in default asan; do
    echo "=== build: $preset"
    cmake --preset "$preset" -DTARQUIL_BUILD_TESTS=ON
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== tests: $preset"
    ctest --preset "$preset" -j "$jobs"
done
echo "=== fuzz"
scripts/fuzz.sh 5
