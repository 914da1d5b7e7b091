#!/usr/bin/env python3
"""Writes the game's screens as data: the UI entity templates (windows, panels, the colour-count
panel above target objects), the UI configuration listing them, the loading scene, the view kit's
part of the main scene (its settings popup and the coins effect) and the UI's icons.

    python3 tools/ui/make_ui.py --assets assets

Layouts are authored for the canvas reference resolution of 1080 x 1920 (portrait); anchors keep
them in place on other screens. Running it twice writes the same files.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icons import write_icons  # noqa: E402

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


def icon(name):
    return "textures/ui/" + name + ".png"


UI = "Engine.UI."
GAME_UI = "Corvane.Tessaroid.UI."
KIT = "Corvane.FrameworkUI."
HYPER = KIT + "HyperCasual."
SDK = "CorvaneSDK.FrameworkUI."
PICTURE_COLOR = "Corvane.Tessaroid.Components.CColorSchemePictureColor"
PICTURE_SPRITE = "Corvane.Tessaroid.Components.CColorSchemePictureSprite"

# The UI follows the colour scheme of the play scene (Day, Sunset, Night): the translucent backdrops
# of the indicators take the sky's hue, the menu's tint over the blurred level warms at sunset.
SCHEME_SHADES = {"ColorScheme1": [0.08, 0.10, 0.20, 0.55], "ColorScheme2": [0.30, 0.10, 0.18, 0.58],
                 "ColorScheme3": [0.03, 0.05, 0.16, 0.70]}
SCHEME_TINTS = {"ColorScheme1": [0.80, 0.87, 1.0, 1], "ColorScheme2": [1.0, 0.86, 0.80, 1],
                "ColorScheme3": [0.78, 0.80, 1.0, 1]}
SCHEME_ICONS = {"ColorScheme1": icon("sun"), "ColorScheme2": icon("dusk"), "ColorScheme3": icon("moon")}


def scheme_colors(colors):
    return {"type": PICTURE_COLOR, "fields": {"SchemesColors": colors}}


def scheme_sprites(sprites):
    return {"type": PICTURE_SPRITE, "fields": {"SchemesSprites": sprites}}


def safe_area():
    return {"type": KIT + "UISafeArea"}


# Press feedback of the game's buttons (the view kit's button and its transition beside the engine's).
def press_scale():
    return [{"type": KIT + "UIButtonScaleTransition"}, {"type": KIT + "UIButton"}]


def press_sink():
    return [{"type": KIT + "UIButtonPressedTransition", "fields": {"offset": [0, 12]}}, {"type": KIT + "UIButton"}]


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


def entity(name, entity_type, fields, children, extra=()):
    return node(name, [stretch(), {"type": UI + "CanvasGroup"}, {"type": entity_type, "fields": fields}, *extra], children)


def button(name, pos, size, color, text, text_size, anchor=(0.5, 0), feedback=None, extra=()):
    return node(name, [rect(anchor, pivot=(0.5, 0.5), pos=pos, size=size), image(color, ROUNDED, raycast=True),
                       {"type": UI + "Button"}, *(feedback if feedback is not None else press_scale()), *extra],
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
    "settings": "templates/ui/UIPSettings.json",
}


# The game's title on the loading screen and on the main menu (anchored to the top centre).
TITLE_POS = (0, -430)
TITLE_SIZE = (1000, 220)


def main_window():
    return entity("UIWMain", GAME_UI + "UIWMain",
                  {"_blurObject": "Blur", "_playButton": ref("PlayButton", UI + "Button"),
                   "_accompanyingPanels": [PANELS["level"], PANELS["money"], PANELS["settings"]]},
                  # A cool tint over the blurred level keeps the white title readable on the palest scheme;
                  # it warms at sunset.
                  [node("Blur", [stretch(), image(SCHEME_TINTS["ColorScheme1"], raycast=False, material="materials/ui_blur.json"),
                                 scheme_colors(SCHEME_TINTS)]),
                   node("Title", [rect((0.5, 1), pivot=(0.5, 0.5), pos=TITLE_POS, size=TITLE_SIZE),
                                  label("TESSAROID", 150, outline=6)]),
                   node("Tagline", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -590), size=(900, 80)),
                                    label("Scoop the cubes. Build the model.", 48, outline=4)]),
                   # The play button pulses gently and sinks onto its shadow when pressed.
                   button("PlayButton", (0, 430), (620, 210), GREEN, "PLAY", 104, feedback=press_sink(),
                          extra=[{"type": KIT + "UIScaleTween", "fields": {"_scaleTo": [1.06, 1.06, 1], "_duration": 0.7,
                                                                             "_ease": "InSine"}}])])


def gameplay_window():
    upgrade = node("UpgradeButton",
                   [rect((1, 0), pivot=(1, 0), pos=(-40, 70), size=(300, 300)), {"type": UI + "CanvasGroup"},
                    image(ORANGE, ROUNDED, raycast=True), {"type": UI + "Button"}, *press_scale(),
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
    # The steering hint of a first round: a hand drags to and fro where the joystick sits (see the
    # joystick panel), with its line above. It lets every touch through to the joystick area.
    drag_hint = node("DragHint", [stretch()],
                     [node("Text", [rect((0.5, 0), pos=(0, 800), size=(700, 100)), label("Drag to move", 64, outline=4)]),
                      node("Hand", [rect((0.5, 0), pivot=(0.5, 1), pos=(-150, 600), size=(150, 150)),
                                    image([1, 1, 1, 0.92], icon("hand")),
                                    {"type": KIT + "UIAnchorPositionTween",
                                     "fields": {"_anchorPositionTo": [150, 600, 0], "_duration": 0.9, "_ease": "InSine",
                                                "_loopType": "Yoyo"}}])],
                     active=False)
    return entity("UIWGameplay", GAME_UI + "UIWGameplay",
                  {"_tapToBreakText": ref("TapToBreak", UI + "TextLabel"), "_joystickGameObject": "JoystickArea",
                   "_upgradeBtn": ref("UpgradeButton", GAME_UI + "UIBucketUpgradeBtn"), "_dragHint": "DragHint",
                   "_accompanyingPanels": [PANELS["progress"], PANELS["level"], PANELS["money"], PANELS["joystick"]]},
                  extra=[safe_area()],
                  children=
                  [node("JoystickArea", [stretch(), image([1, 1, 1, 0], raycast=True),
                                         {"type": UI + "OnScreenJoystick", "fields": {"_radius": 130}},
                                         {"type": "Ferrokit.Modules.Input.InputImageForwarder"}], active=False),
                   node("TapToBreak", [rect((0.5, 0.5), pos=(0, -200), size=(900, 120)),
                                       label("TAP TO BREAK!", 80, outline=4)], active=False),
                   drag_hint, upgrade])


def round_end_window():
    def variant(name, active, headline, colour, with_reward):
        children = [node("Level", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(760, 110)), label("LEVEL 1", 86, INK)]),
                    node("Headline", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -165), size=(780, 160)),
                                      label(headline, 120, colour, outline=4)])]
        if with_reward:
            children.append(node("RewardRow", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 55), size=(520, 150)),
                                               image([0.10, 0.13, 0.24, 0.08], ROUNDED)],
                                 [coin("Coin", (90, 0), 96),
                                  node("Reward", [rect((0, 0), (1, 1), pos=(50, 0), size=(-120, 0)),
                                                  label("+500", 92, INK)])]))
        else:
            children.append(node("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 90), size=(760, 90)),
                                          label("The cubes will be back.", 48, INK, bold=False)]))
        return node(name, [rect((0.5, 0.5), pos=(0, 140), size=(880, 640))], children, active=active)

    # The card drops in from above and the continue button rises from below while the backdrop
    # dims (the view kit's transition, played as the window shows). Both keep to the lower half of
    # the screen: the camera circles the finished build in the upper part (MCamera's framing).
    card = "Content/Top/Card"
    return entity("UIWRoundEnd", GAME_UI + "UIWRoundEnd",
                  {"_winVariant": card + "/Win", "_loseVariant": card + "/Lose",
                   "_winLevelText": ref(card + "/Win/Level", UI + "TextLabel"),
                   "_loseLevelText": ref(card + "/Lose/Level", UI + "TextLabel"),
                   "_winRewardText": ref(card + "/Win/RewardRow/Reward", UI + "TextLabel"),
                   "_rewardCoin": ref(card + "/Win/RewardRow/Coin", UI + "RectTransform"),
                   "_continueButton": ref("Content/Bottom/ContinueButton", UI + "Button"),
                   "_accompanyingPanels": [PANELS["money"]]},
                  [node("Dim", [stretch(), image([0.03, 0.04, 0.10, 0.40], raycast=True), {"type": UI + "CanvasGroup"}]),
                   node("Content", [stretch(), {"type": KIT + "UIPanelView"},
                                    {"type": KIT + "UIVerticalMovementInDifferentDirections",
                                     # No overshoot: the card above and the button below come
                                     # close, and an overshoot would carry the button over the reward.
                                     "fields": {"movementDuration": 0.55, "fadeDuration": 0.3, "movementInEase": "OutQuad",
                                                "background": ref("Dim", UI + "CanvasGroup"),
                                                "topContent": ref("Content/Top", UI + "RectTransform"),
                                                "bottomContent": ref("Content/Bottom", UI + "RectTransform")}}],
                        [node("Top", [stretch()],
                              [node("Card", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 570), size=(900, 540)), image(CARD, ROUNDED)],
                                    [node("Win", [stretch()], variant("Win", True, "COMPLETE!", GREEN, True)["children"]),
                                     node("Lose", [stretch()], variant("Lose", False, "FAILED", RED, False)["children"],
                                          active=False)])]),
                         node("Bottom", [stretch()],
                              [button("ContinueButton", (0, 400), (620, 200), GREEN, "CONTINUE", 88)])])])


def level_indicator():
    # The time of day of the colour scheme (sun, dusk, moon) beside the level number.
    return entity("UIPLevelIndicator", GAME_UI + "UIPLevelIndicator",
                  {"_currentLevelText": ref("Label", UI + "TextLabel")},
                  # Narrow enough to stay clear of the money pill in the top-right corner on a portrait screen.
                  [node("Label", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(520, 120)), label("LEVEL 1", 88, outline=5)]),
                   node("TimeOfDay", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(-305, -172), size=(84, 84))],
                        [node("Shadow", [rect((0.5, 0.5), pos=(3, -4), size=(84, 84)),
                                         image([0.10, 0.13, 0.24, 0.45], SCHEME_ICONS["ColorScheme1"]), scheme_sprites(SCHEME_ICONS)]),
                         node("Icon", [stretch(), image([1.0, 0.93, 0.62, 1], SCHEME_ICONS["ColorScheme1"]),
                                       scheme_sprites(SCHEME_ICONS)])])],
                  extra=[safe_area()])


def money_indicator():
    return entity("UIPMoneyIndicator", GAME_UI + "UIPMoneyIndicator",
                  {"_currentMoneyText": ref("Pill/Amount", UI + "TextLabel"), "_coinIcon": ref("Pill/Coin", UI + "RectTransform")},
                  [node("Pill", [rect((1, 1), pivot=(1, 1), pos=(-36, -40), size=(330, 96)), image(SHADE, ROUNDED),
                                 scheme_colors(SCHEME_SHADES)],
                        [coin("Coin", (52, 0), 70),
                         node("Amount", [rect((0, 0), (1, 1), pos=(40, 0), size=(-100, 0)), label("0", 60, outline=2)])])],
                  extra=[safe_area()])


def round_progress():
    return entity("UIPRoundProgress", GAME_UI + "UIPRoundProgress",
                  {"_withText": True, "_fillImage": ref("Bar/Fill", UI + "Image"),
                   "_progressText": ref("Bar/Label", UI + "TextLabel")},
                  [node("Bar", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250), size=(820, 70)), image(SHADE, ROUNDED),
                                scheme_colors(SCHEME_SHADES)],
                        [node("Fill", [rect((0, 0), (1, 1), size=(-16, -16)),
                                       image(GREEN, ROUNDED, type="Filled", fillMethod="Horizontal", fillAmount=0.0)]),
                         node("Label", [stretch(), label("BUILD", 40, outline=2)])])],
                  extra=[safe_area()])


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


def round_button(name, pos, diameter, backdrop, icon_name, icon_color=WHITE, feedback=None, anchor=(0.5, 0), extra=()):
    """A round button with an icon: an engine button (its clicks sound and vibrate) with press feedback."""
    return node(name, [rect(anchor, pivot=(0.5, 0.5), pos=pos, size=(diameter, diameter)), image(backdrop, CIRCLE, raycast=True),
                       {"type": UI + "Button"}, *(feedback if feedback is not None else press_scale()), *extra],
                [node("Icon", [rect((0.5, 0.5), size=(diameter * 0.62, diameter * 0.62)), image(icon_color, icon(icon_name))])])


ICON_ON = WHITE
ICON_OFF = [0.55, 0.58, 0.66, 0.55]


def settings_panel():
    # The gear in the bottom-left corner of the main menu, clear of the title and the play button;
    # the fold-out rises above it: sound, vibration, rate us, info (the settings popup). The fold-out
    # is authored active, so the UI manager finds its buttons (their clicks sound and vibrate); the
    # panel folds it in whenever it shows.
    shade = SCHEME_SHADES["ColorScheme1"]
    fold_out = node("FoldOut", [rect((0, 0), pivot=(0.5, 0), pos=(110, 200), size=(150, 600)), image(shade, ROUNDED),
                                scheme_colors(SCHEME_SHADES)],
                    [round_button("Sound", (0, 510), 116, [1, 1, 1, 0.14], "sound_on"),
                     round_button("Vibration", (0, 370), 116, [1, 1, 1, 0.14], "vibration"),
                     round_button("RateUs", (0, 230), 116, [1, 1, 1, 0.14], "star", GOLD),
                     round_button("Info", (0, 90), 116, [1, 1, 1, 0.14], "info")])
    gear = round_button("Gear", (110, 110), 136, shade, "gear", anchor=(0, 0), extra=[scheme_colors(SCHEME_SHADES)])
    return entity("UIPSettings", GAME_UI + "UIPSettings",
                  {"_settingsButton": ref("Gear", UI + "Button"), "_openedPart": "FoldOut",
                   "_soundButton": ref("FoldOut/Sound", UI + "Button"), "_soundIcon": ref("FoldOut/Sound/Icon", UI + "Image"),
                   "_vibrationButton": ref("FoldOut/Vibration", UI + "Button"),
                   "_vibrationIcon": ref("FoldOut/Vibration/Icon", UI + "Image"),
                   "_rateUsButton": ref("FoldOut/RateUs", UI + "Button"), "_infoButton": ref("FoldOut/Info", UI + "Button"),
                   "_enabledIconColor": ICON_ON, "_disabledIconColor": ICON_OFF},
                  [fold_out, gear], extra=[safe_area()])


def kit_button(name, pos, size, color, text, method, target):
    """A button of the view kit: its click calls `method` of the popup, bound in data."""
    return node(name, [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=pos, size=size), image(color, ROUNDED, raycast=True),
                       {"type": KIT + "UIButtonScaleTransition"},
                       {"type": KIT + "UIButton", "fields": {"onClick": {"calls": [{"target": target, "method": method}]}}}],
                [node("Shadow", [rect((0, 0), (1, 0), (0.5, 1), (0, 0), (0, 12)), image([0, 0, 0, 0.18], ROUNDED)]),
                 node("Label", [stretch(), label(text, 54, outline=3)])])


SITE = "https://corvane.games"


def view_kit():
    """The view kit's part of the main scene: its manager with the settings screen ("SettungsCanvas",
    spelled so) and its popup, and a canvas over everything for the coins that fly to the money."""
    popup_path = "SettungsCanvas/Root/SettingsPopup"
    target = ref(popup_path, HYPER + "UISettingsView")
    blue = [0.25, 0.52, 0.95, 1]
    content = node("Content", [rect((0.5, 0.5), pos=(0, 60), size=(860, 940)), image(CARD, ROUNDED)],
                   [node("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -55), size=(700, 120)), label("SETTINGS", 96, INK)]),
                    node("Sound", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -270), size=(190, 190)), image(GREEN, CIRCLE, raycast=True),
                                   {"type": KIT + "UIButtonPressedTransition", "fields": {"offset": [0, 10]}},
                                   {"type": KIT + "UIButton",
                                    "fields": {"onClick": {"calls": [{"target": target, "method": "ClickSoundButtonHandler"}]}}}],
                         [node("Icon", [rect((0.5, 0.5), size=(120, 120)), image(WHITE, icon("sound_on"))])]),
                    kit_button("Terms", (0, -60), (640, 130), blue, "TERMS OF USE", "ClickTermsOfUseButtonHandler", target),
                    kit_button("Privacy", (0, -230), (640, 130), blue, "PRIVACY POLICY", "ClickPrivacyPolicyButtonHandler", target),
                    node("Site", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 35), size=(700, 70)),
                                  label("corvane.games", 40, [0.10, 0.13, 0.24, 0.55], bold=False)]),
                    node("Close", [rect((1, 1), pivot=(0.5, 0.5), pos=(-40, -40), size=(120, 120)), image(RED, CIRCLE, raycast=True),
                                   {"type": KIT + "UIButtonScaleTransition"},
                                   {"type": KIT + "UIButton",
                                    "fields": {"onClick": {"calls": [{"target": target, "method": "ClickHideSettingsButtonHandler"}]}}}],
                         [node("Icon", [rect((0.5, 0.5), size=(64, 64)), image(WHITE, icon("close"))])])])
    popup = node("SettingsPopup", [stretch(),
                                   {"type": HYPER + "UISettingsView",
                                    "fields": {"soundImage": ref(popup_path + "/Content/Sound/Icon", UI + "Image"),
                                               "soundIconOn": icon("sound_on"), "soundIconOff": icon("sound_off"),
                                               "siteAddress": SITE}},
                                   {"type": SDK + "UIPopupSimpleScaling", "fields": {"duration": 0.45, "endBackgroundAlpha": 0.65}}],
                 [node("Background", [stretch(), image([0.02, 0.03, 0.08, 1], raycast=True)]), content], active=False)

    def canvas(order):
        return [{"type": UI + "Canvas", "fields": {"sortingOrder": order}},
                {"type": UI + "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "screenMatchMode": "Expand"}}]

    settings = node("SettungsCanvas", [*canvas(20), {"type": KIT + "UIBaseCanvas"}], [node("Root", [stretch()], [popup])], active=False)
    coins = node("Coins", [stretch(), {"type": "Engine.ParticleSystem", "fields": {"loop": False, "rate": 0}},
                           {"type": KIT + "UIParticleImages", "fields": {"_sprite": icon("coin"), "_size": 76}}], active=False)
    effects = node("EffectsCanvas", [*canvas(30), {"type": GAME_UI + "UICoinsFlight",
                                                   "fields": {"_particles": ref("EffectsCanvas/Coins", "Engine.ParticleSystem")}}],
                   [coins])
    root = node("ViewKit", [{"type": HYPER + "UIManager"}, {"type": KIT + "UIBaseParticles"}, {"type": KIT + "UltraWideScreenSupport"}],
                [settings, effects])
    for canvas_node in (settings, effects):
        canvas_node["layer"] = 5
    return root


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
                   {"type": UI + "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "screenMatchMode": "Expand"}},
                   {"type": UI + "CanvasGroup"},
                   {"type": "Ferrokit.Utilities.DontDestroyOnSceneLoad"},
                   {"type": "Corvane.Tessaroid.AppCore.AppLoader", "fields": {"_loadingText": ref("AppLoader/Label", UI + "TextLabel")}}],
                  # The title stands where the main menu's does, in the same size, so the fade from this
                  # screen to the menu shows one title that stays put.
                  [node("Background", [stretch(), image([0.16, 0.42, 0.78, 1], raycast=True)]),
                   node("Glow", [rect((0.5, 1), pos=TITLE_POS, size=(900, 900)), image([1, 1, 1, 0.08], CIRCLE)]),
                   node("Title", [rect((0.5, 1), pos=TITLE_POS, size=TITLE_SIZE), label("TESSAROID", 150, outline=6)]),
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
        "UIPSettings": settings_panel(), "ViewKit": view_kit(),
    }
    folder = os.path.join(args.assets, "templates", "ui")
    os.makedirs(folder, exist_ok=True)
    for name, data in templates.items():
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump(data, out, indent=2)
            out.write("\n")
    # Start-up entities first, the rest one per frame after. The start-up ones are created before the
    # UI manager registers, so the manager never finds their buttons: only entities without
    # buttons start up; the main menu and its settings panel follow in the next frames, long before
    # the start-up opens the menu, and their clicks sound and vibrate like every other.
    entries = [("UIPLevelIndicator", True), ("UIPMoneyIndicator", True), ("UIWMain", False), ("UIPSettings", False),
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
    write_icons(os.path.join(args.assets, "textures", "ui"))


if __name__ == "__main__":
    main()
