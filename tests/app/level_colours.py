#!/usr/bin/env python3
"""Prints the base colours a level shows, as screenshot_check colours takes them: the ground of the
level's colour scheme, then every cube colour its targets take ("r,g,b", 0 to 1), one line.

    level_colours.py ASSETS_DIR LEVEL_NUMBER   (counted from 1)
"""
import json
import sys


def main():
    assets, number = sys.argv[1], int(sys.argv[2])

    def load(path):
        with open(f"{assets}/{path}") as source:
            return json.load(source)

    def colour(material):
        return ",".join(f"{c:.3f}" for c in load(material)["fields"]["color"][:3])

    config = load("configs/ColorSchemesConfig.json")["fields"]
    levels = load("configs/LevelsConfig.json")["fields"]["Levels"]
    # The scheme follows the saved level index: (index / Interval) mod the number of schemes.
    schemes = ["ColorScheme1", "ColorScheme2", "ColorScheme3"]
    if config.get("ChangeLogic") != "ChangeWithLevelProgression":
        sys.exit("level_colours.py follows ChangeWithLevelProgression only")
    interval = config.get("Interval", 1)
    scheme = schemes[((number - 1) // interval if interval else 0) % len(schemes)]
    ground = load(config["MaterialsSchemes"][scheme])["fields"]["boxMaterial"]

    cubes = []

    def walk(node):
        for component in node.get("components", []):
            for info in component.get("fields", {}).get("_cubeColorInfos", []):
                if info["colorMat"] not in cubes:
                    cubes.append(info["colorMat"])
        for child in node.get("children", []):
            walk(child)

    walk(load(levels[number - 1]))
    print(" ".join([colour(ground)] + [colour(cube) for cube in cubes]))


main()
