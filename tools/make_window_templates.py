#!/usr/bin/env python3
"""Writes the templates of the game windows into assets/ui/ (Win_MainWindow.json, the four upgrade windows,
Win_NewProductWindow.json and Win_FlyRewardWindow.json).

The windows are laid out for the 750 x 1334 reference screen. The upgrade windows repeat one row layout per
attribute, so they are generated rather than written by hand. Their sprites come from tools/make_atlas.py.
Python 3 standard library only.

    python3 tools/make_window_templates.py [--out assets/ui]
"""

import argparse
import json
import os

INK = [0.35, 0.23, 0.12, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.25, 1]
GREEN = [0.16, 0.5, 0.12, 1]
NEXT = [0.2, 0.6, 0.15, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0), pos=(0, 0)):
    """Fills the parent, `inset` smaller in total width and height."""
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, (-inset[0], -inset[1]))


def image(sprite=None, atlas="UI", color=None, raycast=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
        c["atlas"] = atlas
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=WHITE, alignment="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color}


def node(name, components, children=None, active=True, position=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["transform"] = {"position": list(position)}
    n["components"] = components
    if children:
        n["children"] = children
    return n


def window(name, info, root):
    info = dict({"type": "WindowInfo"}, **info)
    return node(name, [stretch(), info, {"type": "CanvasGroup"}, {"type": name}], [root])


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
                            image("btn_collect_250x120"), {"type": "Button"}], [
            node("Text", [stretch(), text("Collect", 44)]),
            node("FX_cash", [rect(size=(10, 10))]),
        ]),
    ])
    # The arrow turns about the marker's centre; its point stays inside the 60-unit margin of the screen.
    tip = node("UnlockTip", [rect(size=(72, 72))], [
        node("arrow", [rect(size=(124, 124)), image("arrow_tip", raycast=False)]),
        node("icon", [rect(size=(72, 72)), image("icon_unlock", raycast=False)]),
    ], active=False)
    root = node("Root", [stretch()], [money, left, collect, tip, fly_reward()])
    return window("MainWindow", {"windowType": "Normal", "openAnimType": "None", "closeAnimType": "None"}, root)


def fly_reward():
    """The flying bonus: a winged badge carrying one model per reward. The code moves it about the window's
    centre (its anchors) and shows one of Bonus_1 (income), Bonus_2 (speed) and Bonus_3 (cash)."""
    models = [("Bonus_1", "icon_x2"), ("Bonus_2", "icon_speed"), ("Bonus_3", "icon_cash")]
    return node("FlyReward", [rect(size=(170, 128))], [
        node("Button", [stretch(), image("fly_wings_170x128"), {"type": "Button"}], [
            node("fly", [rect(pos=(0, 2), size=(72, 72))],
                 [node(name, [stretch(), image(sprite, raycast=False)], active=False) for name, sprite in models]),
        ]),
    ], active=False)


# ---------------------------------------------------------------------------------------------------------
# Upgrade windows

ROW_PITCH = 186


def upgrade_row(index, label, icon, atlas):
    return node("item", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -index * ROW_PITCH), size=(640, 176)),
                         image("panel_row_640x176")], [
        node("bg", [rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(136, 136)),
                    image("panel_icon_136", raycast=False)], [
            node("icon", [rect(size=(112, 112)), image(icon, atlas, raycast=False)]),
        ]),
        node("Text", [rect((0, 1), pivot=(0, 1), pos=(172, -16), size=(250, 44)), text(label, 30, INK, "MiddleLeft")]),
        node("arrow", [rect((0, 0.5), pos=(300, -24), size=(32, 32)), image("arrow_value", raycast=False)], [
            node("Text1", [rect(size=(112, 50)), text("0", 32, INK)], position=(-58.20113, 0, 0)),
            node("Text2", [rect(pos=(64, 0), size=(112, 50)), text("0", 32, NEXT)]),
        ]),
        node("btnUp", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 36), size=(190, 86)), image("btn_green_190x86"),
                       {"type": "Button"}], [
            node("unactive", [stretch(), image("btn_lack_190x86", raycast=False)], active=False),
            node("Text", [stretch(), text("0", 38)]),
        ]),
        node("btnAds", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, -52), size=(190, 64)), image("btn_blue_190x64"),
                        {"type": "Button"}], [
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
        node("btnClose", [rect((1, 1), pos=(-52, -52), size=(80, 80)), image("btn_close"), {"type": "Button"}]),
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
        node("title", [rect((0.5, 1), pos=(0, -150), size=(460, 96)), image("panel_title_460x96", raycast=False)], [
            node("txtTitle", [stretch((20, 0)), text("Protein Powder", 42)]),
        ]),
        node("Model", [rect(pos=(0, 30), size=(300, 300))],
             [node(p, [stretch(), image(p, "UI/product", raycast=False)], active=False) for p in PACKS]),
        node("txtSells", [rect(pos=(0, -158), size=(400, 44)), text("Sells for", 32, INK)]),
        node("txtReward", [rect(pos=(0, -212), size=(440, 70)), text("$0", 58, GREEN)]),
        node("btnOK", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(260, 100)), image("btn_ok_260x100"),
                       {"type": "Button"}], [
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
                       {"type": "Button"}], [
        node("icon", [rect((0, 0.5), pos=(50, 0), size=(56, 56)), image("icon_ad", raycast=False)]),
        node("Text", [stretch((70, 0), pos=(30, 0)), text(label, 40)]),
    ], active=False)


def fly_reward_window():
    """One layout for the three offers: the code shows the picture, the text and the button of the one offered."""
    bg = node("BG", [rect(size=(600, 760)), image("panel_window_600x800")], [
        node("title", [rect((0.5, 1), pos=(0, -70), size=(440, 80)), text("Free Cash", 50, INK)]),
        node("btnClose", [rect((1, 1), pos=(-52, -52), size=(80, 80)), image("btn_close"), {"type": "Button"}]),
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
    }


def dump_node(n, indent):
    """One line per component, children indented below their parent: readable and diffable."""
    pad = " " * indent
    head = {k: v for k, v in n.items() if k not in ("components", "children")}
    lines = [pad + "{ " + json.dumps(head, ensure_ascii=False)[1:-1] + ","]
    comps = n.get("components", [])
    lines.append(pad + '  "components": [')
    for i, c in enumerate(comps):
        lines.append(pad + "    " + json.dumps(c, ensure_ascii=False) + ("," if i + 1 < len(comps) else ""))
    lines.append(pad + "  ]" + ("," if n.get("children") else ""))
    if n.get("children"):
        lines.append(pad + '  "children": [')
        kids = n["children"]
        for i, child in enumerate(kids):
            lines.append(dump_node(child, indent + 4) + ("," if i + 1 < len(kids) else ""))
        lines.append(pad + "  ]")
    lines.append(pad + "}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")
    parser.add_argument("--out", default=default_out)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, template in build().items():
        with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
            f.write(dump_node(template, 0) + "\n")
        print("ui/%s.json" % name)


if __name__ == "__main__":
    main()
