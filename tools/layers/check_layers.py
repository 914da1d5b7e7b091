#!/usr/bin/env python3
"""Checks that every #include of the sources runs down the layer order of docs/architecture.md.

    check_layers.py [--graph] REPO

A file may include files of its own module and of modules on lower layers, never of a module on
its own layer or above. Exits 1 and names each offending include otherwise. With --graph it also
prints the folder-to-folder include graph and every cycle in it.
"""
import os
import re
import sys
from collections import defaultdict

# Bottom to top. Each entry is one layer; a layer may hold several sibling modules, which must not
# include each other. A module is a folder and everything under it, unless a deeper folder is a
# module of its own.
LAYERS = [
    ["platform/compat"],  # stand-ins for standard library parts some toolchains lack
    ["platform/cli"],  # programs' command lines
    ["platform/engine"],  # the core: objects, components, frame loop, time, log, maths, saves store
    ["platform/engine/input"],
    ["platform/rx"],
    ["platform/async"],
    ["platform/tween"],
    ["platform/engine/assets"],
    ["platform/engine/system", "platform/engine/haptics"],
    ["platform/engine/audio", "platform/engine/physics", "platform/engine/rendering"],
    ["platform/engine/ui"],
    ["platform/engine/rendering/ui"],
    ["platform/engine/rendering/gl", "platform/engine/voxel", "platform/engine/pool"],
    ["platform/engine/window"],
    ["platform/engine/modules"],  # registers every engine module's types: names them all
    ["framework/Utilities"],
    ["framework/Core/Extensions", "framework/Core/ManagersCore", "framework/Core/OperationsCore"],
    ["framework/Core/ECS", "framework/Modules/Data"],
    # The UI entities, their facade and the UI manager call each other by design: one folder.
    ["framework/Core/UI"],
    ["framework/Modules/Pool", "framework/Modules/Input"],
    ["framework"],  # registers the framework's types
    ["viewkit"],  # views, transitions, buttons, screen fit
    ["viewkit/CorvaneSDK", "viewkit/HyperCasual"],
    ["viewkit/modules"],  # registers the view kit's types
    ["game/Configs"],
    ["game/Components"],
    ["game/Services"],  # the sound and vibration facades; their managers name their types to them
    ["game/AppManagers"],  # hands out the level as its WorldLevel base, the bucket by reference
    ["game/Core"],
    ["game/DataContainers"],  # the level: derives from the managers' WorldLevel
    ["game/Systems"],
    ["game/AppOperations"],
    ["game/UI"],  # names the windows the round controller and the operations open (GameWindows)
    ["game/AppCore"],
    ["game/Autoplay"],
    ["game"],  # registers the game's types
    ["app"],
]
ROOTS = ["platform", "framework", "viewkit", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

RANK = {module: rank for rank, layer in enumerate(LAYERS) for module in layer}


def module_of(path):
    folder = os.path.dirname(path)
    while folder and folder not in RANK:
        folder = os.path.dirname(folder)
    return folder or None


def sources(repo):
    for root in ROOTS:
        for folder, _, files in os.walk(os.path.join(repo, root)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), repo)


def resolve(repo, including, written):
    for candidate in (os.path.join(os.path.dirname(including), written), os.path.join("platform", written), written):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(repo, candidate)):
            return candidate
    return None


def cycles(edges):
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
        graph.setdefault(b, set())
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    args = sys.argv[1:]
    show_graph = "--graph" in args
    repo = [a for a in args if a != "--graph"][-1] if [a for a in args if a != "--graph"] else "."
    problems = []
    folder_edges = defaultdict(list)
    for path in sources(repo):
        own = module_of(path)
        if own is None:
            problems.append(f"{path}: in no module of the layer table")
            continue
        text = open(os.path.join(repo, path), encoding="utf-8", errors="replace").read()
        for written in INCLUDE.findall(text):
            target = resolve(repo, path, written)
            if not target:
                continue
            a, b = os.path.dirname(path), os.path.dirname(target)
            if a != b:
                folder_edges[(a, b)].append(f"{path} -> {written}")
            other = module_of(target)
            if other is None or other == own:
                continue
            if RANK[other] >= RANK[own]:
                where = "a sibling on its own layer" if RANK[other] == RANK[own] else "a higher layer"
                problems.append(f"{path} includes {written}: {other} is {where} than {own}")
    if show_graph:
        for (a, b), examples in sorted(folder_edges.items()):
            print(f"{a} -> {b}  ({len(examples)}; e.g. {examples[0]})")
        for group in cycles(folder_edges):
            print("folder cycle:", " ".join(group))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} includes run against the layer order (see docs/architecture.md)")
        return 1
    print("every include runs down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
