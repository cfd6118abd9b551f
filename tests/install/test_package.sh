#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its file list, its control
# fields (computed library dependencies plus the platform plugin and the
# Japanese font) and what a distribution needs: the copyright file, the
# changelog and the licence in the AppStream file, all with one version.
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
version="$(dpkg-deb -f "$deb" Version)"
[ "$version" = 2.03 ] || fail "Version field $version"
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
    # Not a pipe: grep -q ends at its first match, and under pipefail the
    # writer it leaves behind would fail with SIGPIPE.
    grep -qx -- "$need" <<<"$(printf '%s\n' "${names[@]}")" || fail "Depends lacks $need"
done
# Computed entries carry version bounds.
[[ "$depends" =~ libqt6core6\ \(\>=\ 6\. ]] || fail "libqt6core6 without a version bound"

# What a distribution checks in the documentation directory.
dpkg-deb -x "$deb" "$tmp/x"
doc="$tmp/x/usr/share/doc/tarquil"
copyright="$doc/copyright"
[ "$(head -1 "$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright: not in the machine-readable format"
grep -qx "Upstream-Name: Tarquil" "$copyright" || fail "copyright: Upstream-Name"
# The catch-all paragraph names the holder of LICENSE and a licence whose
# text, in its own paragraph, is the one in LICENSE.
holder="$(sed -n 's/^Copyright (c) //p' "$doc/LICENSE")"
[ -n "$holder" ] || fail "LICENSE names no copyright holder"
grep -Pzq "(^|\n)Files: \*\nCopyright: \Q$holder\E\nLicense: Expat\n" "$copyright" ||
    fail "copyright: the Files: * paragraph does not name '$holder' and Expat"
diff <(sed -n '/^Permission/,$p' "$doc/LICENSE") \
    <(awk 'BEGIN {RS = ""} /^License: Expat\n/' "$copyright" | sed '1d; s/^ //; s/^\.$//') ||
    fail "copyright: the Expat text differs from LICENSE"

# gzip -9n: no file name (flags 0), no time stamp, maximum compression (XFL 2).
read -r -a header <<<"$(od -An -tu1 -N10 "$doc/changelog.gz")"
[ "${header[*]:3:6}" = "0 0 0 0 0 2" ] || fail "changelog.gz header: ${header[*]}"
# Its newest entry is this package's version: a new version needs an entry.
changelog_version="$(gunzip -c "$doc/changelog.gz" | dpkg-parsechangelog -l- -SVersion)"
[ "$changelog_version" = "$version" ] || fail "changelog version $changelog_version"

metainfo="$tmp/x/usr/share/metainfo/$app_id.metainfo.xml"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo: project_license"
grep -q "<release version=\"$version\" " "$metainfo" || fail "metainfo: release version"
echo "package: ok"
