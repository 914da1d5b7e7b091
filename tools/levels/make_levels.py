#!/usr/bin/env python3
"""Writes the game's levels: a model per target object (with voxgen), the level templates and the
level list of LevelsConfig.

    python3 tools/levels/make_levels.py --voxgen build/tools/voxgen --assets assets

The levels grow from about 100 to about 800 voxels, with 2 to 4 cube colours each; the stress level
(three spawners and a large target) is written too but stays out of the play list.
"""
import argparse
import json
import os
import re
import struct
import subprocess

# Cube colours: the material file and the colour the models use for it.
CUBES = {
    "red": "#E84D3D",
    "yellow": "#F2C40F",
    "blue": "#3399DB",
    "green": "#2ECC71",
    "purple": "#9B59B5",
    "orange": "#E67E22",
}

# One entry per level: its colour scheme and its target objects (shape, size, colours per role).
LEVELS = [
    ("ColorScheme1", [("heart", 9, ["red", "yellow"])]),
    ("ColorScheme2", [("mushroom", 8, ["red", "yellow", "blue"])]),
    ("ColorScheme3", [("tree", 12, ["orange", "green", "red"])]),
    ("ColorScheme1", [("house", 9, ["yellow", "red", "blue", "orange"])]),
    ("ColorScheme2", [("duck", 12, ["yellow", "orange", "blue", "green"])]),
    ("ColorScheme3", [("car", 12, ["red", "blue", "green", "yellow"])]),
    ("ColorScheme1", [("heart", 12, ["red", "purple"]), ("mushroom", 11, ["red", "yellow", "blue", "yellow"])]),
    ("ColorScheme2", [("tower", 16, ["purple", "blue", "yellow", "red"]), ("mushroom", 10, ["red", "yellow", "blue", "purple"])]),
    ("ColorScheme3", [("rocket", 20, ["blue", "red", "green", "orange"]), ("heart", 14, ["red", "orange"])]),
    ("ColorScheme1", [("house", 11, ["yellow", "red", "blue", "green"]), ("car", 15, ["red", "blue", "green", "yellow"])]),
]
STRESS = ("ColorScheme2", [("tower", 27, ["purple", "blue", "yellow", "red"])])

VOXEL_SIZE = 0.3
AREA_TARGET_Z = 7.0
SPAWNER_Z = 1.5
BUCKET_START = [0, 0, -4.0]
# World units per canvas pixel of the colour-count panels: four counters must stay inside the
# screen while the camera follows the bucket to one side of a target.
PANEL_SCALE = 0.0075
COUNTER_WIDTH = 170  # the counter template's width
COUNTER_SPACING = 16
PANEL_MARGIN = 40


def read_vox(path):
    """Voxel count per palette index, the palette and the model size of a .vox file's first model."""
    data = open(path, "rb").read()
    assert data[:4] == b"VOX ", path
    pos, size, counts, palette = 8, None, {}, {}
    while pos + 12 <= len(data):
        chunk, content, children = data[pos:pos + 4], *struct.unpack_from("<ii", data, pos + 4)
        body = pos + 12
        if chunk == b"MAIN":
            pos = body + content
            continue
        if chunk == b"SIZE" and size is None:
            size = struct.unpack_from("<iii", data, body)
        elif chunk == b"XYZI" and not counts:
            (n,) = struct.unpack_from("<i", data, body)
            for i in range(n):
                index = data[body + 4 + i * 4 + 3]
                counts[index] = counts.get(index, 0) + 1
        elif chunk == b"RGBA":
            for i in range(255):
                r, g, b, _ = data[body + i * 4: body + i * 4 + 4]
                palette[i + 1] = "#%02X%02X%02X" % (r, g, b)
        pos = body + content + children
    return size, counts, palette


def cube_of(colour):
    return next(name for name, hex_ in CUBES.items() if hex_.upper() == colour.upper())


def percentages(shares):
    """Whole percentages in proportion to the shares, adding up to exactly 100."""
    total = sum(shares.values())
    raw = {k: v * 100 / total for k, v in shares.items()}
    out = {k: int(v) for k, v in raw.items()}
    for k in sorted(raw, key=lambda k: raw[k] - out[k], reverse=True)[: 100 - sum(out.values())]:
        out[k] += 1
    return out


def info_panel(target, height, colours):
    """The colour counts above a target object, on a world-space canvas of PANEL_SCALE units per
    pixel. The world scale sits on the panel object, not on the canvas: the panel grows the canvas
    from its authored scale of 1 as the bucket is upgraded. The panel places itself at half the
    finished model's height plus its offset; the models stand on the ground, so the offset adds the
    other half and a little room."""
    width = colours * COUNTER_WIDTH + (colours - 1) * COUNTER_SPACING + PANEL_MARGIN
    stretch = {"type": "Engine.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return {
        "name": "InfoPanel", "scale": [PANEL_SCALE] * 3,
        "components": [{"type": "Corvane.Tessaroid.Core.ObjectInfoPanel",
                        "fields": {"_itemInfoUIPrefab": "templates/ui/CubeColorInfo.json",
                                   "_container": f"{target}/InfoPanel/Canvas/Counters",
                                   "_yOffset": round(height / 2 + 0.9, 2)}}],
        "children": [{
            "name": "Canvas",
            "components": [{"type": "Engine.UI.Canvas", "fields": {"renderMode": "WorldSpace"}},
                           {"type": "Engine.UI.RectTransform", "fields": {"sizeDelta": [width, 140]}}],
            "children": [
                {"name": "Backdrop", "components": [
                    stretch, {"type": "Engine.UI.Image", "fields": {"color": [0.08, 0.10, 0.20, 0.45], "raycastTarget": False,
                                                                    "sprite": "builtin/Sprite/RoundedRect", "type": "Sliced"}}]},
                {"name": "Counters", "components": [stretch, {"type": "Engine.UI.LayoutGroup", "fields": {"spacing": COUNTER_SPACING}}]},
            ],
        }],
    }


def target_node(name, model, position, size, shares):
    width, depth, height = size[0] * VOXEL_SIZE, size[1] * VOXEL_SIZE, size[2] * VOXEL_SIZE
    infos = [{"colorMat": f"materials/cube_{c}.json", "percent": p} for c, p in percentages(shares).items()]
    return {
        "name": name,
        "position": position,
        "components": [{"type": "Corvane.Tessaroid.Core.ObjectFromVoxels",
                        "fields": {"_finishGo": f"{name}/Finished", "_cubeColorInfos": infos}}],
        "children": [
            {"name": "Voxels", "scale": [VOXEL_SIZE] * 3,
             "components": [{"type": "Engine.VoxelGroup", "fields": {"model": model}}]},
            {"name": "Finished", "scale": [VOXEL_SIZE] * 3,
             "components": [{"type": "Engine.MeshRenderer",
                             "fields": {"mesh": model, "sharedMaterial": "materials/vertex_color.json"}}]},
            {"name": "Trigger", "tag": "Block", "position": [0, 0.6, 0],
             "components": [{"type": "Engine.BoxCollider",
                             "fields": {"size": [round(width + 1.2, 2), 1.2, round(depth + 1.2, 2)], "isTrigger": True}},
                            {"type": "Corvane.Tessaroid.Core.ObjectTrigger"}]},
            info_panel(name, height, len(infos)),
        ],
        "_height": height,
    }


def level_template(index, scheme, targets, voxgen, assets, prefix):
    children = [{"template": "templates/play_area.json"},
                {"template": "templates/bucket.json", "position": BUCKET_START}]
    colours = []
    xs = [0.0] if len(targets) == 1 else [-4.5, 4.5]
    voxels = 0
    for n, ((shape, size, roles), x) in enumerate(zip(targets, xs)):
        model = f"models/{prefix}{index:02d}_{n + 1}_{shape}.vox"
        subprocess.run([voxgen, "--shape", shape, "--size", str(size), "--colors", ",".join(CUBES[c] for c in roles),
                        "--out", os.path.join(assets, model)], check=True, stdout=subprocess.DEVNULL)
        vox_size, counts, palette = read_vox(os.path.join(assets, model))
        shares = {}
        for palette_index, count in counts.items():
            cube = cube_of(palette[palette_index])
            shares[cube] = shares.get(cube, 0) + count
            if cube not in colours:
                colours.append(cube)
        voxels += sum(counts.values())
        node = target_node(f"Target{n + 1}", model, [x, 0, AREA_TARGET_Z], vox_size, shares)
        node.pop("_height")
        children.append(node)
    assert 2 <= len(colours) <= 4 or prefix != "level", (index, colours)
    spawner_xs = {1: [0], 2: [-3, 3], 3: [-5, 0, 5], 4: [-6, -2, 2, 6]}[len(colours)]
    spawner_fields = {} if prefix == "level" else {"_cubeSpawnCount": 160, "_cubeAvailableCountForSpawnNew": 100}
    for colour, x in zip(colours, spawner_xs):
        children.append({"template": "templates/spawner.json", "name": f"Spawner_{colour}", "position": [x, 0, SPAWNER_Z],
                         "overrides": [{"object": ".", "component": "Corvane.Tessaroid.Core.CubeSpawner",
                                        "fields": {"_colorMat": f"materials/cube_{colour}.json", **spawner_fields}}]})
    return {
        "name": f"Level{index:02d}" if prefix == "level" else "StressLevel",
        "components": [{"type": "Corvane.Tessaroid.DataContainers.LevelData", "fields": {"_lvlScheme": scheme}}],
        "children": children,
    }, voxels, colours


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--voxgen", required=True)
    parser.add_argument("--assets", required=True)
    args = parser.parse_args()
    os.makedirs(os.path.join(args.assets, "models"), exist_ok=True)
    os.makedirs(os.path.join(args.assets, "templates/levels"), exist_ok=True)
    paths = []
    for i, (scheme, targets) in enumerate(LEVELS, start=1):
        template, voxels, colours = level_template(i, scheme, targets, args.voxgen, args.assets, "level")
        path = f"templates/levels/level{i:02d}.json"
        json.dump(template, open(os.path.join(args.assets, path), "w"), indent=2)
        paths.append(path)
        print(f"{path}: {voxels} voxels, colours {', '.join(colours)}")
    stress, voxels, colours = level_template(99, STRESS[0], STRESS[1], args.voxgen, args.assets, "stress")
    json.dump(stress, open(os.path.join(args.assets, "templates/levels/stress.json"), "w"), indent=2)
    print(f"templates/levels/stress.json: {voxels} voxels, colours {', '.join(colours)}")
    config_path = os.path.join(args.assets, "configs/LevelsConfig.json")
    config = json.load(open(config_path))
    # Levels made from authors' own models (voxgen level) stay in the list, after the generated ones.
    own = [p for p in config["fields"].get("Levels", []) if not re.fullmatch(r"templates/levels/level\d\d\.json", p)]
    config["fields"]["Levels"] = paths + own
    config["fields"]["Interval"] = {"x": 3, "y": len(paths) - 1}
    json.dump(config, open(config_path, "w"), indent=2)


if __name__ == "__main__":
    main()
