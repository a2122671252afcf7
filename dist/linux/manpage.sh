#!/bin/sh
# Writes the man page pinfall.6 from the game's own --help texts, so the page never drifts from them.
# usage: manpage.sh PINFALL_BINARY TEMPLATE VERSION DATE OUT
set -eu
bin="$1" template="$2" version="$3" date="$4" out="$5"

# CLI11's help: "  --flag TYPE   description", or the description alone on the next, deeper line.
options() {
    "$bin" "$@" --help | awk '
        function esc(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); return s }
        function flush() {
            if (head == "") return
            n = index(head, " ")
            flags = n ? substr(head, 1, n - 1) : head
            rest = n ? substr(head, n + 1) : ""
            if (flags ~ /--help/) { head = ""; desc = ""; return }
            gsub(/,/, ", ", flags)
            printf ".TP\n\\fB%s\\fR", esc(flags)
            if (rest != "") printf " \\fI%s\\fR", esc(rest)
            printf "\n\\&%s\n", esc(desc)
            head = ""; desc = ""
        }
        /^Options:/ { inopts = 1; next }
        /^[^ ]/ { flush(); inopts = 0; next }
        !inopts { next }
        /^ *$/ { flush(); next }
        /^  -/ {
            flush()
            line = substr($0, 3)
            split_at = match(line, /   +/)
            if (split_at) { head = substr(line, 1, split_at - 1); desc = substr(line, split_at + RLENGTH) }
            else { head = line; desc = "" }
            sub(/ +$/, "", head)
            next
        }
        { d = $0; sub(/^ +/, "", d); desc = desc == "" ? d : desc " " d }
        END { flush() }
    '
}

# The first line of a sub-command's help is what it does.
summary() { "$bin" "$1" --help | head -n 1 | sed -e 's/\\/\\e/g' -e 's/-/\\-/g'; }

# The sub-commands, as the main help lists them.
subcommands() { "$bin" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } /^$/ { on = 0 }'; }

commands() {
    for c in $(subcommands); do
        printf '.SS "pinfall %s"\n%s.\n' "$c" "$(summary "$c")"
        options "$c"
    done
}

tmp="$out.tmp"
{
    while IFS= read -r line; do
        case "$line" in
            @OPTIONS@) options ;;
            @COMMANDS@) commands ;;
            *) printf '%s\n' "$line" | sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$date/g" ;;
        esac
    done <"$template"
} >"$tmp"
mv "$tmp" "$out"
