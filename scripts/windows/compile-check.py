#!/usr/bin/env python3
"""Compiles the core libraries and tesvora-cli with Debian's mingw-w64 cross compiler, so that a
POSIX-only call or a shift that needs a 64-bit long fails here as it would on Windows.

The flags come from the Linux build's compile_commands.json. The libraries' headers come from the
system's own folders, linked one by one into an include folder (the mingw compiler must not see
/usr/include as a whole, or it would find glibc's headers); mingw-headers/ stands in for the few that
are not platform-neutral, and for POSIX headers that Visual C++ lacks. Each source is parsed and its
templates instantiated (-fsyntax-only: the faults looked for are all found there, at two thirds of the
cost of making objects); nothing is linked, so no Windows builds of the libraries are needed.

Usage: compile-check.py BUILD_DIR [JOBS]
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
COMPILER = "x86_64-w64-mingw32-g++-posix"
# The sources of tesvora_bank, tesvora_draw, tesvora_paper, tesvora_cli_core and tesvora-cli.
CHECKED = ("src/bank/", "src/paper/", "src/cli/")
# Platform-neutral library headers, as Debian installs them.
LIBRARY_HEADERS = [
    "/usr/include/CLI", "/usr/include/nlohmann", "/usr/include/tl",
    "/usr/include/pugixml.hpp", "/usr/include/pugiconfig.hpp",
    "/usr/include/zip.h", "/usr/include/zipconf.h",
    "/usr/include/expat.h", "/usr/include/expat_external.h",
    "/usr/include/unicode", "/usr/include/libxml2/libxml",
    "/usr/include/glib-2.0/glib", "/usr/include/glib-2.0/glib.h",
    "/usr/include/glib-2.0/gobject", "/usr/include/glib-2.0/glib-object.h",
    "/usr/include/libgsf-1/gsf",
]
# Warnings that mark code which is wrong on Windows alone.
WINDOWS_FAULTS = ["-Werror=shift-count-overflow", "-Werror=overflow", "-Werror=narrowing", "-Werror=format"]


def include_folder(build_dir):
    folder = os.path.join(build_dir, "mingw-check", "include")
    os.makedirs(folder, exist_ok=True)
    for source in LIBRARY_HEADERS:
        link = os.path.join(folder, os.path.basename(source))
        if not os.path.exists(source):
            sys.exit(f"compile-check: {source} is missing; run scripts/install-deps.sh")
        if not os.path.islink(link):
            os.symlink(source, link)
    return folder


def project_flags(arguments):
    """The compile command's own flags: project include folders, definitions, the language level."""
    kept = []
    words = iter(arguments[1:])
    for word in words:
        if word in ("-o", "-MF", "-MT", "-isystem", "-c"):
            if word != "-c":
                next(words, None)
        elif word.startswith("-I") and word[2:].startswith(ROOT):
            kept.append(word)
        elif word.startswith(("-D", "-std=")):
            kept.append(word)
    return kept


def commands(build_dir, include):
    with open(os.path.join(build_dir, "compile_commands.json")) as file:
        entries = json.load(file)
    seen = set()
    for entry in entries:
        source = os.path.relpath(entry["file"], ROOT)
        if not source.startswith(CHECKED) or source in seen:
            continue
        seen.add(source)
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        yield source, [COMPILER, "-I", os.path.join(HERE, "mingw-headers"), "-I", include, *project_flags(arguments), "-Wall", "-Wextra", *WINDOWS_FAULTS,
                       "-fsyntax-only", entry["file"]]


def compile_one(job):
    source, command = job
    result = subprocess.run(command, cwd=ROOT, capture_output=True, text=True)
    return source, result.returncode, result.stderr


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build_dir = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    started = time.monotonic()
    work = list(commands(build_dir, include_folder(build_dir)))
    if not work:
        sys.exit("compile-check: no core sources in compile_commands.json; build the Linux tree first")
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, code, errors in pool.map(compile_one, work):
            if code != 0 or errors.strip():
                print(f"--- {source}\n{errors}", end="" if errors.endswith("\n") else "\n")
            failed += code != 0
    took = time.monotonic() - started
    print(f"mingw-w64 compile check: {len(work) - failed} of {len(work)} sources compiled for Windows "
          f"in {took:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
