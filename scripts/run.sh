#!/usr/bin/env bash
# Sets up, builds and starts Tarquil. The settings file Tarquil.ini is kept
# in the directory you start it from.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"
cd "$top"
cmake --preset default >/dev/null
cmake --build --preset default --target tarquil
cd - >/dev/null
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Tarquil in a virtual X server (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$top/build/default/tarquil"
fi
exec "$top/build/default/tarquil"
