"""The building blocks the asset generators share: template nodes, UI rectangles, images, texts, and the two
ways of writing a template (compact JSON for the scene, one line per component for the windows, which are
read and diffed by hand more often).

A template node is {"name", "active"?, "tag"?, "transform"?, "components"?, "children"?}; the engine builds one
GameObject per node and one component per entry, by type name, with the entry's fields.
Python 3 standard library only.
"""

import argparse
import json
import os

WHITE = [1, 1, 1, 1]


def node(name, comps=None, children=None, *, pos=None, rot=None, scale=None, active=True, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    transform = {}
    if pos is not None:
        transform["position"] = list(pos)
    if rot is not None:
        transform["rotation"] = list(rot)
    if scale is not None:
        transform["scale"] = list(scale)
    if transform:
        n["transform"] = transform
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    """A RectTransform; anchor_max defaults to anchor_min (a point anchor)."""
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0), pos=(0, 0)):
    """Fills the parent, `inset` smaller in total width and height."""
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, (-inset[0], -inset[1]))


def image(sprite=None, atlas="UI", color=None, raycast=True, **fields):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
        c["atlas"] = atlas
    if color:
        c["color"] = list(color)
    if not raycast:
        c["raycastTarget"] = False
    c.update(fields)
    return c


def text(value, size, color=WHITE, alignment="MiddleCenter", min_size=None):
    """A label; with `min_size`, a text too wide for its rectangle shrinks to fit, down to that size."""
    out = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": list(color)}
    if min_size is not None:
        out["minFontSize"] = min_size
    return out


def button():
    return {"type": "Button"}


def animator(states, default="Idle", length=0.5):
    """A controller whose default state loops and whose other states, fired by triggers of their names,
    return to it when their clip of `length` seconds ends."""
    return {"type": "Animator", "defaultState": default,
            "states": [{"name": s, "length": length, "loop": s == default, **({} if s == default else {"next": default})}
                       for s in states]}


def controlled_by(controller, enabled=True):
    """An Animator that plays a controller asset of tools/make_motion.py ("Anim/Chicken")."""
    c = {"type": "Animator", "controller": controller}
    if not enabled:
        c["enabled"] = False
    return c


def effect(preset, **fields):
    """A ParticleEffect with a preset of tools/make_motion.py ("Effects/Smoke"); fields such as playOnEnable."""
    c = {"type": "ParticleEffect", "preset": preset}
    c.update(fields)
    return c


def dump_compact(data):
    """One node a line, without indentation or spaces: the game parses these at start-up, and whitespace was
    three quarters of the factory template; a change still shows as the lines of the nodes it touches."""
    return _node_lines(data) + "\n"


def _node_lines(n):
    head = json.dumps({k: v for k, v in n.items() if k != "children"}, separators=(",", ":"), ensure_ascii=False)
    if not n.get("children"):
        return head
    return head[:-1] + ',"children":[\n' + ",\n".join(_node_lines(c) for c in n["children"]) + "]}"


def dump_by_component(n, indent=0):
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
            lines.append(dump_by_component(child, indent + 4) + ("," if i + 1 < len(kids) else ""))
        lines.append(pad + "  ]")
    lines.append(pad + "}")
    return "\n".join(lines) if indent else "\n".join(lines) + "\n"


def output_folder(description, default_below_assets):
    """The --out folder of a generator's command line (default: the given folder below assets/)."""
    parser = argparse.ArgumentParser(description=description)
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", default_below_assets)
    parser.add_argument("--out", default=default_out)
    return parser.parse_args().out


def write(out, relative, content):
    """Writes `content` to out/relative and prints the relative path."""
    path = os.path.join(out, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    print(relative)
