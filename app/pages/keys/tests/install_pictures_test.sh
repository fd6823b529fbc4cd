#!/usr/bin/env bash
# Installs into a temporary prefix and checks that the key pictures arrive,
# those whose names hold spaces and Chinese characters included.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work" >/dev/null
images=$work/share/karvonite/images
missing=0
for name in "keyPad_slices/red-l-u 拷贝" "keyPad_slices/red-r-d 拷贝" "keyPad_slices/blue-r 拷贝 2" \
            "keyPad_slices/esc-sel" "keyboardSet_slices/space-def" "anchor_slices/bg"; do
  for suffix in .png @2x.png; do
    if [ ! -s "$images/$name$suffix" ]; then
      echo "not installed: $name$suffix"
      missing=1
    fi
  done
done
built=$(cd "$build/bin/images" && find . -name '*.png' | wc -l)
installed=$(cd "$images" && find . -name '*.png' | wc -l)
[ "$built" -eq "$installed" ] || { echo "built $built pictures, installed $installed"; missing=1; }
exit $missing
