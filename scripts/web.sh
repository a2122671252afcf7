#!/usr/bin/env bash
# The game in a web browser, built from Debian packages only (nothing is downloaded at build time):
#   scripts/web.sh              installs what it needs, builds the libraries from Debian's source packages
#                               (kept in ${XDG_CACHE_HOME:-~/.cache}/pinfall/web-deps) and the page into
#                               build/web/ (index.html, pinfall.js, pinfall.wasm, the data packages, the web app
#                               manifest and its icons, the service worker sw.js)
#   scripts/web.sh serve [PORT] serves build/web/ on http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh test         builds, then tests the page in headless Chromium (scripts/web/browser_test.py):
#                               on 4G, offline, at three screen sizes
# Safe to run again: each step does only what is missing.
set -euo pipefail
trap 'rc=$?; echo "web: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
command="${1:-build}"

case "$command" in
  serve) exec python3 scripts/web/serve.py build/web "${2:-8080}" ;;
  build | test) ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT] | test]" >&2; exit 2 ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "web: please run as root: $*" >&2; exit 1
  fi
}

scripts/setup.sh --web

# Debian's source packages: a deb-src entry for each archive of this release the machine installs from.
if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  entries="$(mktemp -d)"
  scripts/web/deb-src.sh /etc/apt "$codename" "$entries" || { rm -rf "$entries"; exit 1; }
  echo "web: adding deb-src entries for Debian $codename" >&2
  for f in "$entries"/*; do as_root install -m 644 "$f" /etc/apt/sources.list.d/; done
  rm -rf "$entries"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq || { echo "web: apt-get update failed after adding deb-src entries" >&2; exit 1; }
fi

# The art and sounds are made by the native build; the page packs its assets folder.
. scripts/ccache-env.sh   # both builds' objects: a fresh clone recompiles only what changed
cmake --preset release "${launcher[@]}" >/dev/null
cmake --build --preset release --target pinfall_assets >/dev/null
# ... made lighter for the download: Ogg Vorbis sounds, PNG files with a palette
scripts/web/pack-assets.sh build/release/assets build/web-assets

cache="${XDG_CACHE_HOME:-$HOME/.cache}/pinfall/web-deps"
mkdir -p "$cache"
scripts/web/deps.sh "$cache"
prefix="$cache/prefix"

export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
jobs="$(( $(nproc) < 4 ? $(nproc) : 4 ))"
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="-isystem $prefix/include" \
  -DPINFALL_TESTS=OFF -DPINFALL_BENCH=OFF -DPINFALL_WEB_ASSETS="$PWD/build/web-assets" \
  -DPINFALL_WEB_OUT="$PWD/build/web" "${launcher[@]}" >build/web-cmake.log 2>&1 || { tail -n 40 build/web-cmake.log >&2; exit 1; }
cmake --build build/web-cmake -j "$jobs"

# What a phone downloads: every file, gzip'd as a web host sends it (PNG files as they are).
total=0
for f in build/web/*; do
  raw=$(stat -c %s "$f")
  case "$f" in *.png) sent=$raw ;; *) sent=$(gzip -9 -c "$f" | wc -c) ;; esac
  total=$((total + sent))
  printf 'web: %-34s %6d KiB (%5d KiB sent)\n' "$f" $((raw / 1024)) $((sent / 1024))
done
printf 'web: the whole page: %d KiB sent (%d bytes; the budget is 3,000,000)\n' $((total / 1024)) "$total"
echo "web: the page is in build/web/ (scripts/web.sh serve, then open http://127.0.0.1:8080/)"

if [ "$command" = test ]; then
  python3 scripts/web/browser_test.py build/web build/web-test
fi
