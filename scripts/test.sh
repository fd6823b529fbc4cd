#!/usr/bin/env bash
# Sets everything up and runs every test: the full build, then the device
# library again under AddressSanitizer+UBSan and under ThreadSanitizer, then
# the fuzz targets for a short, fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
build=${BUILD_DIR:-$root/build}

echo "== full build and tests"
"$root/scripts/build.sh"
(cd "$build" && ctest -j2 --output-on-failure)

echo "== device library under AddressSanitizer and UBSan"
BUILD_DIR=$build-asan "$root/scripts/build.sh" -DKPAD_LIBRARY_ONLY=ON -DKPAD_BENCH=OFF \
  -DKPAD_SANITIZE=address,undefined
(cd "$build-asan" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest -j2 -L padlib --output-on-failure)

echo "== device library under ThreadSanitizer"
BUILD_DIR=$build-tsan "$root/scripts/build.sh" -DKPAD_LIBRARY_ONLY=ON -DKPAD_BENCH=OFF \
  -DKPAD_SANITIZE=thread
# TSan needs the classic address-space layout on newer kernels.
(cd "$build-tsan" && TSAN_OPTIONS=halt_on_error=1 setarch "$(uname -m)" -R ctest -j2 -L padlib --output-on-failure)

if [ -f "$root/padlib/fuzz/CMakeLists.txt" ]; then
  echo "== fuzz targets"
  BUILD_DIR=$build-fuzz "$root/scripts/build.sh" -DKPAD_LIBRARY_ONLY=ON -DKPAD_BENCH=OFF -DKPAD_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
  (cd "$build-fuzz" && ctest -j2 -L fuzz --output-on-failure)
fi
