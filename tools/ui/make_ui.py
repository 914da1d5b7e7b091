#!/usr/bin/env python3
"""Writes the game's screens as data: the UI entity templates (windows, panels, the colour-count
panel above target objects), the UI configuration listing them, and the loading scene.

    python3 tools/ui/make_ui.py --assets assets

Layouts are authored for the canvas reference resolution of 1080 x 1920 (portrait); anchors keep
them in place on other screens. Running it twice writes the same files.
"""
import argparse
import json
import os

# The look shared by every screen.
WHITE = [1, 1, 1, 1]
INK = [0.10, 0.13, 0.24, 1]          # dark navy for text on light cards and outlines
SHADE = [0.08, 0.10, 0.20, 0.55]     # translucent backdrop of indicators and bars
GREEN = [0.27, 0.80, 0.42, 1]        # primary action
ORANGE = [1.00, 0.60, 0.18, 1]       # upgrade
GOLD = [1.00, 0.80, 0.20, 1]         # money
RED = [0.93, 0.33, 0.30, 1]
CARD = [0.98, 0.97, 0.94, 1]

ROUNDED = "builtin/Sprite/RoundedRect"
CIRCLE = "builtin/Sprite/Circle"

UI = "Engine.UI."
GAME_UI = "Corvane.Tessaroid.UI."


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": UI + "RectTransform",
            "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
                       "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, sprite=None, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
        if sprite == ROUNDED:
            fields["type"] = "Sliced"
    fields.update(extra)
    return {"type": UI + "Image", "fields": fields}


def label(text, size, color=WHITE, alignment="Center", outline=0.0, bold=True):
    fields = {"text": text, "fontSize": size, "color": color, "alignment": alignment, "bold": bold, "autoSize": True,
              "minFontSize": max(16, size * 0.5)}
    if outline:
        fields.update({"outlineWidth": outline, "outlineColor": [INK[0], INK[1], INK[2], 0.85]})
    return {"type": UI + "TextLabel", "fields": fields}


def node(name, components, children=(), active=True, scale=None):
    out = {"name": name}
    if not active:
        out["active"] = False
    if scale is not None:
        out["scale"] = scale
    out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def ref(path, component):
    return {"object": path, "component": component}


def entity(name, entity_type, fields, children):
    return node(name, [stretch(), {"type": UI + "CanvasGroup"}, {"type": entity_type, "fields": fields}], children)


def button(name, pos, size, color, text, text_size, anchor=(0.5, 0)):
    return node(name, [rect(anchor, pivot=(0.5, 0.5), pos=pos, size=size), image(color, ROUNDED, raycast=True),
                       {"type": UI + "Button"}],
                [node("Shadow", [rect((0, 0), (1, 0), (0.5, 1), (0, 0), (0, 14)), image([0, 0, 0, 0.18], ROUNDED)]),
                 node("Label", [stretch(), label(text, text_size, outline=3)])])


def coin(name, pos, diameter, anchor=(0, 0.5)):
    return node(name, [rect(anchor, pivot=(0.5, 0.5), pos=pos, size=(diameter, diameter)), image(GOLD, CIRCLE)],
                [node("Shine", [rect((0.5, 0.5), pos=(0, 0), size=(diameter * 0.55, diameter * 0.55)),
                                image([1, 0.93, 0.55, 1], CIRCLE)])])


PANELS = {
    "level": "templates/ui/UIPLevelIndicator.json",
    "money": "templates/ui/UIPMoneyIndicator.json",
    "progress": "templates/ui/UIPRoundProgress.json",
    "joystick": "templates/ui/UIPJoystick.json",
}


def main_window():
    return entity("UIWMain", GAME_UI + "UIWMain",
                  {"_blurObject": "Blur", "_playButton": ref("PlayButton", UI + "Button"),
                   "_accompanyingPanels": [PANELS["level"], PANELS["money"]]},
                  # A cool tint over the blurred level keeps the white title readable on the palest scheme.
                  [node("Blur", [stretch(), image([0.80, 0.87, 1.0, 1], raycast=False, material="materials/ui_blur.json")]),
                   node("Title", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -430), size=(1000, 220)),
                                  label("TESSAROID", 150, outline=6)]),
                   node("Tagline", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -570), size=(900, 80)),
                                    label("Scoop the cubes. Build the model.", 48, outline=4)]),
                   button("PlayButton", (0, 430), (620, 210), GREEN, "PLAY", 104)])


def gameplay_window():
    upgrade = node("UpgradeButton",
                   [rect((1, 0), pivot=(1, 0), pos=(-40, 70), size=(300, 300)), {"type": UI + "CanvasGroup"},
                    image(ORANGE, ROUNDED, raycast=True), {"type": UI + "Button"},
                    {"type": GAME_UI + "UIBucketUpgradeBtn",
                     "fields": {"_cg": ref("UpgradeButton", UI + "CanvasGroup"),
                                "_upgradeBtn": ref("UpgradeButton", UI + "Button"),
                                "_upgradePriceTxt": ref("UpgradeButton/PriceRow/Price", UI + "TextLabel"),
                                "_lvlTxt": ref("UpgradeButton/Size", UI + "TextLabel")}}],
                   [node("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(270, 60)),
                                   label("BIGGER BUCKET", 34, outline=2)]),
                    node("Size", [rect((0.5, 0.5), pos=(0, 18), size=(270, 80)), label("LVL SIZE: 1", 46, outline=3)]),
                    node("PriceRow", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(260, 80)),
                                      image([0, 0, 0, 0.22], ROUNDED)],
                         [coin("Coin", (44, 0), 54),
                          node("Price", [rect((0, 0), (1, 1), size=(0, 0)), label("100", 52, outline=2)])])])
    return entity("UIWGameplay", GAME_UI + "UIWGameplay",
                  {"_tapToBreakText": ref("TapToBreak", UI + "TextLabel"), "_joystickGameObject": "JoystickArea",
                   "_upgradeBtn": ref("UpgradeButton", GAME_UI + "UIBucketUpgradeBtn"),
                   "_accompanyingPanels": [PANELS["progress"], PANELS["level"], PANELS["money"], PANELS["joystick"]]},
                  [node("JoystickArea", [stretch(), image([1, 1, 1, 0], raycast=True),
                                         {"type": UI + "OnScreenJoystick", "fields": {"_radius": 130}},
                                         {"type": "Ferrokit.Modules.Input.InputImageForwarder"}], active=False),
                   node("TapToBreak", [rect((0.5, 0.5), pos=(0, -200), size=(900, 120)),
                                       label("TAP TO BREAK!", 80, outline=4)], active=False),
                   upgrade])


def round_end_window():
    def variant(name, active, headline, colour, with_reward):
        children = [node("Level", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(760, 110)), label("LEVEL 1", 86, INK)]),
                    node("Headline", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(780, 170)),
                                      label(headline, 120, colour, outline=4)])]
        if with_reward:
            children.append(node("RewardRow", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(520, 150)),
                                               image([0.10, 0.13, 0.24, 0.08], ROUNDED)],
                                 [coin("Coin", (90, 0), 96),
                                  node("Reward", [rect((0, 0), (1, 1), pos=(50, 0), size=(-120, 0)),
                                                  label("+500", 92, INK)])]))
        else:
            children.append(node("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(760, 90)),
                                          label("The cubes will be back.", 48, INK, bold=False)]))
        return node(name, [rect((0.5, 0.5), pos=(0, 140), size=(880, 640))], children, active=active)

    return entity("UIWRoundEnd", GAME_UI + "UIWRoundEnd",
                  {"_winVariant": "Card/Win", "_loseVariant": "Card/Lose",
                   "_winLevelText": ref("Card/Win/Level", UI + "TextLabel"),
                   "_loseLevelText": ref("Card/Lose/Level", UI + "TextLabel"),
                   "_winRewardText": ref("Card/Win/RewardRow/Reward", UI + "TextLabel"),
                   "_continueButton": ref("ContinueButton", UI + "Button"),
                   "_accompanyingPanels": [PANELS["money"]]},
                  [node("Dim", [stretch(), image([0.03, 0.04, 0.10, 0.55], raycast=True)]),
                   node("Card", [rect((0.5, 0.5), pos=(0, 140), size=(900, 680)), image(CARD, ROUNDED)],
                        [node("Win", [stretch()], variant("Win", True, "COMPLETE!", GREEN, True)["children"]),
                         node("Lose", [stretch()], variant("Lose", False, "FAILED", RED, False)["children"], active=False)]),
                   button("ContinueButton", (0, 420), (620, 200), GREEN, "CONTINUE", 88)])


def level_indicator():
    return entity("UIPLevelIndicator", GAME_UI + "UIPLevelIndicator",
                  {"_currentLevelText": ref("Label", UI + "TextLabel")},
                  [node("Label", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(620, 120)), label("LEVEL 1", 88, outline=5)])])


def money_indicator():
    return entity("UIPMoneyIndicator", GAME_UI + "UIPMoneyIndicator",
                  {"_currentMoneyText": ref("Pill/Amount", UI + "TextLabel")},
                  [node("Pill", [rect((1, 1), pivot=(1, 1), pos=(-36, -40), size=(330, 96)), image(SHADE, ROUNDED)],
                        [coin("Coin", (52, 0), 70),
                         node("Amount", [rect((0, 0), (1, 1), pos=(40, 0), size=(-100, 0)), label("0", 60, outline=2)])])])


def round_progress():
    return entity("UIPRoundProgress", GAME_UI + "UIPRoundProgress",
                  {"_withText": True, "_fillImage": ref("Bar/Fill", UI + "Image"),
                   "_progressText": ref("Bar/Label", UI + "TextLabel")},
                  [node("Bar", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250), size=(820, 70)), image(SHADE, ROUNDED)],
                        [node("Fill", [rect((0, 0), (1, 1), size=(-16, -16)),
                                       image(GREEN, ROUNDED, type="Filled", fillMethod="Horizontal", fillAmount=0.0)]),
                         node("Label", [stretch(), label("BUILD", 40, outline=2)])])])


def joystick_panel():
    # The picture's root stays active (its behaviour must run); the child "Picture" is what shows.
    return entity("UIPJoystick", GAME_UI + "UIPJoystick",
                  {"_joystickElement": ref("Joystick", "Ferrokit.Modules.Input.UIElementJoystick"), "_dynamicVariant": False},
                  [node("Joystick", [rect((0, 0), pivot=(0.5, 0.5), pos=(540, 560), size=(320, 320)),
                                     {"type": "Ferrokit.Modules.Input.UIElementJoystick",
                                      "fields": {"_joystickObject": "Joystick/Picture",
                                                 "_wholeJoystickRT": ref("Joystick", UI + "RectTransform"),
                                                 "_joystickHandleRT": ref("Joystick/Picture/Zone/Handle", UI + "RectTransform"),
                                                 "_handleZone": ref("Joystick/Picture/Zone", UI + "RectTransform")}}],
                        [node("Picture", [stretch()],
                              [node("Background", [stretch(), image([1, 1, 1, 0.22], CIRCLE)]),
                               node("Zone", [rect((0.5, 0.5), size=(200, 200))],
                                    [node("Handle", [rect((0.5, 0.5), size=(140, 140)), image([1, 1, 1, 0.7], CIRCLE)])])])])])


def color_counter():
    # Counts run to three digits: the number gets the room of three at its full size beside a
    # smaller swatch, so every counter of a panel shows the same text size.
    return node("CubeColorInfo", [rect((0.5, 0.5), size=(170, 110)),
                                  {"type": GAME_UI + "CubeColorInfoUI",
                                   "fields": {"_countText": ref("Count", UI + "TextLabel"), "_icon": ref("Icon", UI + "Image")}}],
                [node("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(56, 56)), image(WHITE, ROUNDED)]),
                 node("Count", [rect((0, 0), (1, 1), pos=(32, 0), size=(-64, 0)), label("0", 52, outline=4)])])


def loading_scene():
    loader = node("AppLoader",
                  [{"type": UI + "Canvas", "fields": {"sortingOrder": 100}},
                   {"type": UI + "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
                   {"type": UI + "CanvasGroup"},
                   {"type": "Ferrokit.Utilities.DontDestroyOnSceneLoad"},
                   {"type": "Corvane.Tessaroid.AppCore.AppLoader", "fields": {"_loadingText": ref("AppLoader/Label", UI + "TextLabel")}}],
                  [node("Background", [stretch(), image([0.16, 0.42, 0.78, 1], raycast=True)]),
                   node("Glow", [rect((0.5, 0.5), pos=(0, 240), size=(900, 900)), image([1, 1, 1, 0.08], CIRCLE)]),
                   node("Title", [rect((0.5, 0.5), pos=(0, 240), size=(1000, 220)), label("TESSAROID", 150, outline=6)]),
                   node("Label", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(600, 100)),
                                  label("Loading", 64, outline=3, alignment="Left")])])
    return {"name": "LoadingScene", "objects": [loader]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    args = parser.parse_args()
    templates = {
        "UIWMain": main_window(), "UIWGameplay": gameplay_window(), "UIWRoundEnd": round_end_window(),
        "UIPLevelIndicator": level_indicator(), "UIPMoneyIndicator": money_indicator(),
        "UIPRoundProgress": round_progress(), "UIPJoystick": joystick_panel(), "CubeColorInfo": color_counter(),
    }
    folder = os.path.join(args.assets, "templates", "ui")
    os.makedirs(folder, exist_ok=True)
    for name, data in templates.items():
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump(data, out, indent=2)
            out.write("\n")
    # Start-up entities first (the main menu and what it shows), the rest one per frame after.
    entries = [("UIWMain", True), ("UIPLevelIndicator", True), ("UIPMoneyIndicator", True),
               ("UIWGameplay", False), ("UIPRoundProgress", False), ("UIPJoystick", False), ("UIWRoundEnd", False)]
    config = {"type": "Ferrokit.Core.UI.UIConfig",
              "fields": {"UIEntities": [{"Prefab": f"templates/ui/{name}.json", "LoadAtStartUp": startup}
                                        for name, startup in entries]}}
    with open(os.path.join(args.assets, "configs", "UIConfig.json"), "w") as out:
        json.dump(config, out, indent=2)
        out.write("\n")
    with open(os.path.join(args.assets, "scenes", "LoadingScene.json"), "w") as out:
        json.dump(loading_scene(), out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
