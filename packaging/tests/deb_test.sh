#!/usr/bin/env bash
# The Debian package: built by cpack, with the dependencies dpkg-shlibdeps
# finds, the udev rule and the postinst; unpacked into a temporary root, the
# program starts from there against the virtual controller.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
info=$(dpkg-deb --info "$deb")
grep -q 'Package: karvonite-gamepad' <<<"$info"
grep -Eq 'Depends:.*libqt5widgets5' <<<"$info" || { echo "no Qt dependency from shlibdeps:"; echo "$info"; exit 1; }
grep -Eq 'Depends:.*libhidapi-hidraw0' <<<"$info" || { echo "no hidapi dependency:"; echo "$info"; exit 1; }
grep -Eq 'Depends:.*fonts-liberation2' <<<"$info" || { echo "no Latin font dependency:"; echo "$info"; exit 1; }
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
grep -q '^\./postinst$' <<<"$control" || { echo "no postinst"; exit 1; }
contents=$(dpkg-deb --contents "$deb")
grep -q '\./usr/lib/udev/rules.d/70-karvonite.rules' <<<"$contents" || { echo "no udev rule"; exit 1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
export HOME=$work/home QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$HOME/.local/share/karvonite/log.txt
"$root/usr/bin/KARVONITE-GamePad" --virtual >"$work/out.txt" 2>&1 &
pid=$!
for _ in $(seq 300); do
  if [ -f "$log" ] && grep -q 'window shown' "$log"; then break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/out.txt"; exit 1; }
grep -q "resources in $root/usr/share/karvonite (installed copy)" "$log" || { cat "$log"; exit 1; }
grep -q 'style sheet: [1-9]' "$log" || { cat "$log"; exit 1; }
echo "package $(basename "$deb") builds, carries its dependencies, and runs unpacked"
