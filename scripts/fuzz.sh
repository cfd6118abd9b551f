#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each one for a
# while from the seed corpus in fuzz/corpus/<target>/. Fails when any target
# finds an input that breaks its property or draws a sanitizer report; the
# input is kept in build/fuzz/findings/.
#   scripts/fuzz.sh [seconds per target] [target...]
# Extra libFuzzer options go in FUZZ_OPTIONS (e.g. "-runs=10000000 -jobs=8").
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
seconds="${1:-5}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings parse format touchstone touchstonewrite design designstate helppage)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

findings="$top/build/fuzz/findings"
work="$top/build/fuzz/corpus"
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
    echo "=== fuzz: $target (${seconds} s)"
    # New inputs go to the build tree; the corpus in the repository stays as it is.
    mkdir -p "$work/$target"
    # shellcheck disable=SC2086
    if ! "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" ${FUZZ_OPTIONS:-} \
        "$work/$target" "fuzz/corpus/$target" 2>"build/fuzz/$target.log"; then
        grep -E -A3 'property failed|runtime error|ERROR: ' "build/fuzz/$target.log" | head -20 || true
        failed+=("$target")
    fi
    grep -E '^stat::number_of_executed_units|^Done' "build/fuzz/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]} (inputs in $findings, logs in build/fuzz/)"
    exit 1
fi
