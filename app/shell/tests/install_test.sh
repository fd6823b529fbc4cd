#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program twice, as
# the user running the test (root in CI): both starts find the style sheet in
# <prefix>/share/karvonite, and nothing is written below the prefix.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

export HOME=$work/home QT_QPA_PLATFORM=offscreen
unset XDG_CONFIG_HOME XDG_DATA_HOME KARVONITE_HID_BUS
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
log=$HOME/.local/share/karvonite/log.txt

listing() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(listing)

start_once() {
  local n=$1
  "$prefix/bin/KARVONITE-GamePad" --virtual >"$work/out$n" 2>&1 &
  local pid=$!
  # Up to 30 s for the window; then a termination request ends it normally.
  for _ in $(seq 300); do
    if [ -f "$log" ] && [ "$(grep -c 'window shown' "$log")" -ge "$n" ]; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "start $n: exit status $status"; cat "$work/out$n"; exit 1; }
}

start_once 1
start_once 2

shown=$(grep -c 'window shown' "$log" || true)
[ "$shown" -eq 2 ] || { echo "window shown $shown times, want 2"; cat "$log"; exit 1; }
resources=$(grep -c "resources in $prefix/share/karvonite (installed copy)" "$log" || true)
[ "$resources" -eq 2 ] || { echo "resources not read from the prefix on both starts"; cat "$log"; exit 1; }
if grep -q 'style sheet: 0 characters' "$log" || [ "$(grep -c 'style sheet: [1-9]' "$log")" -ne 2 ]; then
  echo "a start without its style sheet"; cat "$log"; exit 1
fi
[ -f "$HOME/.config/karvonite/config/user.ini" ] || { echo "settings not under XDG config"; exit 1; }
after=$(listing)
if [ "$before" != "$after" ]; then
  echo "the prefix changed:"; diff <(echo "$before") <(echo "$after"); exit 1
fi
echo "installed program started twice from $prefix, styled, prefix unchanged"
