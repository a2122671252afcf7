#!/usr/bin/env bash
# Fails when C++ files differ from the layout .clang-format fixes, naming each one.
#   scripts/check-format.sh                 every .h and .cpp under engine lib game app tests bench tools
#   scripts/check-format.sh FILE...         just these (e.g. the files a change touches); files that are
#                                           not C++ or no longer exist are passed over
# Fix a file with `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (scripts/setup.sh)" >&2; exit 2; }

files=()
if (($#)); then
    for f in "$@"; do
        case "$f" in *.h | *.cpp) [[ -f "$f" ]] && files+=("$f") ;; esac
    done
else
    dirs=()
    for d in engine lib game app tests bench tools; do [[ -d "$d" ]] && dirs+=("$d"); done
    ((${#dirs[@]})) || exit 0
    while IFS= read -r -d '' f; do files+=("$f"); done < <(
        find "${dirs[@]}" \( -name '*.h' -o -name '*.cpp' \) -type f -print0 | sort -z)
fi
((${#files[@]})) || exit 0

# One clang-format per file, a few at a time; each prints the name of a file whose layout differs.
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P 4 sh -c \
    'clang-format --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' check-format | sort)
if [[ -n "$differ" ]]; then
    echo "$differ" | sed 's/$/: differs from .clang-format (clang-format -i fixes it)/'
    echo "check-format: $(echo "$differ" | wc -l) of ${#files[@]} files differ" >&2
    exit 1
fi
