#!/usr/bin/env bash
# Keeps the folders of src/ in their layers. Prints the graph of uses
# between the folders (from -> to, with how many) and fails on a use that
# points up the order below, or sideways between two rooms of one rank,
# which is also what any circle would need. A use is an include of another
# folder's header, or a forward declaration of a class, struct or enum that
# another folder defines.
#   scripts/check-layers.sh [source directory]   (default: src)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="${1:-$top/src}"

# The rooms from the bottom up. Rooms on one line stand side by side: they
# use neither each other nor anything else of their rank.
order=(
    "rf"
    "network formats"
    "kernel"
    "chart"
    "points"
    "rotation"
    "match band measure document"
    "app"
)

ranks=""
for rank in "${!order[@]}"; do
    for room in ${order[$rank]}; do
        ranks+="$room=$rank "
    done
done

cd "$src"
status=0
for dir in */; do
    dir="${dir%/}"
    case " $ranks" in
    *" $dir="*) ;;
    *)
        echo "src/$dir is in no room of the order: place it in scripts/check-layers.sh" >&2
        status=1
        ;;
    esac
done

mapfile -t files < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | LC_ALL=C sort)
mapfile -t headers < <(printf '%s\n' "${files[@]}" | grep '/.*\.h$' || true)
if [ ${#headers[@]} -eq 0 ]; then
    echo "no headers under $src" >&2
    exit 1
fi

# "Name folder" for every class, struct and enum a header opens (not only
# declares) at the start of a line.
definitions="$(grep -HE '^(class|struct|enum class) +[A-Za-z_][A-Za-z0-9_]*( +final)?( *:([^:;].*)?| *\{.*)?$' \
    "${headers[@]}" |
    sed -E 's#^([^/:]+)/[^:]*:(class|struct|enum class) +([A-Za-z_][A-Za-z0-9_]*).*#\3 \1#' |
    LC_ALL=C sort -u)"

edges="$(mktemp)"
trap 'rm -f "$edges"' EXIT

printf '%s\n' "$definitions" | awk -v ranks="$ranks" -v top="${#order[@]}" -v edges="$edges" '
function folderOf(path,    parts) {
    if (split(path, parts, "/") < 2)
        return "(program)" # src/main.cpp stands above every room
    return parts[1]
}
function rankOf(folder) {
    if (folder == "(program)")
        return top
    return (folder in rank) ? rank[folder] : -1
}
function use(from, to, what) {
    if (from == to || rankOf(to) < 0)
        return
    count[from " " to]++
    if (rankOf(to) >= rankOf(from)) {
        printf "src/%s:%d: %s, which is not below %s\n", FILENAME, FNR, what, from > "/dev/stderr"
        bad++
    }
}
BEGIN {
    n = split(ranks, pairs, " ")
    for (i = 1; i <= n; i++) {
        split(pairs[i], kv, "=")
        rank[kv[1]] = kv[2]
    }
}
FILENAME == "-" {
    # A name two folders define says nothing on its own.
    if (($1 in definedIn) && definedIn[$1] != $2)
        ambiguous[$1] = 1
    definedIn[$1] = $2
    next
}
{
    from = folderOf(FILENAME)
}
/^[ \t]*#[ \t]*include[ \t]*"[^"]*\// {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    use(from, folderOf(target), "includes " target)
    next
}
/^(class|struct|enum class) +[A-Za-z_][A-Za-z0-9_]*( *:[^;]*)?;/ {
    name = $0
    sub(/^(class|struct|enum class) +/, "", name)
    sub(/[^A-Za-z0-9_].*$/, "", name)
    if ((name in definedIn) && !(name in ambiguous))
        use(from, definedIn[name], "declares " name " of " definedIn[name])
}
END {
    for (edge in count) {
        split(edge, ends, " ")
        printf "%d %d %s -> %s %d\n", rankOf(ends[1]), rankOf(ends[2]), ends[1], ends[2],
            count[edge] > edges
    }
    if (bad) {
        printf "%d use(s) point up the order of the rooms or between rooms of one rank\n", bad > "/dev/stderr"
        exit 1
    }
}
' - "${files[@]}" || status=1

echo "Rooms from the bottom up:"
for rank in "${!order[@]}"; do
    echo "  $rank  ${order[$rank]}"
done
echo "Uses between folders (includes and forward declarations):"
LC_ALL=C sort -k1,1nr -k2,2nr -k3,3 "$edges" | awk '{ printf "  %-10s -> %-10s %4d\n", $3, $5, $6 }'
exit $status
