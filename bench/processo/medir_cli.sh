#!/usr/bin/env bash
# The whole-process cost of velarim-cli, as a script or a person on a terminal meets it: a fresh
# process every time, the KJV read from the file-system cache. Release build.
#   - wall time of `velarim-cli info` and of `velarim-cli buscar todas "light darkness"`:
#     median of RUNS runs after a few warm-up runs (hyperfine -N: no shell in between);
#   - peak resident memory of `velarim-cli info` (/usr/bin/time -v, median of 5 runs).
#
# Usage: bench/processo/medir_cli.sh [BUILD_DIR]   (default build/release; RUNS=40)
# Installs hyperfine and GNU time when they are missing, builds velarim-cli and
# velarim-importar in BUILD_DIR (configured as Release when it is not configured yet) and
# imports the KJV into a temporary home.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
install_packages hyperfine time

build="${1:-$VELARIM_ROOT/build/release}"
runs="${RUNS:-40}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$VELARIM_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target velarim-cli velarim-importar >/dev/null
cli="$build/velarim-cli"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
home="$work/home"
"$build/velarim-importar" --home "$home" --preparar >/dev/null

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

hyperfine -N --style none --warmup 5 --runs "$runs" --export-json "$work/tempos.json" \
  --command-name info "$cli --home $home info" \
  --command-name buscar "$cli --home $home buscar todas 'light darkness'" >/dev/null
tempos() {  # name -> "median min max" in ms
  jq -r --arg n "$1" '.results[] | select(.command == $n) |
    "\(.median * 1000 * 100 | round / 100) \(.min * 1000 * 100 | round / 100) \(.max * 1000 * 100 | round / 100)"' \
    "$work/tempos.json"
}

rss=()
for _ in 1 2 3 4 5; do
  /usr/bin/time -v "$cli" --home "$home" info 2>"$work/time" >/dev/null
  rss+=("$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time")")
done

read -r mi ni xi <<<"$(tempos info)"
read -r mb nb xb <<<"$(tempos buscar)"
echo "velarim-cli info, ms (median of $runs): $mi   [min $ni, max $xi]"
echo "velarim-cli buscar todas \"light darkness\", ms (median of $runs): $mb   [min $nb, max $xb]"
echo "peak resident memory of velarim-cli info: $(printf '%s\n' "${rss[@]}" | median) kB   [${rss[*]}]"
