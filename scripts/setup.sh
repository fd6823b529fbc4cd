#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libhidapi-dev libudev-dev
  qtbase5-dev qtbase5-private-dev libqt5svg5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  fonts-wqy-microhei fonts-liberation2
  openssl
  xvfb xauth x11-xserver-utils
  # The screen-reader test: a session bus, the AT-SPI bus, pyatspi and a
  # small window manager.
  dbus at-spi2-core python3-pyatspi openbox
  weston qtwayland5
  desktop-file-utils appstream dpkg-dev groff-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
