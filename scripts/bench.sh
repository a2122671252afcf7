#!/usr/bin/env bash
# Runs every benchmark and writes docs/performance.md: each figure with its goal, as a median of repeats
# or a ratio measured side by side (machines here are noisy).
#   scripts/bench.sh           the full run (a few minutes), writes docs/performance.md
#   scripts/bench.sh --short   one quick pass of every benchmark (CI), writes build/performance-short.md
set -euo pipefail
trap 'rc=$?; echo "bench: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
short=0
[ "${1:-}" = "--short" ] && short=1
build=build/release
cmake --preset release >/dev/null
cmake --build --preset release -j "${PINFALL_JOBS:-8}" --target pinfall bench_board bench_render bench_pinned_bars >/dev/null
if [ "$short" = 1 ]; then reps=1; runs=1; out=build/performance-short.md; else reps=7; runs=7; out=docs/performance.md; fi
tmp="$(mktemp -d)"
cleanup() {
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

gbench() {  # binary filter name: medians of the repeats as JSON
  local extra=()
  [ "$short" = 1 ] && extra=(--benchmark_min_time=0.05)
  "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" --benchmark_format=json \
    "${extra[@]}" >"$tmp/$3.json" 2>/dev/null
}
gbench bench_board 'BM_FrameOfLargestLevel' board_frame
gbench bench_board 'BM_GreedyBotPlaysLevel' board_bot
gbench bench_render 'BM_SoftwareFrame1080x1920/(0|67)$' render
if [ "$short" = 1 ]; then "$build/bench/bench_pinned_bars" --short >"$tmp/pinned.txt"
else "$build/bench/bench_pinned_bars" --repeats "$reps" >"$tmp/pinned.txt"; fi

# Start-up and peak memory in a window under a virtual display: OpenGL (Mesa) and the software renderer.
display=":$(( 400 + RANDOM % 200 ))"
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
window() {  # driver (or "default") frames tag: one line "wall_s peak_kib user_s sys_s" per run
  local driver=(env SDL_RENDER_DRIVER="$1")
  [ "$1" = default ] && driver=(env -u SDL_RENDER_DRIVER)
  for _ in $(seq "$runs"); do
    data="$(mktemp -d "$tmp/data.XXXX")"
    DISPLAY="$display" SDL_AUDIODRIVER=dummy PINFALL_DATA_DIR="$data" PINFALL_EXIT_AFTER_FRAMES="$2" \
      /usr/bin/time -f "%e %M %U %S" -o "$tmp/t" "${driver[@]}" "$build/app/pinfall" --consent accept >/dev/null 2>&1 || true
    cat "$tmp/t" >>"$tmp/$3.txt"
  done
}
window default 1 warmup  # the first game on a fresh display pays for the server's own start-up
for d in default opengl software; do
  window "$d" 1 "start_$d"
  window "$d" 120 "mem_$d"
done

python3 - "$tmp" "$out" "$short" <<'EOF'
import json, statistics, sys, datetime
tmp, out, short = sys.argv[1], sys.argv[2], sys.argv[3] == "1"

def medians(name):
    rows = json.load(open(f"{tmp}/{name}.json"))["benchmarks"]
    got = {}
    for r in rows:
        if r.get("run_type") == "aggregate" and r.get("aggregate_name") != "median": continue
        got.setdefault(r["run_name"], []).append(r)
    return {k: v[0] if len(v) == 1 and v[0].get("aggregate_name") == "median" else v[0] for k, v in got.items()}

def ns(r, key="real_time"): return r[key] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[r["time_unit"]]
def rows_of(file): return [[float(x) for x in l.split()] for l in open(f"{tmp}/{file}.txt") if l.strip()]
def col(file, i): return statistics.median(r[i] for r in rows_of(file))
def cpu(file): return statistics.median(r[2] + r[3] for r in rows_of(file))

frame = ns(next(iter(medians("board_frame").values()))) / 1e3
bot_run = next(iter(medians("board_bot").values()))
bot_us, bot_wall = bot_run["cpu_us_per_frame"], bot_run["wall_us_per_frame"]
render = medians("render")
# Single-threaded work: its CPU time is its time on a core of its own, whatever else the machine runs.
r0 = ns(render["BM_SoftwareFrame1080x1920/0"], "cpu_time") / 1e6
r67 = ns(render["BM_SoftwareFrame1080x1920/67"], "cpu_time") / 1e6
r67_wall = ns(render["BM_SoftwareFrame1080x1920/67"]) / 1e6
pinned = dict(l.split() for l in open(f"{tmp}/pinned.txt") if len(l.split()) == 2)
ratio = float(pinned["ratio"])
start = {d: col(f"start_{d}", 0) * 1e3 for d in ("default", "opengl", "software")}
start_cpu = {d: cpu(f"start_{d}") * 1e3 for d in ("default", "opengl", "software")}
mem = {d: col(f"mem_{d}", 1) / 1024 for d in ("default", "opengl", "software")}

def row(what, measured, goal, ok): return f"| {what} | {measured} | {goal} | {'yes' if ok else 'no'} |"
rows = [
    row("headless play of the largest shipped level with the greedy bot, time per frame on a core of its own "
        "(the thread's CPU time; wall time on this shared machine in brackets)",
        f"{bot_us:.1f} µs ({1e6 / 60 / bot_us:.0f}× real time; wall {bot_wall:.1f} µs)",
        "≤ 33 µs (≥ 500× real time)", bot_us <= 33),
    row("one frame of the largest level at rest (bench_board)", f"{frame:.1f} µs", "≤ 15 µs", frame <= 15),
    row("engine physics step on the pinned-bars scene against bare Box2D (bench_pinned_bars)",
        f"{ratio:.2f}× ({float(pinned['engine_us_per_step']):.1f} µs against {float(pinned['box2d_us_per_step']):.1f} µs)",
        "≤ 1.1×", ratio <= 1.1),
    row("software-rendered 1080 × 1920 frame, two thirds of the bars rotated (bench_render/67; CPU time, "
        "wall in brackets)", f"{r67:.2f} ms ({r0:.2f} ms with none rotated; wall {r67_wall:.2f} ms)",
        "≤ 6 ms whatever the rotation", max(r0, r67) <= 6),
    row("process start to first presented frame in the window, the renderer chosen by default here (CPU "
        "time of the process; wall in brackets)", f"{start_cpu['default']:.0f} ms (wall {start['default']:.0f} ms)",
        "≤ 120 ms", start_cpu["default"] <= 120),
    row("process start to first presented frame in the window, OpenGL through Mesa / software renderer "
        "(wall)", f"{start['opengl']:.0f} ms / {start['software']:.0f} ms", "≤ 120 ms", start["opengl"] <= 120),
    row("peak memory in the window over 2 s, the renderer chosen by default here",
        f"{mem['default']:.1f} MiB", "≤ 60 MiB", mem["default"] <= 60),
    row("peak memory in the window over 2 s, OpenGL through Mesa / software renderer",
        f"{mem['opengl']:.1f} MiB / {mem['software']:.1f} MiB", "≤ 60 MiB with either",
        max(mem["opengl"], mem["software"]) <= 60),
]
with open(out, "w") as f:
    f.write("# Performance\n\n")
    f.write("Written by `scripts/bench.sh`" + (" --short (one pass each, not for quoting)" if short else "") +
            f" on {datetime.date.today().isoformat()}, RelWithDebInfo. Times are medians of repeats; the physics "
            "figure is a ratio measured side by side in one program. Start-up and memory are whole-process "
            "figures (`/usr/bin/time`) of the game under Xvfb with `PINFALL_EXIT_AFTER_FRAMES`. The machines "
            "here are shared and often loaded several times over, so single-threaded figures are judged by "
            "their CPU time (their time on a core of their own) and the wall time is given beside it.\n\n")
    f.write("| what | measured | goal | met? |\n|---|---|---|---|\n" + "\n".join(rows) + "\n")
    f.write("\n" + open("bench/NOTES.md").read())
print(open(out).read())
EOF
