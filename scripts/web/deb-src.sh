#!/usr/bin/env bash
# Writes deb-src entries for every archive of one Debian release that an apt folder installs from:
#   scripts/web/deb-src.sh APT_DIR CODENAME OUT_DIR
# reads APT_DIR/sources.list, APT_DIR/sources.list.d/*.list (one-line form) and
# APT_DIR/sources.list.d/*.sources (deb822 form), any of which may be missing, and writes
# OUT_DIR/pinfall-deb-src.sources and/or OUT_DIR/pinfall-deb-src.list. Entries it wrote before are
# not read back. Exit 1 with one line on standard error when the folder names no archive of CODENAME.
set -euo pipefail
trap 'rc=$?; echo "deb-src: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
[ $# -eq 3 ] || { echo "deb-src: usage: deb-src.sh APT_DIR CODENAME OUT_DIR" >&2; exit 2; }
apt="$1" code="$2" out="$3"
here="$(dirname "$0")"
mkdir -p "$out"
deb822="$out/pinfall-deb-src.sources"
oneline="$out/pinfall-deb-src.list"
rm -f "$deb822" "$oneline"

shopt -s nullglob
for f in "$apt"/sources.list.d/*.sources; do
  [ "$(basename "$f")" = pinfall-deb-src.sources ] && continue
  awk -v code="$code" -f "$here/deb-src.awk" "$f" >>"$deb822"
done
lists=()
[ -f "$apt/sources.list" ] && lists+=("$apt/sources.list")
for f in "$apt"/sources.list.d/*.list; do
  [ "$(basename "$f")" = pinfall-deb-src.list ] || lists+=("$f")
done
if [ ${#lists[@]} -gt 0 ]; then
  awk -v code="$code" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == code || index($i, code "-") == 1) {
    $1 = "deb-src"; print; break } }' "${lists[@]}" >>"$oneline"
fi
[ -s "$deb822" ] || rm -f "$deb822"
[ -s "$oneline" ] || rm -f "$oneline"
if [ ! -e "$deb822" ] && [ ! -e "$oneline" ]; then
  echo "deb-src: no Debian $code archive in $apt/sources.list or $apt/sources.list.d/*.list|*.sources" >&2
  exit 1
fi
