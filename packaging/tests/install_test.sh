#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives every piece a user or a
# developer needs, the validators accept the desktop files, the library
# builds a C program through pkg-config, and each installed program starts.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(cd "$prefix" && dirname "$(find . -name 'libKarvonitePad.so.*' | head -1)")

need() { [ -e "$prefix/$1" ] || { echo "missing after install: $1"; exit 1; }; }
for f in bin/KARVONITE-GamePad bin/karvonitectl bin/karvonite-virtualpad include/karvonitepad.h include/karvonitepad_types.h \
         "$libdir/libKarvonitePad.so" "$libdir/pkgconfig/karvonitepad.pc" \
         share/karvonite/config/appstylesheet.qss share/karvonite/language/Translation_en.qm \
         share/applications/org.karvonite.GamePad.desktop \
         share/icons/hicolor/scalable/apps/org.karvonite.GamePad.svg \
         share/metainfo/org.karvonite.GamePad.metainfo.xml \
         share/man/man1/karvonitectl.1 share/bash-completion/completions/karvonitectl \
         lib/udev/rules.d/70-karvonite.rules; do
  need "$f"
done
[ ! -e "$prefix/bin/karvonite-portable" ] || { echo "the portable marker was installed"; exit 1; }
soname=$(objdump -p "$prefix/$libdir/libKarvonitePad.so" | awk '/SONAME/ {print $2}')
[ "$soname" = "libKarvonitePad.so.1" ] || { echo "SONAME is '$soname'"; exit 1; }

desktop-file-validate "$prefix/share/applications/org.karvonite.GamePad.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.karvonite.GamePad.metainfo.xml" >/dev/null

# A small C program built against the installed library through pkg-config.
cat > "$work/probe.c" <<'C'
#include <karvonitepad.h>
#include <stdio.h>
int main(void) {
    printf("%d\n", GetLastErr());
    return 0;
}
C
flags=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs karvonitepad)
cc -std=c11 -Wall -Werror "$work/probe.c" -o "$work/probe" $flags
[ "$(LD_LIBRARY_PATH="$prefix/$libdir" "$work/probe")" = "-1" ] || { echo "probe: wrong answer before Init"; exit 1; }

# Each installed program starts.
export HOME=$work/home QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
"$prefix/bin/karvonitectl" --version | grep -q '^karvonitectl '
"$prefix/bin/karvonitectl" --virtual-state "$work/pad.json" list | grep -q '^2345:e02d '
"$prefix/bin/karvonite-virtualpad" --help | grep -q -- '--bus'
"$prefix/bin/KARVONITE-GamePad" --version | grep -q 'KARVONITE-GamePad'
man -l "$prefix/share/man/man1/karvonitectl.1" >/dev/null 2>&1 || groff -man -Tutf8 "$prefix/share/man/man1/karvonitectl.1" >/dev/null
echo "install into $prefix complete; validators pass; pkg-config builds; programs start"
