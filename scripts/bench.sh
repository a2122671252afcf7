#!/usr/bin/env bash
# Runs every benchmark and writes docs/performance.md: each figure with its goal, as a median of repeats
# or a ratio measured side by side (machines here are noisy).
#   scripts/bench.sh           the full run (a few minutes), writes docs/performance.md
#   scripts/bench.sh --short   one quick pass of every benchmark (CI), writes build/performance-short.md
# With PINFALL_BEFORE set to the release build folder of an earlier commit, the plays per core-second
# and the first frame of a headless run are measured for it too, in turns with this build's, and shown
# beside them.
set -euo pipefail
trap 'rc=$?; echo "bench: stopped at line $LINENO: \"$BASH_COMMAND\" failed (exit $rc)" >&2' ERR
cd "$(dirname "$0")/.."
short=0
[ "${1:-}" = "--short" ] && short=1
build=build/release
cmake --preset release >/dev/null
cmake --build --preset release -j "${PINFALL_JOBS:-8}" --target pinfall bench_board bench_render bench_pinned_bars bench_frame >/dev/null
if [ "$short" = 1 ]; then reps=1; runs=1; out=build/performance-short.md; else reps=7; runs=7; out=docs/performance.md; fi
# Single-threaded figures run on one core of their own choosing (the last one this process may use).
core="$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')"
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
if [ "$short" = 1 ]; then taskset -c "$core" "$build/bench/bench_pinned_bars" --short >"$tmp/pinned.txt"
else taskset -c "$core" "$build/bench/bench_pinned_bars" --repeats "$reps" >"$tmp/pinned.txt"; fi

before="${PINFALL_BEFORE:-}"
if [ -n "$before" ] && [ ! -x "$before/app/pinfall" ]; then
  echo "bench: PINFALL_BEFORE=$before holds no app/pinfall" >&2
  exit 2
fi
# Plays per core-second: the difficulty measurement of levels 13-40 on one core (28 levels; the plays per
# level are counted from the table it writes: the judge once, every other player --plays times).
plays=2; [ "$short" = 1 ] && plays=1
for _ in $(seq "$(( short ? 1 : 3 ))"); do
  for which in after ${before:+before}; do
    dir="$build"; [ "$which" = before ] && dir="$before"
    /usr/bin/time -f "%e %M %U %S" -o "$tmp/t" taskset -c "$core" "$dir/app/pinfall" difficulty --levels 13-40 \
      --plays "$plays" --jobs 1 --csv "$tmp/difficulty-$which.csv" --png "$tmp/difficulty.png" >/dev/null 2>&1
    cat "$tmp/t" >>"$tmp/difficulty_$which.txt"
  done
done
if [ -n "$before" ] && ! cmp -s "$tmp/difficulty-after.csv" "$tmp/difficulty-before.csv"; then
  echo "bench: the two builds measure levels 13-40 differently; their plays are not the same work" >&2
  exit 1
fi
# A headless run of one level to its first frame: the whole process (its CPU time from wait4, finer than
# /usr/bin/time's hundredths), and inside a running process (bench_board's boot of a level to its first frame).
# A process that does nothing (/bin/true) is measured in the same turns: the floor of any process here.
python3 - "$core" "$runs" "$tmp" "$build/app/pinfall" ${before:+"$before/app/pinfall"} <<'EOF'
import os, subprocess, sys, time
core, runs, tmp, binaries = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
names = ("after", "before")[:len(binaries)]
files = [open(f"{tmp}/first_frame_{which}.txt", "w") for which in names + ("nothing",)]
play = ["play", "--headless", "--level", "1", "--max-seconds", "0.0167"]
commands = [[b] + play for b in binaries] + [["/bin/true"]]
for _ in range(max(5, runs) * 3):
    for command, out in zip(commands, files):
        t0 = time.perf_counter()
        p = subprocess.Popen(command,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=lambda: os.sched_setaffinity(0, {int(core)}))
        _, _, ru = os.wait4(p.pid, 0)
        print(time.perf_counter() - t0, 0, ru.ru_utime, ru.ru_stime, file=out)
EOF
gbench bench_board 'BM_LoadAndStartLevel' board_start

# The window under a virtual display as large as the largest window measured.
display=":$(( 400 + RANDOM % 200 ))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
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
window default 1 start_default
window default 120 mem_default
# The real frame beside a bare present, in turns in one program, on one core.
if [ "$short" = 1 ]; then frame_args=(--frames 60 --repeats 1); else frame_args=(--frames 240 --repeats 3); fi
DISPLAY="$display" taskset -c "$core" "$build/bench/bench_frame" "${frame_args[@]}" >"$tmp/frame.txt"
# Drawn whole (sprites kept at their size), and as the window drew before (whole, scaled on every draw).
if [ "$short" = 1 ]; then frame_args=(--frames 60 --repeats 1); else frame_args=(--frames 240 --repeats 1); fi
DISPLAY="$display" taskset -c "$core" "$build/bench/bench_frame" "${frame_args[@]}" --whole >"$tmp/frame_whole.txt"
DISPLAY="$display" taskset -c "$core" "$build/bench/bench_frame" "${frame_args[@]}" --before >"$tmp/frame_before.txt"

python3 - "$tmp" "$out" "$short" <<'EOF'
import datetime, json, os, statistics, sys
tmp, out, short = sys.argv[1], sys.argv[2], sys.argv[3] == "1"

def medians(name):
    rows = json.load(open(f"{tmp}/{name}.json"))["benchmarks"]
    got = {}
    for r in rows:
        if r.get("run_type") == "aggregate" and r.get("aggregate_name") != "median": continue
        got.setdefault(r["run_name"], []).append(r)
    return {k: v[0] for k, v in got.items()}

def ns(r, key="real_time"): return r[key] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[r["time_unit"]]
# /usr/bin/time notes a failed run on a line of its own before its figures ("Command exited with ...").
def rows_of(file): return [[float(x) for x in l.split()] for l in open(f"{tmp}/{file}.txt")
                           if l.strip() and not l.startswith("Command")]
def col(file, i): return statistics.median(r[i] for r in rows_of(file))
def cpu(file): return statistics.median(r[2] + r[3] for r in rows_of(file))

frame = ns(next(iter(medians("board_frame").values()))) / 1e3
bot_run = next(iter(medians("board_bot").values()))
bot_us, bot_wall = bot_run["cpu_us_per_frame"], bot_run["wall_us_per_frame"]
pinned = dict(l.split() for l in open(f"{tmp}/pinned.txt") if len(l.split()) == 2)
ratio = float(pinned["ratio"])
same = pinned["same_work"] == "yes"
# The table names the judge ("greedy") and a win_<player> column (beside its _lo and _hi bounds) for
# every player measured --plays times; its rows are the levels.
with open(f"{tmp}/difficulty-after.csv") as table:
    header, *levels = [l.rstrip("\n").split(",") for l in table if l.strip()]
measured = [c for c in header if c.startswith("win_") and not c.endswith(("_lo", "_hi"))]
plays = len(levels) * (1 + len(measured) * (1 if short else 2))
plays_rate = plays / cpu("difficulty_after")
first_cpu, first_wall = cpu("first_frame_after") * 1e3, col("first_frame_after", 0) * 1e3
measured_before = os.path.exists(f"{tmp}/difficulty_before.txt")
if measured_before:
    plays_before = plays / cpu("difficulty_before")
    first_before = cpu("first_frame_before") * 1e3
    plays_text = f"{plays_rate:.0f} (before: {plays_before:.0f}; {plays_rate / plays_before:.2f}× as many)"
    first_text = (f"{first_cpu:.1f} ms (wall {first_wall:.1f} ms; before: {first_before:.1f} ms, "
                  f"wall {col('first_frame_before', 0) * 1e3:.1f} ms)")
else:
    plays_text, first_text = f"{plays_rate:.0f}", f"{first_cpu:.1f} ms (wall {first_wall:.1f} ms)"
first_text += f"; `/bin/true` in the same turns: {cpu('first_frame_nothing') * 1e3:.1f} ms"
boot_ms = ns(next(iter(medians("board_start").values())), "cpu_time") / 1e6
start, start_cpu = col("start_default", 0) * 1e3, cpu("start_default") * 1e3
mem = col("mem_default", 1) / 1024

def frame_table(file):  # (size, state) -> game, bare, ratio, step, record, draw, present, board moving, its frames
    got = {}
    for l in open(f"{tmp}/{file}.txt"):
        p = l.split()
        if len(p) == 11 and "x" in p[0] and p[1] in ("moving", "rest"):
            got[(p[0], p[1])] = tuple(float(x) for x in p[2:])
    return got
real, whole, before = frame_table("frame"), frame_table("frame_whole"), frame_table("frame_before")

def row(what, measured, goal, ok): return f"| {what} | {measured} | {goal} | {'yes' if ok else 'no'} |"
rows = [
    row("headless play of the largest shipped level with the greedy bot, time per frame (the thread's CPU "
        "time; wall time in brackets) (bench_board)",
        f"{bot_us:.1f} µs ({1e6 / 60 / bot_us:.0f}× real time; wall {bot_wall:.1f} µs)",
        "≤ 33 µs (≥ 500× real time)", bot_us <= 33),
    row("one frame of the largest level at rest (bench_board)", f"{frame:.1f} µs", "≤ 15 µs", frame <= 15),
    row("engine physics step on the pinned-bars scene against bare Box2D on exactly the same work "
        "(bench_pinned_bars: the same contact filter, body positions summed at the end)",
        f"{ratio:.2f}× ({float(pinned['engine_us_per_step']):.1f} µs against "
        f"{float(pinned['box2d_us_per_step']):.1f} µs; sums {pinned['engine_position_sum']} and "
        f"{pinned['box2d_position_sum']})", "≤ 1.1×, equal sums", ratio <= 1.1 and same),
    row(f"simulated plays per core-second: `pinfall difficulty --levels 13-40 --plays {1 if short else 2} "
        f"--jobs 1` on one core ({plays} plays; the process's CPU time, plot and table included)",
        plays_text, "≥ 150", plays_rate >= 150),
    row("a headless run of one level to its first frame inside a running process, as the farm's plays start "
        "(bench_board BM_LoadAndStartLevel: a fresh world, the level loaded, stepped to its first frame)",
        f"{boot_ms:.2f} ms", "≤ 5 ms", boot_ms <= 5),
    row("a headless run of level 1 to its first frame as a process of its own (`pinfall play --headless --level 1 "
        "--max-seconds 0.0167`; CPU time, wall in brackets)", first_text, "≤ 5 ms", first_cpu <= 5),
    row("process start to first presented frame in the window, the renderer chosen by default here (CPU "
        "time of the process; wall in brackets)", f"{start_cpu:.0f} ms (wall {start:.0f} ms)",
        "≤ 150 ms", start_cpu <= 150),
    row("peak memory in the window over 2 s, the renderer chosen by default here", f"{mem:.1f} MiB",
        "≤ 60 MiB", mem <= 60),
]
frame_rows, split_rows = [], []
for size in ("540x960", "1080x1920"):
    for state, goal in (("moving", 1.5), ("rest", 1.1)):
        if (size, state) not in real: continue
        g, b, r, step, record, draw, present, moving, moving_frames = real[(size, state)]
        w = whole.get((size, state), (0,) * 9)
        o = before.get((size, state), (0,) * 9)
        shown = size.replace('x', ' × ')
        def cells(game, ratio, what):
            return (f"| {shown} | {what} | {game:.3f} ms | {b:.3f} ms | {ratio:.2f}× | ≤ {goal}× | "
                    f"{'yes' if ratio <= goal else 'no'} |")
        if state == "moving":
            frame_rows.append(cells(g, r, "the bot's play, every frame") +
                              f" {w[0]:.2f} ms ({w[2]:.0f}×) | {o[0]:.2f} ms ({o[2]:.0f}×) |")
            frame_rows.append(cells(moving, moving / b, f"frames in which the board moves ({moving_frames:.0f} of "
                                    f"{3 * 240 if not short else 60})") + " | |")
        else:
            frame_rows.append(cells(g, r, "at rest") + f" {w[0]:.2f} ms ({w[2]:.0f}×) | {o[0]:.2f} ms ({o[2]:.0f}×) |")
        label = "the bot's play" if state == "moving" else "at rest"
        split_rows.append(f"| {shown} | {label} | {step:.3f} | "
                          f"{record:.3f} | {draw:.3f} | {present:.3f} |")
with open(out, "w") as f:
    f.write("# Performance\n\n")
    f.write("Written by `scripts/bench.sh`" + (" --short (one pass each, not for quoting)" if short else "") +
            f" on {datetime.date.today().isoformat()}, RelWithDebInfo. Single-threaded figures run on one core "
            "(`taskset`) and are judged by their CPU time, their time on a core of their own whatever else "
            "the shared machine runs; wall time is given beside it. Times are medians of repeats; ratios are "
            "measured side by side in one program. Start-up and memory are whole-process figures "
            "(`/usr/bin/time`) of the game under Xvfb with `PINFALL_EXIT_AFTER_FRAMES`." +
            (f" \"Before\" is the build in `{os.environ['PINFALL_BEFORE']}`, measured in turns with this one."
             if measured_before else "") + "\n\n")
    f.write("| what | measured | goal | met? |\n|---|---|---|---|\n" + "\n".join(rows) + "\n\n")
    f.write("## The real frame\n\n`bench_frame`: the game's own scene of level 40 (background, HUD, boxes, holding "
            "row, board, booster bar) in a window on SDL's software renderer, while the greedy bot plays it and "
            "at rest, beside a do-nothing frame (clear and present) of a window of the same size, in turns in "
            "one program; the thread's CPU time per frame (the world's step, drawing and presenting), medians. "
            "The bare present is SDL's clear of the whole window and its present (the window's pixels handed "
            "to the X server through shared memory, and the round trip that waits for it); the game presents "
            "through the same window surface, only the rectangles that changed. \"Frames in which the board "
            "moves\" are those of the bot's play where more than the HUD's idle animations changed (over 3 % "
            "of the window): bars swinging or falling, screws flying to the boxes. The last two columns are "
            "the same frame drawn whole with sprites kept at their shown size (`--whole`), and as the window "
            "drew it before the dirty regions: whole, every sprite scaled on every draw, with today's rasteriser (`--before`), each "
            "with its ratio to the bare present of the same run.\n\n")
    f.write("| window | frames | game's frame | bare present | ratio | goal | met? | drawn whole | before |\n"
            "|---|---|---|---|---|---|---|---|---|\n" + "\n".join(frame_rows) + "\n\n")
    f.write("Where the game's frame goes (medians, ms of CPU): the world's step, recording the drawing calls, "
            "drawing what changed, presenting it.\n\n| window | frames | step | record | draw | present |\n"
            "|---|---|---|---|---|---|\n" + "\n".join(split_rows) + "\n")
    f.write("\n" + open("bench/NOTES.md").read())
    # Figures of other benchmarks, measured by the commands their sections name, kept as written.
    f.write("\n" + open("bench/MEASURED.md").read())
print(open(out).read())
EOF
