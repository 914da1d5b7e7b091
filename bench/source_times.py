#!/usr/bin/env python3
"""Compile time of each source alone, slowest first.

    python3 bench/source_times.py [--jobs J] [--top N] [--build DIR] [--rounds R] [--only SOURCE]... [TREE...]

Configures each TREE (default: this repository) as the development build does, but with every
source compiled on its own (no batches, no precompiled headers), builds it once so that generated
files exist, then compiles each source again, J at a time (default 4, so that the machine stays
mostly idle), and prints the wall seconds of each, slowest (in the last tree) first. With several
trees (an older commit exported with `git archive` beside this one, say) each source is compiled in
every tree in turn, so that a drift of the machine's speed hits all trees alike. With --rounds R
each source is timed R times and the fastest time kept. The build folders (default under
${TMPDIR:-/tmp}) are kept only when --build is given. --only (repeatable) times just the named sources
(paths relative to the tree), such as the slowest of a first run timed again one at a time.
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time


def configure_and_build(tree, build, jobs):
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    configure = ["cmake", "-S", tree, "-B", build, *generator, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DTESSAROID_DEVELOPMENT=ON", "-DTESSAROID_UNITY_BUILD=OFF", "-DTESSAROID_PRECOMPILED_HEADERS=OFF",
                 "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"]
    for command in (configure, ["cmake", "--build", build, "--parallel", str(jobs)]):
        if subprocess.call(command, stdout=subprocess.DEVNULL) != 0:
            sys.exit(f"source_times.py: '{' '.join(command)}' failed")


def without_output(arguments):
    """The compile command writing its object and dependency file nowhere."""
    kept, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-MD", "-MMD"):
            continue
        kept.append(argument)
    return kept + ["-o", os.devnull]


def time_one(entry):
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    start = time.monotonic()
    result = subprocess.run(without_output(arguments), cwd=entry["directory"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.exit(f"source_times.py: {entry['file']} did not compile:\n{result.stderr.decode(errors='replace')}")
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description="Compile time of each source alone, slowest first.")
    parser.add_argument("trees", nargs="*", help="source trees (default: this repository); with several, "
                        "each source is timed in every tree in turn, so all trees see the same load")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--top", type=int, default=0, help="print only the N slowest (default: all)")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--only", action="append", default=[], metavar="SOURCE",
                        help="time only this source (relative to the tree); repeatable")
    parser.add_argument("--build", help="folder for the builds (one per tree), kept afterwards")
    args = parser.parse_args()
    trees = [os.path.abspath(tree) for tree in args.trees] or [os.path.dirname(os.path.dirname(os.path.abspath(__file__)))]
    work = args.build or tempfile.mkdtemp(prefix="source-times.", dir=os.environ.get("TMPDIR", "/tmp"))
    try:
        # Per tree, its sources by path relative to the tree.
        sources = []
        for index, tree in enumerate(trees):
            build = os.path.join(work, str(index))
            configure_and_build(tree, build, os.cpu_count() or 2)
            with open(os.path.join(build, "compile_commands.json")) as commands:
                sources.append({os.path.relpath(entry["file"], tree): entry for entry in json.load(commands)
                                if entry["file"].startswith(tree + os.sep)})
        paths = sorted(set().union(*sources))
        if args.only:
            unknown = sorted(set(args.only) - set(paths))
            if unknown:
                sys.exit(f"source_times.py: no such source in any tree: {', '.join(unknown)}")
            paths = sorted(set(args.only))
        jobs = [(path, index) for _ in range(args.rounds) for path in paths for index in range(len(trees))
                if path in sources[index]]
        best = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for (path, index), seconds in zip(jobs, pool.map(lambda job: time_one(sources[job[1]][job[0]]), jobs)):
                best[path, index] = min(seconds, best.get((path, index), seconds))
        last = len(trees) - 1
        ranked = sorted(paths, key=lambda path: -best.get((path, last), 0.0))
        if len(trees) > 1:
            print("  ".join(f"{'tree ' + str(index + 1):>8}" for index in range(len(trees))) + "  source")
        for path in ranked[: args.top or len(ranked)]:
            cells = [f"{best[path, index]:6.1f} s" if (path, index) in best else "       -" for index in range(len(trees))]
            print("  ".join(cells) + "  " + path)
        for index, tree in enumerate(trees):
            times = [seconds for (path, tree_index), seconds in best.items() if tree_index == index]
            slowest = max(times, default=0.0)
            print(f"tree {index + 1} ({tree}): {len(times)} sources, {sum(times):.0f} s in all, slowest {slowest:.1f} s")
    finally:
        if not args.build:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
