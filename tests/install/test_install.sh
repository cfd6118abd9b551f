#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under another prefix, validates
# the desktop entry, icons and AppStream file, then starts the installed
# program offscreen from a fresh working directory: it must show its help,
# write Tarquil.ini there, and quit when its window is closed.
#   test_install.sh <build dir> <driver module>
set -euo pipefail
build="$1"
driver="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=expect.sh
. "$here/expect.sh"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix=/opt/tarquil
root="$tmp/root"
DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
    { cat "$tmp/install.log"; fail "cmake --install"; }
top="$root$prefix"

diff <(installed_files | sort) <(cd "$top" && find . -type f | sed 's|^\./||' | sort) ||
    fail "installed files differ from the expected list (< expected, > installed)"
[ -x "$top/bin/tarquil" ] || fail "the program is not executable"

desktop-file-validate "$top/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$top/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli validate"
# The whole tree: the metainfo's launchable must be the installed desktop entry.
appstreamcli validate-tree --no-net "$top" || fail "appstreamcli validate-tree"

# Each PNG is a square of its directory's size (width and height from IHDR).
for size in 16 22 24 32 48 64 128 256; do
    png="$top/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    read -r -a dims <<<"$(od -An -tu1 -j16 -N8 "$png")"
    w=$(((dims[2] << 8) | dims[3]))
    h=$(((dims[6] << 8) | dims[7]))
    [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "$png is ${w}x${h}"
done

# Started from elsewhere, with no help file in the working directory or
# beside the program: it must find the installed one.
work="$tmp/work"
mkdir "$work"
cd "$work"
status=0
TARQUIL_DRIVER_REPORT="$tmp/report" timeout 60 env LD_PRELOAD="$driver" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$top/bin/tarquil" || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
[ -f "$tmp/report" ] || fail "the help viewer never showed"
grep -qx "title: Tarquil help" "$tmp/report" || fail "help viewer title: $(head -1 "$tmp/report")"
grep -qx "dir: $top/share/tarquil" "$tmp/report" ||
    fail "help not read from the data directory: $(sed -n 2p "$tmp/report")"
! grep -q "was not found" "$tmp/report" || fail "the help file was not found"
[ "$(wc -l <"$tmp/report")" -gt 5 ] || fail "the help contents are nearly empty"

[ -f "$work/Tarquil.ini" ] || fail "Tarquil.ini was not written in the working directory"
[ "$(grep -c $'\r$' "$work/Tarquil.ini")" -eq 11 ] || fail "Tarquil.ini does not hold 11 lines"
# Nothing else written anywhere: not beside the program, not in the data directory.
diff <(installed_files | sort) <(cd "$top" && find . -type f | sed 's|^\./||' | sort) ||
    fail "the program wrote into its installation"
echo "install: ok"
