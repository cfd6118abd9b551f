#!/usr/bin/env bash
# The layer check passes on the sources as they are and fails, naming the
# file, on each kind of use that breaks the order, planted in a copy.
#   test_layers.sh <source directory>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
check="$here/../../scripts/check-layers.sh"
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$check" "$src" >/dev/null

# file to plant in | line planted | what the failure names
plants=(
    'chart/grid.h|#include "points/pointlist.h"|src/chart/grid.h'
    'kernel/fixedtext.h|class MarkerPanel;|declares MarkerPanel of points'
    'network/load.h|#include "formats/network.h"|src/network/load.h'
    'app/settings.h|#include "kernel/appstate.h"|'
    'newroom/thing.h|#pragma once|src/newroom is in no room'
)
failed=0
for plant in "${plants[@]}"; do
    IFS='|' read -r file line named <<<"$plant"
    rm -rf "$work/src"
    cp -r "$src" "$work/src"
    mkdir -p "$(dirname "$work/src/$file")"
    echo "$line" >>"$work/src/$file"
    if out="$("$check" "$work/src" 2>&1)"; then
        # Only a use downwards may pass.
        if [ -n "$named" ]; then
            echo "passed with $file: $line"
            failed=1
        fi
    elif [ -z "$named" ]; then
        echo "failed with a use downwards in $file: $line"
        echo "$out"
        failed=1
    elif ! grep -qF "$named" <<<"$out"; then
        echo "failed without naming '$named' for $file: $line"
        echo "$out"
        failed=1
    fi
done
exit $failed
