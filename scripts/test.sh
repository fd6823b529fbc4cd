#!/usr/bin/env bash
# Sets everything up and runs every test: the full build, then the program
# and the library again under AddressSanitizer+UBSan, the library under
# ThreadSanitizer, then the fuzz targets for a short, fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
build=${BUILD_DIR:-$root/build}

echo "== full build and tests"
"$root/scripts/build.sh"
(cd "$build" && ctest -j2 --output-on-failure)

echo "== program and library under AddressSanitizer and UBSan"
# Optimised a little and with line tables only: the reports keep file and
# line, the build and the runs stay short. Install and packaging tests are
# left to the full build above. Qt keeps some of its own objects to the end
# of the process, so leaks are looked for in the library's tests only; the
# program's tests look for memory used after it was freed or out of bounds.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ASAN_OPTIONS=detect_leaks=0 BUILD_DIR=$build-asan "$root/scripts/build.sh" -DKPAD_BENCH=OFF \
  -DKPAD_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
(cd "$build-asan" && ctest -j2 -L padlib --output-on-failure)
(cd "$build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest -j2 -LE 'padlib|packaging' -E 'install|wayland' --output-on-failure)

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
