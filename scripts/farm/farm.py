#!/usr/bin/python3
"""The difficulty farm: `pinfall difficulty` cut into shards and played over a Dask cluster.

Each task runs `pinfall difficulty ... --shard K/N --lines -` on a worker, with the `pinfall` on the
worker's PATH (or the one --pinfall names, the same path on every worker), and returns its JSON lines.
Nothing but the task itself goes to the workers: they must have the game installed. A task whose worker
died is played again elsewhere; the lines are then summed by `pinfall difficulty --merge` here into the
same csv, plot and table as a one-machine run. Standard library and `distributed` only.
"""

import argparse
import math
import os
import shutil
import signal
import sys
import tempfile
import time


def play_shard(pinfall, run_args, shard, shards):
    """The task: one shard played by the worker's own pinfall. Returns ("ok", lines) or ("error", why)
    for a failure that playing again would not mend; raises for one it might (a killed process)."""
    import ctypes
    import shutil as sh
    import subprocess

    exe = sh.which(pinfall)
    if exe is None:
        return ("error", f"no {pinfall} on this worker's PATH")

    def die_with_worker():
        # PR_SET_PDEATHSIG: a shard whose worker is killed stops too, rather than play on unseen.
        ctypes.CDLL(None).prctl(1, 9)

    cmd = [exe, "difficulty", *run_args, "--shard", f"{shard}/{shards}", "--jobs", "1", "--lines", "-"]
    done = subprocess.run(cmd, capture_output=True, text=True, preexec_fn=die_with_worker, check=False)
    if done.returncode == 0:
        return ("ok", done.stdout)
    why = f"shard {shard}/{shards}: {' '.join(cmd)} exited {done.returncode}: {done.stderr.strip()[-2000:]}"
    if done.returncode in (1, 2):
        return ("error", why)
    raise RuntimeError(why)


class Progress:
    """A bar redrawn in place on a terminal; a line every tenth of the way otherwise."""

    def __init__(self, total):
        self.total, self.start, self.shown = total, time.monotonic(), -1
        self.terminal = sys.stderr.isatty()

    def step(self, done, plays):
        rate = plays / max(time.monotonic() - self.start, 1e-9)
        text = f"{done}/{self.total} shards, {plays} plays, {rate:.0f} plays/s"
        if self.terminal:
            filled = done * 30 // self.total
            sys.stderr.write(f"\r[{'#' * filled}{'.' * (30 - filled)}] {text}")
            sys.stderr.flush()
        elif done * 10 // self.total != self.shown or done == self.total:
            self.shown = done * 10 // self.total
            print(text, file=sys.stderr, flush=True)

    def finish(self):
        if self.terminal:
            sys.stderr.write("\n")


def parse_args(argv):
    p = argparse.ArgumentParser(
        prog="farm.py",
        description="Play `pinfall difficulty` over a Dask cluster and write the same csv, plot and table.",
    )
    p.add_argument("files", nargs="*", help="level files to measure (the same path on every worker)")
    p.add_argument("--levels", metavar="A-B", help="shipped levels A-B or N (default: every shipped level)")
    p.add_argument("--plays", type=int, metavar="N", help="plays per level and player (pinfall's default: 200)")
    p.add_argument("--csv", metavar="FILE", default="docs/difficulty.csv", help="the table (default docs/difficulty.csv)")
    p.add_argument("--png", metavar="FILE", default="docs/difficulty.png", help="the plot (default docs/difficulty.png)")
    p.add_argument("--table", metavar="MD", help="also rewrite the launch-set table of this markdown file")
    where = p.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", metavar="ADDRESS", help="a running scheduler, e.g. tcp://HOST:8786")
    where.add_argument("--local", type=int, metavar="N", help="a cluster of N one-thread workers on this machine")
    p.add_argument("--pinfall", metavar="PATH", default="pinfall",
                   help="the pinfall each worker runs: a name on its PATH or a path (default pinfall)")
    p.add_argument("--merge-with", metavar="PATH", help="the pinfall that merges here (default: as --pinfall)")
    p.add_argument("--tasks", type=int, metavar="N", help="shards to cut the run into (default: from the work and the workers)")
    p.add_argument("--retries", type=int, metavar="N", default=3, help="times a failed task is tried again (default 3)")
    p.add_argument("--lines-dir", metavar="DIR", help="keep the shards' JSON lines in this folder")
    p.add_argument("--tls-ca-file", metavar="FILE", help="with --scheduler: the certificate authority of the cluster's TLS")
    p.add_argument("--tls-cert", metavar="FILE", help="with --scheduler: this client's TLS certificate")
    p.add_argument("--tls-key", metavar="FILE", help="with --scheduler: this client's TLS key")
    p.add_argument("--drill-kill-worker", type=int, metavar="K",
                   help="with --local: kill one busy worker (SIGKILL) once K shards are done, to show it changes nothing")
    a = p.parse_args(argv)
    if a.files and a.levels:
        p.error("--levels and level files exclude each other")
    for name in ("plays", "tasks", "local"):
        if getattr(a, name) is not None and getattr(a, name) < 1:
            p.error(f"--{name} must be at least 1")
    if a.retries < 0:
        p.error("--retries must not be negative")
    if a.drill_kill_worker is not None and a.local is None:
        p.error("--drill-kill-worker needs --local")
    tls = (a.tls_ca_file, a.tls_cert, a.tls_key)
    if any(tls) and not all(tls):
        p.error("--tls-ca-file, --tls-cert and --tls-key go together")
    if any(tls) and a.local:
        p.error("a --local cluster talks over this machine's loopback only: it needs no TLS")
    return a


def level_count(a):
    if a.files:
        return len(a.files)
    if a.levels:
        first, _, last = a.levels.partition("-")
        try:
            return max(1, int(last or first) - int(first) + 1)
        except ValueError:
            return None  # pinfall says what is wrong with it
    return None


def kill_busy_worker(client, cluster):
    """SIGKILLs the worker process (not its nanny, which starts a new one) that is playing a shard."""
    busy = {addr for addr, keys in client.processing().items() if keys}
    for nanny in cluster.workers.values():
        if nanny.worker_address in busy and nanny.pid:
            os.kill(nanny.pid, signal.SIGKILL)
            print(f"drill: killed worker {nanny.worker_address} (pid {nanny.pid}) mid-shard", file=sys.stderr)
            return True
    return False


def connect(a):
    """The client and, with --local, the cluster started for this run (and its workers' folder)."""
    import logging

    from distributed import Client, LocalCluster

    if a.local:
        # The local workers' own folder, so no run meets what a killed one left behind.
        space = tempfile.mkdtemp(prefix="pinfall-farm-workers-")
        cluster = LocalCluster(n_workers=a.local, threads_per_worker=1, processes=True, host="127.0.0.1",
                               dashboard_address=None, silence_logs=logging.ERROR, local_directory=space)
        return Client(cluster), cluster, space
    if a.tls_ca_file:
        from distributed.security import Security

        security = Security(tls_ca_file=a.tls_ca_file, tls_client_cert=a.tls_cert, tls_client_key=a.tls_key,
                            require_encryption=True)
        return Client(a.scheduler, security=security), None, None
    return Client(a.scheduler), None, None


def play_shards(a, run_args, lines_dir):
    """Plays every shard over the cluster into lines_dir; the files written, or None after a failure
    (said on standard error)."""
    from distributed import as_completed

    client, cluster, space = connect(a)
    try:
        threads = max(1, sum(client.nthreads().values()))
        # Small enough that a lost task costs little and the last ones end together; a few hundred
        # plays at least, so starting pinfall stays a small part of each.
        plays = a.plays or 200
        tasks = a.tasks or max(4 * threads, math.ceil((level_count(a) or 50) * plays * 3 / 400))
        futures = [client.submit(play_shard, a.pinfall, run_args, k, tasks, key=f"pinfall-shard-{k}-of-{tasks}",
                                 retries=a.retries, pure=False) for k in range(1, tasks + 1)]
        files, played, drilled = [], 0, False
        progress = Progress(tasks)
        start = time.monotonic()
        for future in as_completed(futures):
            try:
                status, text = future.result()
            except Exception as e:  # retries spent, or its workers kept dying under it
                status, text = "error", f"{future.key}: {type(e).__name__}: {e}"
            if status != "ok":
                progress.finish()
                print(f"farm: {text}", file=sys.stderr)
                client.cancel(futures)
                return None
            k = int(future.key.split("-")[2])
            path = os.path.join(lines_dir, f"shard-{k:06d}-of-{tasks:06d}.jsonl")
            with open(path + ".tmp", "w", encoding="utf-8") as out:
                out.write(text)
            os.replace(path + ".tmp", path)
            files.append(path)
            played += text.count('"type":"play"')
            progress.step(len(files), played)
            if a.drill_kill_worker is not None and len(files) == a.drill_kill_worker and len(files) < tasks:
                drilled = kill_busy_worker(client, cluster)
        progress.finish()
        if a.drill_kill_worker is not None and not drilled:
            # A drill that killed nothing showed nothing.
            print(f"drill: no worker was busy once {a.drill_kill_worker} shards were done", file=sys.stderr)
            return None
        seconds = time.monotonic() - start
        print(f"farm: {played} plays in {tasks} shards on {threads} worker threads in {seconds:.1f} s: "
              f"{played / seconds:.1f} plays/s", file=sys.stderr)
        return files
    finally:
        client.close(timeout=10)
        if cluster is not None:
            cluster.close(timeout=10)
            shutil.rmtree(space, ignore_errors=True)


def main(argv):
    a = parse_args(argv)
    run_args = list(a.files)
    if a.levels:
        run_args += ["--levels", a.levels]
    if a.plays:
        run_args += ["--plays", str(a.plays)]
    merger = a.merge_with or a.pinfall
    exe = shutil.which(merger)
    if exe is None:
        print(f"farm: no {merger} here to merge with", file=sys.stderr)
        return 1
    lines_dir = a.lines_dir or tempfile.mkdtemp(prefix="pinfall-farm-")
    os.makedirs(lines_dir, exist_ok=True)
    try:
        files = play_shards(a, run_args, lines_dir)
        if files is None:
            return 1
        cmd = [exe, "difficulty", "--merge", *sorted(files), "--csv", a.csv, "--png", a.png]
        if a.table:
            cmd += ["--table", a.table]
        import subprocess

        return subprocess.run(cmd, check=False).returncode
    except KeyboardInterrupt:
        # The workers close without waiting for the shards they play; those stop with them.
        print("\nfarm: stopped; nothing merged", file=sys.stderr)
        return 130
    finally:
        if not a.lines_dir:
            shutil.rmtree(lines_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
