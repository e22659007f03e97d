#!/usr/bin/env bash
# Start-up of the desktop program, measured under Xvfb with a release build and the KJV:
#   - from process start to its first window mapped (median of RUNS runs): the time at which
#     map_watch (bench/desktop/map_watch.cpp), an X client watching the root window, is told
#     that a window was mapped (the first after the start);
#   - from process start to the desktop's first paint (median of the same runs): the time the
#     program writes with VELARIM_MARCAR_PRIMEIRA_PINTURA=1 once the desktop has been painted
#     and laid out (bar, cover and background in place); xdotool checks that the desktop
#     window is on the screen by then;
#   - resident memory right after start-up (/usr/bin/time -v, maximum resident set size of a
#     run that quits one second after the first paint);
#   - CPU time used while the desktop sits idle for 30 s: user + system time of all its
#     threads (/proc/PID/stat) from 2 s to 32 s after the first paint.
#
# Usage: bench/desktop/medir_inicio.sh [BUILD_DIR]   (default build/release; RUNS=9)
# Installs Xvfb, xdotool, GNU time and the xcb headers when they are missing, builds velarim,
# velarim-importar and map_watch in BUILD_DIR, and imports the KJV into a temporary home.
#
# FLOOR=1 measures bench/desktop/empty_window instead (a bare full-screen Qt window that
# reports its first paint the same way, built in BUILD_DIR/bench): the part of the figures that
# any Qt program pays on this machine and display.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
install_packages xvfb xdotool time libxcb1-dev

build="${1:-$VELARIM_ROOT/build/release}"
runs="${RUNS:-9}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$VELARIM_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target velarim velarim-importar map_watch >/dev/null
velarim="$build/velarim"
floor="${FLOOR:-0}"
if [ "$floor" = 1 ]; then
  cmake --build "$build" --target empty_window >/dev/null
  velarim="$build/bench/empty_window"
fi

work="$(mktemp -d)"
xvfb_pid=""
watch_pid=""
cleanup() {
  [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

home="$work/home"
"$build/velarim-importar" --home "$home" --preparar >/dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdotool -v >/dev/null 2>&1 && DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY="$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One warm-up run fills the file-system cache, as on a machine that has run the program before.
"$velarim" --home "$home" --sair-apos 0 >/dev/null 2>&1 || true

# The watcher stays connected for all the runs and appends a line for every window mapped.
: >"$work/maps"
"$build/bench/map_watch" >"$work/maps" &
watch_pid=$!
until grep -q '^pronto' "$work/maps"; do
  kill -0 "$watch_pid" 2>/dev/null || { echo "map_watch could not watch the display" >&2; exit 1; }
  sleep 0.05
done
# The first window mapped at or after the time given (real-time nanoseconds), from the
# watcher's lines.
mapeada_apos() {
  local linha ns
  while IFS= read -r linha; do
    [[ $linha == mapeada\ * ]] || continue
    ns=${linha#* }
    if (( ns >= $1 )); then echo "$ns"; return; fi
  done <"$work/maps"
}

# While the program starts, the script waits with shell built-ins only (no grep or sleep
# processes competing with it for the two cores): the mark's line is read from the program's
# stderr every 20 ms, and the wait itself is a read with a time-out on a pipe that stays empty.
exec {espera}<> <(:)
marca() {
  local linha
  while IFS= read -r linha; do
    if [[ $linha == primeira-pintura\ * ]]; then
      echo "${linha#* }"
      return
    fi
  done <"$work/err"
}
paint_ms=()
map_ms=()
seen=0
for _ in $(seq "$runs"); do
  : >"$work/err"
  start_us=${EPOCHREALTIME/./}
  VELARIM_MARCAR_PRIMEIRA_PINTURA=1 "$velarim" --home "$home" --sair-apos 700 2>"$work/err" &
  pid=$!
  painted=""
  while kill -0 "$pid" 2>/dev/null; do
    while IFS= read -r linha; do
      [[ $linha == primeira-pintura\ * ]] && painted=${linha#* }
    done <"$work/err"
    [ -n "$painted" ] && break
    read -rt 0.02 -u "$espera" _ || true
  done
  if xdotool search --onlyvisible --name '^Velarim$' >/dev/null 2>&1; then seen=$((seen + 1)); fi
  wait "$pid"
  [ -n "$painted" ] || painted=$(marca)
  paint_ms+=($(( (painted / 1000 - start_us) / 1000 )))
  mapped=$(mapeada_apos "$((start_us * 1000))")
  map_ms+=($(( (mapped / 1000 - start_us) / 1000 )))
done

if [ "$floor" = 1 ]; then
  echo "empty window mapped, ms (median of $runs): $(printf '%s\n' "${map_ms[@]}" | median)   [${map_ms[*]}]"
  echo "empty window's first paint, ms (median of $runs): $(printf '%s\n' "${paint_ms[@]}" | median)   [${paint_ms[*]}]"
  echo "window on the screen at its first paint: $seen of $runs runs"
  exit 0
fi

/usr/bin/time -v "$velarim" --home "$home" --sair-apos 1000 2>"$work/time_rss" >/dev/null
rss_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time_rss")

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
: >"$work/err"
VELARIM_MARCAR_PRIMEIRA_PINTURA=1 "$velarim" --home "$home" --sair-apos 33000 2>"$work/err" \
  >/dev/null &
pid=$!
until grep -q '^primeira-pintura' "$work/err" || ! kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
sleep 2
ticks_start=$(ticks "$pid")
sleep 30
ticks_idle=$(ticks "$pid")
wait "$pid"
cpu_idle=$(awk -v a="$ticks_start" -v b="$ticks_idle" -v hz="$(getconf CLK_TCK)" \
  'BEGIN {printf "%.2f", (b - a) / hz}')

echo "first window mapped, ms (median of $runs): $(printf '%s\n' "${map_ms[@]}" | median)   [${map_ms[*]}]"
echo "first paint, ms (median of $runs): $(printf '%s\n' "${paint_ms[@]}" | median)   [${paint_ms[*]}]"
echo "desktop window on the screen at its first paint: $seen of $runs runs"
echo "resident memory after start-up: $((rss_kb / 1024)) MB"
echo "CPU time of 30 s idle: ${cpu_idle} s"
