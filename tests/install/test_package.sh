#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its file list and control
# fields: computed library dependencies plus the platform plugin and the
# Japanese font.
#   test_package.sh <build dir>
set -euo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=expect.sh
. "$here/expect.sh"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out") >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/out/tarquil_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one tarquil_*.deb, got: ${debs[*]}"
deb="${debs[0]}"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "tarquil_2.03_$arch.deb" ] || fail "package file name $(basename "$deb")"

# Regular files only, as paths below /usr.
diff <(installed_files | sort) \
    <(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $NF}' | sed 's|^\./usr/||' | sort) ||
    fail "package files differ from the expected list (< expected, > packaged)"
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && $2 != "root/root" {bad=1} END {exit bad}' ||
    fail "package files not owned by root"

[ "$(dpkg-deb -f "$deb" Package)" = tarquil ] || fail "Package field"
[ "$(dpkg-deb -f "$deb" Version)" = 2.03 ] || fail "Version field"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture field"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
IFS=',' read -r -a entries <<<"$depends"
names=()
for e in "${entries[@]}"; do
    e="${e#"${e%%[![:space:]]*}"}"
    names+=("${e%% *}")
done
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
    qt6-qpa-plugins fonts-ipafont-gothic; do
    printf '%s\n' "${names[@]}" | grep -qx -- "$need" || fail "Depends lacks $need"
done
# Computed entries carry version bounds.
[[ "$depends" =~ libqt6core6\ \(\>=\ 6\. ]] || fail "libqt6core6 without a version bound"
echo "package: ok"
