#!/usr/bin/env bash
# Start-up in instructions (callgrind), the repeatable twin of
# bench/startup_bench.sh: the instructions the application executes, its
# threads included, from exec to its login dialog mapped, against
# bench/startup_floor (one Japanese label and one line edit), on a private
# Xvfb without a window manager, with a fresh demo database and settings.
# Each program runs under callgrind until its window is mapped and it has
# gone idle; its counts are then dumped and it is ended. The application
# runs twice a round: on the settings of the build's first run (the demo link
# opened at start-up) and on the same settings without the link, the column
# to compare builds whose first runs differ by. Needs a build with
# -DLUMORIND_BENCHMARKS=ON, valgrind and xwininfo (x11-utils).
#   bench/startup_instructions.sh [build folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
source "$root/bench/startup_session.sh"

# The instructions of one run of $2 until a mapped top-level window is titled $1.
instructions() {
  local title=$1 program=$2 out="$tmp/callgrind.out"
  rm -f "$out"*
  valgrind --tool=callgrind --callgrind-out-file="$out" "$program" >/dev/null 2>"$tmp/valgrind.log" &
  local pid=$!
  until xwininfo -root -children 2>/dev/null | grep -F "\"$title\"" >/dev/null &&
        xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/valgrind.log" >&2; return 1; }
    sleep 0.2
  done
  # Mapped: wait until the process stops executing (its idle event loop), then dump.
  local before=-1 now
  while :; do
    sleep 1
    now=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    [ "$now" = "$before" ] && break
    before=$now
  done
  callgrind_control --dump "$pid" >/dev/null 2>&1
  for _ in $(seq 100); do ls "$out".* >/dev/null 2>&1 && break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  # The dump's total: every thread of the process, from exec to the dump.
  cat "$out".* | awk '/^summary:/ {s = $2} /^totals:/ {t = $2} END {print (t ? t : s)}'
}

printf '%-6s %16s %16s %16s %8s %8s\n' run application 'without link' floor ratio 'ratio wl'
for i in $(seq "$runs"); do
  app=$(instructions "Lumorind　ログイン" "$build/src/lumorind")
  nolink=$(LUMORIND_CONFIG_DIR=$nolink_config instructions "Lumorind　ログイン" "$build/src/lumorind")
  floor=$(instructions "startup floor" "$build/bench/startup_floor")
  printf '%-6s %16s %16s %16s %8.3f %8.3f\n' "$i" "$app" "$nolink" "$floor" \
    "$(echo "$app / $floor" | bc -l)" "$(echo "$nolink / $floor" | bc -l)"
done
