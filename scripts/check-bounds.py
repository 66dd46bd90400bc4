#!/usr/bin/env python3
"""Runs every hostile or odd file through `tesvora-cli cells` and `compose … 1 1 5` and checks that each
gives a clear error or a read within 1 s of CPU time and 200 MB, and never dies of a signal.

  scripts/check-bounds.py CLI [PATH …]

PATH is a file or a folder searched for files (default: tests/fixtures, data, fuzz/seeds and the fuzzers'
corpora in build-fuzz/corpus-*). Each run is measured by /usr/bin/time -v; CPU time (user + system) is
compared, not wall time, as the machine may be shared. Prints one line per run past a bound (all with
--verbose) and exits 1 when there is one.
"""
import glob
import os
import re
import signal
import subprocess
import sys
import tempfile

MAX_CPU_SECONDS = 1.0
MAX_RSS_KB = 200 * 1000
TIME_OUT_SECONDS = 60
SKIPPED = (".py", ".sh", ".md", ".json", ".fods")


def files_under(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for folder, _, names in os.walk(path):
            for name in sorted(names):
                if not name.endswith(SKIPPED):
                    yield os.path.join(folder, name)


def measured(command):
    """(CPU seconds, peak RSS in kB, exit status or -signal, first line of stderr) of `command`."""
    with tempfile.NamedTemporaryFile("w+", suffix=".time") as report:
        # In a session of its own, so that a run past the time-out is stopped with the program it measures.
        run = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name] + command, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, start_new_session=True)
        try:
            _, stderr = run.communicate(timeout=TIME_OUT_SECONDS)
        except subprocess.TimeoutExpired:
            os.killpg(run.pid, signal.SIGKILL)
            run.communicate()
            raise
        text = open(report.name).read()
    field = lambda name: re.search(re.escape(name) + r": (\S+)", text).group(1)
    cpu = float(field("User time (seconds)")) + float(field("System time (seconds)"))
    killed = re.search(r"Command terminated by signal (\d+)", text)
    status = -int(killed.group(1)) if killed else int(field("Exit status"))
    said = stderr.decode("utf-8", "replace").strip().splitlines()
    return cpu, int(field("Maximum resident set size (kbytes)")), status, said[0] if said else ""


def main():
    args = [a for a in sys.argv[1:] if a != "--verbose"]
    verbose = "--verbose" in sys.argv
    if not args:
        sys.exit(__doc__)
    cli = os.path.abspath(args[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    paths = args[1:] or [os.path.join(root, p) for p in ("tests/fixtures", "data", "fuzz/seeds")] + sorted(
        glob.glob(os.path.join(root, "build-fuzz/corpus-*")))
    runs = failures = 0
    for path in files_under(paths):
        for command in (["cells", path], ["compose", path, "1", "1", "5"]):
            runs += 1
            try:
                cpu, rss, status, said = measured([cli] + command)
            except subprocess.TimeoutExpired:
                cpu, rss, status, said = float(TIME_OUT_SECONDS), 0, -9, f"(stopped after {TIME_OUT_SECONDS} s)"
            faults = []
            if cpu > MAX_CPU_SECONDS:
                faults.append(f"{cpu:.2f} s")
            if rss > MAX_RSS_KB:
                faults.append(f"{rss // 1000} MB")
            if status not in (0, 1):
                faults.append(f"status {status}")
            if status == 1 and not said:
                faults.append("no reason given")
            failures += bool(faults)
            if faults or verbose:
                verdict = ", ".join(faults) if faults else "ok"
                print(f"{command[0]} {os.path.relpath(path, root)}: {verdict} ({cpu:.2f} s, {rss // 1000} MB, "
                      f"status {status}) {said[:100]}")
    print(f"{runs} runs, {failures} past a bound ({MAX_CPU_SECONDS} s of CPU, {MAX_RSS_KB // 1000} MB)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
