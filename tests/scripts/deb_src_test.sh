#!/usr/bin/env bash
# The deb-src step of the web build over every apt layout a Debian 12 machine may have.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/web/deb-src.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0 passed=0

deb822='Types: deb
URIs: http://deb.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.example/debian-security
Suites: bookworm-security
Components: main

Types: deb
Enabled: no
URIs: http://off.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://other.example/debian
Suites: trixie
Components: main'
oneline='# a comment
deb http://deb.example/debian bookworm main
deb [signed-by=/k.gpg] http://deb.example/debian-security bookworm-security main
deb http://other.example/debian trixie main
deb-src http://deb.example/debian bookworm main'

# layout | files to make | exit | deb822 suites expected | one-line entries expected
layouts=(
  "deb822 only|sources.list.d/debian.sources|0|2|0"
  "sources.list only|sources.list|0|0|2"
  "both|sources.list.d/debian.sources sources.list|0|2|2"
  "*.list files only|sources.list.d/a.list sources.list.d/b.list|0|0|4"
  "none|-|1|0|0"
)
for row in "${layouts[@]}"; do
  IFS='|' read -r name files want_rc want_stanzas want_lines <<<"$row"
  apt="$tmp/$passed-$failures/apt" out="$tmp/$passed-$failures/out"
  mkdir -p "$apt/sources.list.d"
  for f in $files; do
    [ "$f" = - ] && continue
    case "$f" in *.sources) printf '%s\n' "$deb822" >"$apt/$f" ;; *) printf '%s\n' "$oneline" >"$apt/$f" ;; esac
  done
  # what an earlier run wrote is never read back as a source
  printf 'deb-src http://stale.example/debian bookworm main\n' >"$apt/sources.list.d/pinfall-deb-src.list"
  err="$("$script" "$apt" bookworm "$out" 2>&1 >/dev/null)"
  rc=$?
  stanzas=0 lines=0
  [ -f "$out/pinfall-deb-src.sources" ] && stanzas="$(grep -c '^Types: deb-src$' "$out/pinfall-deb-src.sources")"
  [ -f "$out/pinfall-deb-src.list" ] && lines="$(grep -c '^deb-src ' "$out/pinfall-deb-src.list")"
  problems=()
  [ "$rc" = "$want_rc" ] || problems+=("exit $rc, expected $want_rc")
  [ "$stanzas" = "$want_stanzas" ] || problems+=("$stanzas deb822 entries, expected $want_stanzas")
  [ "$lines" = "$want_lines" ] || problems+=("$lines one-line entries, expected $want_lines")
  if [ "$want_rc" = 0 ]; then
    [ -z "$err" ] || problems+=("printed: $err")
    cat "$out"/* | grep -q 'stale\|other\.example\|off\.example' && problems+=("kept an entry of another release, a disabled one or its own")
    [ ! -f "$out/pinfall-deb-src.sources" ] || grep -q '^Suites: bookworm bookworm-updates$' "$out/pinfall-deb-src.sources" ||
      problems+=("lost the suites")
  else
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [[ "$err" == *"no Debian bookworm archive"* ]] ||
      problems+=("error was not one clear line: $err")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAIL $name: ${problems[*]}"
  fi
done
echo "deb-src layouts: $passed passed, $failures failed"
[ "$failures" = 0 ]
