# Sourced by the start-up benchmarks (startup_bench.sh, startup_instructions.sh)
# once $root and $build are set: a fresh demo database and settings in a
# temporary folder ($tmp) and a private Xvfb without a window manager
# ($DISPLAY), so top-level windows are children of the root window; both
# are removed on exit. The settings are those the build's first run writes
# ($LUMORIND_CONFIG_DIR: since the first run sets the link to the demo of
# the other care system, start-up opens it) and a copy of them without the
# link ($nolink_config), the same for any build, so builds whose first runs
# differ are compared on the same start-up.
tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

export LUMORIND_CONFIG_DIR="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$root/scripts/first-run.sh" "$build" >/dev/null
nolink_config="$tmp/config-nolink"
cp -a "$LUMORIND_CONFIG_DIR" "$nolink_config"
# A first run that sets no link writes no per-user settings.
shr="$nolink_config/Quorvex/Lumorind5SHR.reg"
if [ -f "$shr" ]; then sed -i 's/^"ServFlg"=.*/"ServFlg"=dword:00000000/' "$shr"; fi

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
