#!/usr/bin/env bash
# Fails when an #include points up the layers (docs/architecture.md has the picture):
#   engine/ < lib/ < game/ < app/, and inside game/ by folder:
#   config, utility < rules < tracker < component < controller < ads < ui, loading
#   < templates, game/*.{h,cpp} (the setup) < tools
# A folder may include its own layer and the layers below it. The play rules stand on config/ alone:
# they include nothing of engine/, lib/ or game/ but config/ and themselves. A new folder of game/ must
# be given a layer here before it can be used.
set -euo pipefail
trap 'rc=$?; echo "check-layers: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."

grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|lib|game|app)/[^"]*"' engine lib game app \
    --include='*.h' --include='*.cpp' |
awk -F: '
function rank(path,    top, parts, n) {
    n = split(path, parts, "/")
    top = parts[1]
    if (top == "engine") return 0
    if (top == "lib") return 100
    if (top == "app") return 900
    if (top != "game") return -1
    if (n == 2) return 260                  # game/GameSetup.h and the other setup files
    sub_ = parts[2]
    if (sub_ == "config" || sub_ == "utility") return 200
    if (sub_ == "rules") return 205
    if (sub_ == "tracker") return 210
    if (sub_ == "component") return 220
    if (sub_ == "controller") return 230
    if (sub_ == "ads") return 240
    if (sub_ == "ui" || sub_ == "loading") return 250
    if (sub_ == "templates") return 260
    if (sub_ == "tools") return 270
    return -1
}
{
    file = $1; line = $2
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    from = rank(file); to = rank(target)
    if (from < 0) { printf "%s:%s: the folder of %s has no layer in scripts/check-layers.sh\n", file, line, file; bad = 1; next }
    if (to < 0) { printf "%s:%s: %s is in a folder without a layer\n", file, line, target; bad = 1; next }
    if (to > from) { printf "%s:%s: includes %s, a higher layer\n", file, line, target; bad = 1; next }
    if (file ~ /^game\/rules\// && target !~ /^game\/(rules|config)\//) {
        printf "%s:%s: includes %s; the play rules include only game/config and game/rules\n", file, line, target
        bad = 1
    }
}
END { exit bad }
'
