#!/usr/bin/env bash
# The start-up benchmark: the application from exec to its login dialog
# mapped, against bench/startup_floor (one Japanese label and one line edit),
# interleaved on a private Xvfb without a window manager, with a fresh demo
# database and settings: first as the build's first run writes them (the
# demo link opened at start-up), then without the link. Needs a build with
# -DLUMORIND_BENCHMARKS=ON.
#   bench/startup_bench.sh [build folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-21}
source "$root/bench/startup_session.sh"
echo "Settings of the first run:"
"$build/bench/startup_bench" "$runs" "Lumorind　ログイン" "$build/src/lumorind" "startup floor" "$build/bench/startup_floor"
echo "Without the link:"
LUMORIND_CONFIG_DIR=$nolink_config \
  "$build/bench/startup_bench" "$runs" "Lumorind　ログイン" "$build/src/lumorind" "startup floor" "$build/bench/startup_floor"
