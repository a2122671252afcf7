#!/usr/bin/env bash
# Writes assets/i18n/pinfall.pot, the template of every player-facing text: the game's texts passed to
# Tr / TrN / N_ in the code, the browser page's own texts passed to t() in app/web/shell/page.js, and the
# desktop entry's menu texts.
# Then merges the template into every language's catalogue (msgmerge), so a new text shows up there
# as untranslated. Run it after adding or changing a player-facing text.
#   scripts/i18n-extract.sh --check   changes nothing; fails when the template misses a text of the code
#                                     or keeps one the code no longer has
set -euo pipefail
check=false
[ "${1:-}" = --check ] && check=true
cd "$(dirname "$0")/.."
out=assets/i18n/pinfall.pot
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
find engine lib game app -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$tmp/files"
xgettext --language=C++ --from-code=UTF-8 --keyword --keyword=Tr:2 --keyword=TrN:2,3 --keyword=N_ \
  --add-comments=TRANSLATORS: --sort-by-file --no-wrap --package-name=Pinfall --msgid-bugs-address=pinfall \
  --files-from="$tmp/files" --output="$tmp/code.pot" 2>&1 |
  grep -v "should not contain the '\\\\r' escape sequence" >&2 || true  # the game's texts keep their line ends
xgettext --language=JavaScript --from-code=UTF-8 --keyword --keyword=t --add-comments=TRANSLATORS: \
  --sort-by-file --no-wrap --package-name=Pinfall --msgid-bugs-address=pinfall \
  app/web/shell/page.js --output="$tmp/page.pot"
# The desktop entry's menu texts (the name stays Pinfall in every language).
xgettext --language=Desktop --from-code=UTF-8 --keyword --keyword=GenericName --keyword=Comment --keyword=Keywords \
  --sort-by-file --no-wrap --package-name=Pinfall --msgid-bugs-address=pinfall \
  dist/linux/pinfall.desktop --output="$tmp/desktop.pot"
msgcat --use-first --no-wrap --sort-by-file "$tmp/code.pot" "$tmp/page.pot" "$tmp/desktop.pot" 2>/dev/null |
  sed -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
      -e '/^"POT-Creation-Date:/d' > "$tmp/all.pot"
if $check; then
  ids() { msgcat --no-wrap --sort-output "$1" 2>/dev/null | grep -E '^msgid(_plural)? '; }
  if ! diff <(ids "$out") <(ids "$tmp/all.pot") >&2; then
    echo "i18n: $out is not the code's texts (< template, > code): run scripts/i18n-extract.sh" >&2
    exit 1
  fi
  exit 0
fi
mv "$tmp/all.pot" "$out"
for po in assets/i18n/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" "$out"
done
echo "i18n: $(grep -c '^msgid ' "$out") texts in $out" >&2
