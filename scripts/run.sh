#!/usr/bin/env bash
# Sets everything up and starts the program with the virtual controller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
bin=${BUILD_DIR:-$root/build}/bin
if [ -x "$bin/KARVONITE-GamePad" ]; then
  exec "$bin/KARVONITE-GamePad" --virtual "$@"
fi
echo "The program is not built yet; starting the virtual controller alone." >&2
bus=$(mktemp -d)
exec "$bin/karvonite-virtualpad" --bus "$bus" --demo "$@"
