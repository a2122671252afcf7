#!/usr/bin/env bash
# Builds the Debian package from a plain build folder, checks its desktop entry, AppStream metainfo,
# man page and the package itself (lintian), installs it, plays level 1 with the installed game from an
# unrelated folder, removes it.
# Installs with dpkg -i as root (and removes with dpkg -r); otherwise unpacks it into a temporary folder.
# usage: package-check.sh [BUILD DIR]   (default: build/plain-g++)
set -euo pipefail
trap 'rc=$?; echo "package-check: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
dir="$(cd "${1:-build/plain-g++}" && pwd)"
work="$(mktemp -d)"
installed=""
cleanup() {
  if [ -n "$installed" ]; then dpkg -r pinfall >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$dir" && cpack -G DEB -B "$work/out" >/dev/null 2>&1) || { echo "package-check: cpack failed" >&2; exit 1; }
deb="$(ls "$work"/out/pinfall_*.deb)"
echo "package-check: built $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package-check: Depends: $depends"
# The libraries the binary cannot start without (the package names as Debian 12 has them).
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libsqlite3-0 libstdc++6 libc6; do
  case ", $depends" in *", $lib"[\ ,-]*|*", $lib") ;; *) echo "package-check: Depends lacks $lib" >&2; exit 1 ;; esac
done
# The log's libraries are compiled in: a package that still needs them would install them for nothing.
case "$depends" in *libspdlog*|*libfmt*) echo "package-check: Depends names libspdlog or libfmt" >&2; exit 1 ;; esac

dpkg-deb -x "$deb" "$work/tree"
desktop-file-validate "$work/tree/usr/share/applications/pinfall.desktop"
metainfo="$(ls "$work"/tree/usr/share/metainfo/*.metainfo.xml)"
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null
appstream-util validate-relax --nonet "$metainfo" >/dev/null
for size in 16 32 48 64 128 256 512; do
  test -s "$work/tree/usr/share/icons/hicolor/${size}x${size}/apps/pinfall.png"
done
test -s "$work/tree/usr/share/icons/hicolor/scalable/apps/pinfall.svg"
for f in LICENSE NOTICE README.md copyright changelog.gz; do test -s "$work/tree/usr/share/doc/pinfall/$f"; done
zcat "$work/tree/usr/share/man/man6/pinfall.6.gz" >"$work/pinfall.6"
for word in '\-\-version' '\-\-level\-file' '\-\-max\-seconds' '\-\-follow' PINFALL_ASSETS 'EXIT STATUS'; do
  grep -qF -- "$word" "$work/pinfall.6" || { echo "package-check: the man page lacks $word" >&2; exit 1; }
done
# Debian's own package checks. The game stays in bin/ (where the README and the install lay it out)
# rather than Debian's games/ folder.
if ! lintian --fail-on error,warning --suppress-tags package-section-games-but-contains-no-game "$deb" \
    >"$work/lintian.out" 2>&1; then
  grep -v "root privileges" "$work/lintian.out" >&2
  echo "package-check: lintian found faults" >&2
  exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
  # Another job may hold the dpkg lock for a while.
  for _ in $(seq 60); do
    if dpkg -i "$deb" >/dev/null 2>"$work/dpkg.err"; then installed=1; break; fi
    # A failure other than the lock may leave the package half-installed: the clean-up removes it.
    grep -q "lock" "$work/dpkg.err" || { installed=1; cat "$work/dpkg.err" >&2; exit 1; }
    sleep 2
  done
  [ -n "$installed" ] || { echo "package-check: dpkg stayed locked" >&2; exit 1; }
  bin=/usr/bin/pinfall
else
  bin="$work/tree/usr/bin/pinfall"
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$bin" --version
env -u PINFALL_ASSETS "$bin" play --headless --level 1 --bot greedy >"$work/play.out" 2>"$work/play.err"
cat "$work/play.out"
grep -q '"result":"win"' "$work/play.out" || { echo "package-check: level 1 was not won" >&2; exit 1; }
[ ! -s "$work/play.err" ] || { echo "package-check: the run printed on standard error:" >&2; cat "$work/play.err" >&2; exit 1; }

if [ -n "$installed" ]; then
  dpkg -r pinfall >/dev/null
  installed=""
  [ ! -e /usr/bin/pinfall ] || { echo "package-check: dpkg -r left /usr/bin/pinfall" >&2; exit 1; }
  echo "package-check: installed, played and removed"
else
  echo "package-check: unpacked and played (not root: not installed)"
fi
