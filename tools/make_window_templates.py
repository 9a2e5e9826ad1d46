#!/usr/bin/env python3
"""Writes the templates of the game windows into assets/ui/: every Win_*.json and the window pieces of
assets/ui/Prefab/.

The windows are laid out for the 750 x 1334 reference screen. The upgrade windows repeat one row layout per
attribute, so they are generated rather than written by hand. Their sprites come from tools/make_atlas.py.
Python 3 standard library only.

    python3 tools/make_window_templates.py [--out assets/ui]
"""

from yolkgen import (WHITE, button, controlled_by, dump_by_component, effect, image, node, output_folder, rect, stretch,
                     text, write)

INK = [0.35, 0.23, 0.12, 1]
GOLD = [1, 0.82, 0.25, 1]
GREEN = [0.16, 0.5, 0.12, 1]
NEXT = [0.2, 0.6, 0.15, 1]


def window(name, info, root):
    """A window fills its panel's safe column: clear of notches, and centred on a wide screen. The masks behind
    the windows are the panels' own children and cover the whole screen."""
    info = dict({"type": "WindowInfo"}, **info)
    fill = dict(stretch(), anchorToSafeArea=True)
    return node(name, [fill, info, {"type": "CanvasGroup"}, {"type": name}], [root])


# ---------------------------------------------------------------------------------------------------------
# Main window


def badge(name, icon, y):
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(150, 132)),
                       image("panel_badge_150x132", raycast=False)], [
        node("icon", [rect(pos=(0, 20), size=(70, 70)), image(icon, raycast=False)]),
        node("Text", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(140, 40)), text("05:00", 32)]),
    ], active=False)


def main_window():
    money = node("moneybg", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(380, 86)),
                             image("panel_money_380x86")], [
        node("icon", [rect((0, 0.5), pos=(46, 0), size=(76, 76)), image("icon_coin", raycast=False)]),
        node("Text", [stretch((110, 0), pos=(35, 0)), text("0", 46, GOLD)]),
    ])
    left = node("LeftPanel", [rect((0, 1), pivot=(0, 1), pos=(16, -136), size=(150, 290))], [
        badge("SpeedTime", "icon_speed", 0),
        badge("IncomeTime", "icon_income", -148),
    ])
    collect = node("Collect", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(700, 210)),
                               image("panel_collect_700x210")], [
        node("bg", [rect((0, 0.5), pivot=(0, 0.5), pos=(26, 34), size=(400, 90))], [
            node("coin", [rect((0, 0.5), pos=(40, 0), size=(80, 80)), image("icon_coin", raycast=False)]),
            node("tatal", [rect((0, 0.5), pivot=(0, 0.5), pos=(96, 0), size=(300, 80)),
                           text("0", 56, GOLD, "MiddleLeft")]),
        ]),
        node("icon", [rect((0, 0.5), pos=(54, -52), size=(56, 56)), image("icon_income", raycast=False)], [
            node("speed", [rect((1, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(320, 56)),
                           text("0/s", 36, WHITE, "MiddleLeft")]),
        ]),
        node("btnCollect", [rect((1, 0.5), pivot=(1, 0.5), pos=(-26, 0), size=(250, 120)),
                            image("btn_collect_250x120"), button()], [
            node("Text", [stretch(), text("Collect", 44)]),
            node("FX_cash", [rect(size=(10, 10)), effect("Effects/CoinBurst")]),
            # The collect-money step's marker: its hint (its first child) shows while that step runs, an arrow
            # over the button pointing down at it, letting presses through.
            node("TutorialCollectMoney", [{"type": "TutorialProxy", "tutorialType": "CollectMoney"}], [
                node("Hint", [rect((0.5, 1), pos=(0, 70), size=(150, 150)), image("arrow_tip", raycast=False)],
                     rot=(0, 0, -90)),
            ]),
        ]),
    ])
    # The arrow turns about the marker's centre; its point stays inside the 60-unit margin of the screen.
    tip = node("UnlockTip", [rect(size=(72, 72))], [
        node("arrow", [rect(size=(124, 124)), image("arrow_tip", raycast=False)]),
        node("icon", [rect(size=(72, 72)), image("icon_unlock", raycast=False)]),
    ], active=False)
    root = node("Root", [stretch()], [money, settings_button(), left, collect, tip, fly_reward()])
    root["children"].append(coin_fly())
    return window("MainWindow", {"windowType": "Normal", "openAnimType": "None", "closeAnimType": "None"}, root)


def settings_button():
    """The gear that opens the settings window, at the top right beside the money bar, anchored like it."""
    return node("btnSettings", [rect((1, 1), pivot=(1, 1), pos=(-24, -28), size=(86, 86)), image("icon_settings"),
                                button()])


def coin_fly():
    """The coins a collection throws from the collect button to the money bar: over everything else of the
    window, hidden until thrown, letting presses through; enough for two throws in the air at once. The code
    places them about the node's centre."""
    return node("CoinFly", [stretch()], [
        node("Coin_%d" % i, [rect(size=(54, 54)), image("icon_coin", raycast=False)], active=False) for i in range(12)])


def fly_reward():
    """The flying bonus: a winged badge carrying one model per reward. The code moves it about the window's
    centre (its anchors) and shows one of Bonus_1 (income), Bonus_2 (speed) and Bonus_3 (cash)."""
    models = [("Bonus_1", "icon_x2"), ("Bonus_2", "icon_speed"), ("Bonus_3", "icon_cash")]
    return node("FlyReward", [rect(size=(170, 128))], [
        node("Button", [stretch(), image("fly_wings_170x128"), button()], [
            node("fly", [rect(pos=(0, 2), size=(72, 72))],
                 [node(name, [stretch(), image(sprite, raycast=False)], active=False) for name, sprite in models]),
        ]),
    ], active=False)


# ---------------------------------------------------------------------------------------------------------
# Upgrade windows

ROW_PITCH = 186
# The values' room in a row: from 8 past the icon's plate (which ends at 156) to 8 before the buttons (430).
VALUE_LEFT, VALUE_RIGHT, VALUE_GAP, ARROW_HALF = 164, 422, 8, 14
VALUE_ARROW_X = (VALUE_LEFT + VALUE_RIGHT) // 2
VALUE_WIDTH = (VALUE_RIGHT - VALUE_LEFT) // 2 - ARROW_HALF - VALUE_GAP
VALUE_OFFSET = ARROW_HALF + VALUE_GAP + VALUE_WIDTH / 2   # 75.5: the rectangles are 107 wide


def upgrade_row(index, label, icon, atlas):
    return node("item", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -index * ROW_PITCH), size=(640, 176)),
                         image("panel_row_640x176")], [
        node("bg", [rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(136, 136)),
                    image("panel_icon_136", raycast=False)], [
            node("icon", [rect(size=(112, 112)), image(icon, atlas, raycast=False)]),
        ]),
        node("Text", [rect((0, 1), pivot=(0, 1), pos=(172, -16), size=(250, 44)), text(label, 30, INK, "MiddleLeft")]),
        # The values share the room between the icon's plate and the buttons: the current one ends a gap before
        # the arrow, the next one starts a gap after it, and the longest ("+1000%") shrinks to fit.
        node("arrow", [rect((0, 0.5), pos=(VALUE_ARROW_X, -24), size=(28, 28)), image("arrow_value", raycast=False)], [
            node("Text1", [rect(pos=(-VALUE_OFFSET, 0), size=(VALUE_WIDTH, 50)), text("0", 32, INK, "MiddleRight", 24)]),
            node("Text2", [rect(pos=(VALUE_OFFSET, 0), size=(VALUE_WIDTH, 50)), text("0", 32, NEXT, "MiddleLeft", 24)]),
        ]),
        node("btnUp", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 36), size=(190, 86)), image("btn_green_190x86"),
                       button()], [
            node("unactive", [stretch(), image("btn_lack_190x86", raycast=False)], active=False),
            node("Text", [stretch(), text("0", 38)]),
        ]),
        node("btnAds", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, -52), size=(190, 64)), image("btn_blue_190x64"),
                        button()], [
            node("icon", [rect((0, 0.5), pos=(34, 0), size=(48, 48)), image("icon_ad", raycast=False)]),
            node("Text", [stretch((48, 0), pos=(24, 0)), text("Free", 32)]),
        ], active=False),
    ])


def upgrade_window(name, title, icon, icon_atlas, rows):
    """rows: (label, icon, atlas) per attribute."""
    height = 760 if len(rows) == 3 else 580
    bg = node("BG", [stretch(), image("panel_window_680x%d" % height)], [
        node("Image", [rect((0, 1), pos=(92, -80), size=(112, 112)), image(icon, icon_atlas, raycast=False)]),
        node("Text", [rect((0.5, 1), pos=(10, -80), size=(380, 80)), text(title, 44, INK)]),
        node("btnClose", [rect((1, 1), pos=(-52, -52), size=(80, 80)), image("btn_close"), button()]),
        node("Upgrade", [rect((0, 1), (1, 1), (0.5, 1), (0, -160), (0, len(rows) * ROW_PITCH))],
             [upgrade_row(i, *row) for i, row in enumerate(rows)]),
    ])
    root = node("Root", [rect(size=(680, height))], [bg])
    info = {"windowType": "Modal", "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.2,
            "closeOnEmpty": True, "mask": True, "group": 1}
    return window(name, info, root)


def line_rows(side):
    jar = "icon_WhiteJar" if side == "white" else "icon_YolkJar"
    price = "whiteUP_1" if side == "white" else "yolkUP_1"
    return [("Jar Storage", jar, "UI"), ("Line Speed", "icon_steps", "UI"), ("Sale Price", price, "UI/product")]


# ---------------------------------------------------------------------------------------------------------
# New product window

PACKS = ["ProteinPowderPack", "MaskPack", "ProteinBarPack", "MayonnaisePack", "EggTartPack", "CookiePack", "Jar"]


def new_product_window():
    root = node("Root", [rect(size=(600, 800))], [
        node("BG", [stretch(), image("panel_window_600x800")]),
        node("txtHeader", [rect((0.5, 1), pos=(0, -62), size=(520, 70)), text("New Product!", 48, INK)]),
        # The processing machine keeps whatever title the window has: before any product line that is this one,
        # which must fit the jars it announces.
        node("title", [rect((0.5, 1), pos=(0, -150), size=(460, 96)), image("panel_title_460x96", raycast=False)], [
            node("txtTitle", [stretch((20, 0)), text("Egg Jars", 42)]),
        ]),
        node("Model", [rect(pos=(0, 30), size=(300, 300))],
             [node(p, [stretch(), image(p, "UI/product", raycast=False)], active=False) for p in PACKS]),
        node("txtSells", [rect(pos=(0, -158), size=(400, 44)), text("Sells for", 32, INK)]),
        node("txtReward", [rect(pos=(0, -212), size=(440, 70)), text("$0", 58, GREEN)]),
        node("btnOK", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(260, 100)), image("btn_ok_260x100"),
                       button()], [
            node("Text", [stretch(), text("OK", 46)]),
        ]),
    ])
    info = {"windowType": "Modal", "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.25,
            "mask": True}
    return window("NewProductWindow", info, root)


# ---------------------------------------------------------------------------------------------------------
# Fly reward window


def offer_button(name, label):
    return node(name, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 56), size=(260, 100)), image("btn_ok_260x100"),
                       button()], [
        node("icon", [rect((0, 0.5), pos=(50, 0), size=(56, 56)), image("icon_ad", raycast=False)]),
        node("Text", [stretch((70, 0), pos=(30, 0)), text(label, 40)]),
    ], active=False)


def fly_reward_window():
    """One layout for the three offers: the code shows the picture, the text and the button of the one offered."""
    bg = node("BG", [rect(size=(600, 760)), image("panel_window_600x800")], [
        node("title", [rect((0.5, 1), pos=(0, -70), size=(440, 80)), text("Free Cash", 50, INK)]),
        node("btnClose", [rect((1, 1), pos=(-52, -52), size=(80, 80)), image("btn_close"), button()]),
        node("BG", [rect(pos=(0, 90), size=(420, 340)), image("panel_offer_420x340", raycast=False)], [
            node("Image_coin", [rect(pos=(0, 30), size=(210, 210)), image("icon_cash", raycast=False)], active=False),
            node("Image_speed", [rect(size=(210, 210)), image("icon_speed", raycast=False)], active=False),
            node("Image_x2", [rect(size=(210, 210)), image("icon_x2", raycast=False)], active=False),
            node("txtCount", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 18), size=(400, 70)), text("$0", 56, GREEN)],
                 active=False),
        ]),
        node("txtDesc", [rect(pos=(0, -150), size=(520, 100)), text("", 36, INK)], active=False),
        offer_button("btnCollect", "Collect"),
        offer_button("btnBoost", "Boost"),
        offer_button("btnIncome", "Get x2"),
    ])
    root = node("Root", [rect(size=(600, 760))], [bg])
    info = {"windowType": "Modal", "openAnimType": "None", "closeAnimType": "None", "mask": True}
    return window("FlyRewardWindow", info, root)



# ---------------------------------------------------------------------------------------------------------
# Settings window

SETTINGS_SIZE = (600, 800)


def switch_row(name, label, y):
    """A labelled switch: its button shows "On" on green, or its grey "off" cover and "Off"."""
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(500, 96))], [
        node("Text", [rect((0, 0.5), pivot=(0, 0.5), size=(300, 80)), text(label, 36, INK, "MiddleLeft")]),
        node("btnSwitch", [rect((1, 0.5), pivot=(1, 0.5), size=(190, 86)), image("btn_green_190x86"), button()], [
            node("off", [stretch(), image("btn_lack_190x86", raycast=False)], active=False),
            node("Text", [stretch(), text("On", 38)]),
        ]),
    ])


def action_button(name, label, x, y):
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(x, y), size=(250, 96)), image("btn_ok_260x100"),
                       button()], [
        node("Text", [stretch((24, 0)), text(label, 34, WHITE, "MiddleCenter", 22)]),
    ])


def confirm_panel():
    """The import's confirm step: it covers the window's buttons while it asks."""
    return node("Confirm", [stretch(), image("panel_window_600x800")], [
        node("txtQuestion", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(500, 420)), text("", 34, INK)]),
        node("btnYes", [rect((0.5, 0), pivot=(0.5, 0), pos=(-135, 60), size=(250, 96)), image("btn_ok_260x100"),
                        button()], [node("Text", [stretch(), text("Import", 38)])]),
        node("btnNo", [rect((0.5, 0), pivot=(0.5, 0), pos=(135, 65), size=(190, 86)), image("btn_lack_190x86"),
                       button()], [node("Text", [stretch(), text("Cancel", 36)])]),
    ], active=False)


def settings_window():
    bg = node("BG", [stretch(), image("panel_window_600x800")], [
        node("Text", [rect((0.5, 1), pos=(0, -70), size=(380, 80)), text("Settings", 48, INK)]),
        node("btnClose", [rect((1, 1), pos=(-52, -52), size=(80, 80)), image("btn_close"), button()]),
        switch_row("Music", "Music", -140),
        switch_row("Sound", "Sound effects", -246),
        switch_row("Vibration", "Vibration", -352),
        action_button("btnExport", "Export save", -135, -486),
        action_button("btnImportFile", "Import file", 135, -486),
        action_button("btnPaste", "Paste save", -135, -606),
        action_button("btnReport", "Report a problem", 135, -606),
    ])
    root = node("Root", [rect(size=SETTINGS_SIZE)], [bg, confirm_panel()])
    info = {"windowType": "Modal", "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.2,
            "closeOnEmpty": True, "mask": True, "group": 1}
    return window("SettingsWindow", info, root)


# ---------------------------------------------------------------------------------------------------------
# System windows: the ad overlay, the message tip, the rating prompt, and the plain state windows


def caption(name, value, size, color, rect_transform):
    return node(name, [rect_transform, text(value, size, color)])


def labelled_button(name, label, color, rect_transform, size=40):
    return node(name, [rect_transform, image(color=color), button()], [node("Text", [stretch(), text(label, size)])])


def ad_overlay_window():
    """The local ad service's full-screen stand-in for an advertisement, with its countdown and close button."""
    root = node("Root", [stretch(), image(color=[0.08, 0.08, 0.12, 0.96])], [
        caption("txtTitle", "Ad", 160, [1, 0.85, 0.3, 1], rect(pos=(0, 160), size=(600, 200))),
        caption("txtHint", "Advertisement (simulated)", 40, [1, 1, 1, 0.8], rect(size=(680, 80))),
        caption("txtCountdown", "5", 120, WHITE, rect(pos=(0, -140), size=(300, 160))),
        labelled_button("btnClose", "X", [0.85, 0.2, 0.2, 1], rect((1, 1), pos=(-70, -70), size=(96, 96)), 56),
    ])
    return window("AdOverlayWindow", {"windowType": "System", "group": 9}, root)


def msg_tip_window():
    """A short message over everything; a press anywhere on it closes it."""
    bg = node("imgBG", [stretch(), image(color=[0.12, 0.1, 0.08, 0.85], raycast=False),
                        controlled_by("Anim/MsgTip")], [
        caption("txtTitle", "", 40, WHITE, stretch((40, 0))),
    ])
    root = node("Root", [rect(size=(560, 140))], [
        node("btnClose", [stretch(), image(color=[0, 0, 0, 0]), button()]),
        bg,
    ])
    info = {"windowType": "Tips", "openAnimType": "Scale", "closeAnimType": "None", "animTime": 0.2}
    return window("TolvMsgTipWindow", info, root)


def rate_window():
    bg = node("BG", [stretch(), image(color=[1, 0.96, 0.86, 1])], [
        caption("txtTitle", "Enjoying Yolkworks?\nPlease rate us!", 40, [0.35, 0.2, 0.05, 1],
                rect((0, 1), (1, 1), (0.5, 1), (0, -40), (-40, 120))),
        labelled_button("btnYes", "Rate", [0.3, 0.7, 0.25, 1], rect((0.5, 0), pos=(-130, 90), size=(220, 96))),
        labelled_button("btnNo", "Later", [0.6, 0.55, 0.5, 1], rect((0.5, 0), pos=(130, 90), size=(220, 96))),
    ])
    root = node("Root", [rect(size=(600, 420))], [bg])
    info = {"windowType": "Modal", "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.25,
            "mask": True, "group": 5}
    return window("RateWindow", info, root)


def state_window(name):
    """The loading, battle and game-over states open a window of their own; in this game it shows nothing."""
    return window(name, {"windowType": "Normal"}, node("Root", [stretch()]))


def window_prefabs():
    """The pieces the window manager adds to windows: the press-outside-to-close layer and the dark mask."""
    return {
        "Prefab/WindowClose": node("WindowClose", [stretch(), image(color=[0, 0, 0, 0]), button()]),
        "Prefab/WindowMask": node("WindowMask", [stretch(), image(color=[0, 0, 0, 0.6])]),
    }

def build():
    return {
        "Win_MainWindow": main_window(),
        "Win_EggCollectionWindow": upgrade_window(
            "EggCollectionWindow", "Egg Collection", "icon_Eggs", "UI",
            [("Hen House", "icon_House", "UI"), ("Eggs per Hen", "icon_Eggs", "UI"), ("Arm Speed", "icon_catch", "UI")]),
        "Win_EggProcessingWindow": upgrade_window(
            "EggProcessingWindow", "Egg Processing", "icon_EggProcessing", "UI",
            [("Egg Storage", "icon_eggsLimit", "UI"), ("Process Speed", "icon_steps", "UI")]),
        "Win_EggWhiteProcessingWindow": upgrade_window(
            "EggWhiteProcessingWindow", "Protein Powder", "ProteinPowder", "UI/product", line_rows("white")),
        "Win_EggYolkProcessingWindow": upgrade_window(
            "EggYolkProcessingWindow", "Mayonnaise", "Mayonnaise", "UI/product", line_rows("yolk")),
        "Win_NewProductWindow": new_product_window(),
        "Win_FlyRewardWindow": fly_reward_window(),
        "Win_SettingsWindow": settings_window(),
        "Win_AdOverlayWindow": ad_overlay_window(),
        "Win_TolvMsgTipWindow": msg_tip_window(),
        "Win_RateWindow": rate_window(),
        "Win_LoadingWindow": state_window("LoadingWindow"),
        "Win_BattleWindow": state_window("BattleWindow"),
        "Win_GameOverWindow": state_window("GameOverWindow"),
        **window_prefabs(),
    }


def main():
    out = output_folder(__doc__.splitlines()[0], "ui")
    for name, template in build().items():
        write(out, name + ".json", dump_by_component(template))


if __name__ == "__main__":
    main()
