#!/bin/sh
# Installs what the browser build needs (the native build's packages and
# Debian's emscripten, chromium, node, npm and dpkg-dev, through
# scripts/deps.sh) and builds libpng, zlib and GMP for WebAssembly
# from Debian's source packages into build-web-deps/prefix, which the web
# preset finds. Called by
# .ci/run and by hand before `cmake --preset web`. Emscripten's own ports
# would download their sources at build time, which fails offline.
set -e
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
./scripts/deps.sh emscripten chromium nodejs npm dpkg-dev

deps="$PWD/build-web-deps"
prefix="$deps/prefix"
[ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/lib/libgmpxx.a" ] && exit 0
mkdir -p "$deps/src"

# apt-get source needs the source lists: add Debian's, beside the binary ones.
if ! apt-get source --download-only -qq --print-uris zlib >/dev/null 2>&1; then
    . /etc/os-release
    list=/etc/apt/sources.list.d/verali-deb-src.sources
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$VERSION_CODENAME" "$VERSION_CODENAME" | $sudo tee "$list" >/dev/null
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq \
        -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- -o APT::Get::List-Cleanup=0
fi
cd "$deps/src"
[ -d zlib ] || { apt-get source -qq zlib >/dev/null && mv "$(ls -d zlib-*/ | head -1)" zlib; }
[ -d libpng ] || { apt-get source -qq libpng1.6 >/dev/null && mv "$(ls -d libpng1.6-*/ | head -1)" libpng; }
[ -d gmp ] || { apt-get source -qq gmp >/dev/null && mv "$(ls -d gmp-*/ | head -1)" gmp; }

jobs="-j${VERALI_JOBS:-4}"
# zlib's own configure and makefile (its CMake list wants Windows files the
# Debian source leaves out); built out of the source tree.
rm -rf "$deps/zlib-build" && cp -r zlib "$deps/zlib-build"
(cd "$deps/zlib-build" && CFLAGS="-O3" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make $jobs libz.a >/dev/null && emmake make install >/dev/null)

emcmake cmake -S libpng -B "$deps/png-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="-O3" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DSKIP_INSTALL_EXPORT=ON -DSKIP_INSTALL_EXECUTABLES=ON \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON >/dev/null
cmake --build "$deps/png-build" $jobs >/dev/null
cmake --install "$deps/png-build" >/dev/null
# GMP and its C++ layer for the tests' exact arithmetic: portable C (no
# assembly); Debian's source leaves out the manual, whose makefile
# configure still wants.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" # emcc's optimiser needs acorn
rm -rf "$deps/gmp-build" && cp -r gmp "$deps/gmp-build"
mkdir -p "$deps/gmp-build/doc"
printf 'all:\ninstall:\ncheck:\nclean:\ndistclean:\n' >"$deps/gmp-build/doc/Makefile.in"
(cd "$deps/gmp-build" && emconfigure ./configure --host=none --disable-assembly --enable-cxx \
    --disable-shared --enable-static --prefix="$prefix" CC_FOR_BUILD=gcc CFLAGS=-O2 \
    CXXFLAGS=-O2 >/dev/null && emmake make $jobs >/dev/null && emmake make install >/dev/null)
echo "libpng, zlib and GMP for WebAssembly in $prefix"
