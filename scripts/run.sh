#!/usr/bin/env bash
# Sets everything up and starts the program with the virtual controller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/bin/KARVONITE-GamePad" --virtual "$@"
