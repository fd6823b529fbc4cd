#!/usr/bin/env bash
# The program through the accessibility bus a screen reader uses: an X
# server of its own with a small window manager (so the window is activated
# and Qt announces the program), a private session bus, the AT-SPI bus and
# its registry, and the program on the virtual controller. The check itself
# is atspi_check.py (pyatspi).
#
# Exits 77 (skipped) naming what is missing when a program it needs is not
# installed (scripts/setup.sh installs them all); any other failure fails.
#
# usage: atspi_test.sh <bin folder> <check script> [arguments for the check]
# The screen is 1920x1080 at 150 % (Xft.dpi 144) unless KP_SCREEN (WxH) and
# KP_DPI say otherwise.
set -uo pipefail
bin=$1
check=$2
shift 2

skip() {
  echo "SKIPPED: $*"
  exit 77
}

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is not installed (package at-spi2-core)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (package xvfb)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (package dbus)"
command -v xrdb >/dev/null || skip "xrdb is not installed (package x11-xserver-utils)"
wm=
for candidate in openbox xfwm4; do
  command -v "$candidate" >/dev/null && wm=$candidate && break
done
[ -n "$wm" ] || skip "no small window manager (package openbox)"
# Debian's pyatspi is for the system's Python, whatever python3 is first on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || skip "python3 is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is not installed for $python (package python3-pyatspi)"

work=$(mktemp -d) || exit 1
chmod 700 "$work"
xvfb_pid=
finish() {
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# A portable copy of its own, so its settings land in the temporary folder.
copy=$work/bin
mkdir -p "$copy/config"
cp "$bin/KARVONITE-GamePad" "$copy/"
for part in images language Font-OPPOSans; do
  [ -e "$bin/$part" ] && ln -s "$bin/$part" "$copy/$part"
done
cp "$bin/config/appstylesheet.qss" "$copy/config/"
touch "$copy/karvonite-portable"

# The server writes its display number once it accepts connections; it ends
# by itself should this script be killed before its trap runs.
screen=${KP_SCREEN:-1920x1080}
dpi=${KP_DPI:-144}
timeout -s TERM 110 Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb could not start: $(tail -n 2 "$work/xvfb.log" | tr '\n' ' ')"
  sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not start within 10 s"
export DISPLAY=:$(head -n 1 "$work/display")
# The desktop's scale as desktops set it on X11: the window is scaled and
# screen readers must still get the places of its controls on the screen.
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || skip "xrdb could not set Xft.dpi"

unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export KP_ATSPI_SCREEN=$screen KP_ATSPI_DPI=$dpi KP_ATSPI_PROGRAM=$copy/KARVONITE-GamePad KP_ATSPI_LAUNCHER=$launcher KP_ATSPI_WM=$wm KP_ATSPI_WORK=$work

start=$(date +%s%N)
timeout -k 5 95 dbus-run-session -- "$python" "$check" "$@"
status=$?
echo "ran in $((($(date +%s%N) - start) / 1000000)) ms"
exit "$status"
