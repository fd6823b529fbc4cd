#!/usr/bin/env bash
# Runs a test program under a headless weston of its own: a private runtime
# folder and socket, so it neither sees nor disturbs a desktop session.
# Exits 77 (skipped) with the reason when the compositor cannot start here.
#
# usage: wayland_test.sh <test program> [arguments]
set -uo pipefail
program=$1
shift

skip() {
  echo "SKIPPED: $*"
  exit 77
}

command -v weston >/dev/null || skip "weston is not installed (scripts/setup.sh installs it)"

run=$(mktemp -d) || skip "no temporary folder"
chmod 700 "$run"
weston_pid=
test_pid=
finish() {
  # The program first, so that it does not end on a vanished compositor.
  if [ -n "$test_pid" ]; then
    kill -TERM "$test_pid" 2>/dev/null
    wait "$test_pid" 2>/dev/null
  fi
  if [ -n "$weston_pid" ]; then
    kill -TERM "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  rm -rf "$run"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

export XDG_RUNTIME_DIR=$run
socket=kp-wayland-$$
# The compositor ends by itself should this script be killed before its trap
# runs (ctest's limit for the test is 120 s).
timeout -s TERM 115 weston --backend=headless-backend.so --socket="$socket" --no-config \
  --idle-time=0 --width=1920 --height=1080 >"$run/weston.log" 2>&1 &
weston_pid=$!

# Up to 20 s for the socket; a compositor that ends first cannot start here.
for _ in $(seq 200); do
  [ -S "$run/$socket" ] && break
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    wait "$weston_pid" 2>/dev/null
    weston_pid=
    skip "weston could not start: $(grep -v '^ ' "$run/weston.log" | tail -n 3 | tr '\n' ' ')"
  fi
  sleep 0.1
done
[ -S "$run/$socket" ] || skip "weston did not open its socket within 20 s"

# Only Wayland: no X display to fall back on, no desktop's theme plugin.
unset DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export HOME=$run/home XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data
mkdir -p "$HOME"
start=$(date +%s%N)
# In the background, so that a termination request reaches the trap at once.
timeout -k 5 85 "$program" "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=
echo "ran under weston in $((($(date +%s%N) - start) / 1000000)) ms"
if [ "$status" -ne 0 ]; then
  echo "--- weston log"
  cat "$run/weston.log"
  kill -0 "$weston_pid" 2>/dev/null || echo "weston is no longer running"
fi
exit "$status"
