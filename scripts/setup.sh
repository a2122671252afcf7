#!/usr/bin/env bash
# Installs the Debian packages Pinfall builds and runs with; does nothing when they are present.
set -euo pipefail
trap 'rc=$?; echo "setup: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libtweeny-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-dejavu-core
  # the languages: catalogues compiled and extracted (gettext), the CJK font subset at build time
  gettext fonts-noto-cjk python3-fonttools
)
for arg in "$@"; do
  case "$arg" in
    --ci)
      # the windowed smoke test: a virtual display, a way to wait for the window, a screenshot
      PACKAGES+=(xvfb xdotool x11-apps x11-utils imagemagick)
      # the fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizers
      PACKAGES+=(clang-14 libclang-rt-14-dev)
      # the packager's builds: a second compiler, a cache of their objects, the Debian package's
      # library dependencies (dpkg-shlibdeps), and the checks of its desktop entry, AppStream
      # metainfo and package
      PACKAGES+=(clang ccache dpkg-dev desktop-file-utils appstream appstream-util lintian)
      # the difficulty farm's check (scripts/farm/check.sh): a local Dask cluster
      PACKAGES+=(python3-distributed)
      # the layout check of the code (scripts/check-format.sh)
      PACKAGES+=(clang-format) ;;
    --farm) PACKAGES+=(python3-distributed) ;;  # the difficulty farm's client, scheduler and workers
    --fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev) ;;
    --web)
      # the browser build (scripts/web.sh): the compiler and its JavaScript optimiser, what unpacks
      # Debian's source packages (dpkg-dev, xz-utils), what makes SQLite's one-file source (make, tcl),
      # what makes the page's sounds, art and font lighter (vorbis-tools, pngquant, python3-fonttools),
      # a browser
      PACKAGES+=(emscripten node-acorn dpkg-dev xz-utils make tcl vorbis-tools pngquant python3-fonttools
        chromium python3) ;;
  esac
done
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: please install these Debian packages as root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
