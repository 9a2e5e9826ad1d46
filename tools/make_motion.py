#!/usr/bin/env python3
"""Writes the game's animation clips, animator controllers and particle presets: assets/Anim/<Controller>.json
with its clips in assets/Anim/<Controller>/<State>.json, and assets/Effects/<Effect>.json.

The clips pose the parts of the templates that tools/make_factory.py and tools/make_window_templates.py
write, by the paths below each animated node. Position, rotation and scale keys are offsets from a part's rest
pose (the engine's clips are relative), so one clip serves every copy of a machine wherever it stands.

Nothing here may move a node that the game reads a position from (a chicken's "animal" and "eggPoint", an
arm's bone chain, the machines' item points and places), nor a node a view tweens (a collect arm's Bone028,
a processing arm's own node): the clips move only parts that are looked at, so they change nothing the game
computes.

    python3 tools/make_motion.py [--out assets]
"""

from yolkgen import dump_compact, output_folder, write

# --- clips ----------------------------------------------------------------------------------------------------


def key(time, value, interpolation=None):
    k = [round(time, 7), value]
    if interpolation:
        k.append(interpolation)
    return k


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def clip(length, curves, loop=False):
    c = {"length": length, "curves": curves}
    if loop:
        c["loop"] = True
    return c


def same(paths, prop, keys):
    """One curve per part for parts that move as one (the chicken's parts are siblings)."""
    return [curve(p, prop, keys) for p in paths]


def pulse(path, length, peak, prop="scale"):
    """Up to `peak` and back, eased, over a loop of `length` seconds."""
    one = [1, 1, 1] if prop == "scale" else [0, 0, 0]
    return curve(path, prop, [key(0, one, "ease"), key(length / 2, peak, "ease"), key(length, one)])


def rise_and_settle(paths, length, depth, overshoot=1.08):
    """An unlock: the parts come up from below, swell a little past their size and settle."""
    curves = []
    for p in paths:
        curves.append(curve(p, "position", [key(0, [0, -depth, 0], "ease"), key(length * 0.55, [0, depth * 0.08, 0], "ease"),
                                            key(length, [0, 0, 0])]))
        curves.append(curve(p, "scale", [key(0, [0.6, 0.6, 0.6], "ease"), key(length * 0.55, [overshoot] * 3, "ease"),
                                         key(length * 0.8, [0.97, 0.97, 0.97], "ease"), key(length, [1, 1, 1])]))
    return curves


def flourish(path, length):
    """Switches an unlock's particle node on for the animation (it plays when it becomes active)."""
    return curve(path, "active", [key(0, 1, "step"), key(length * 0.95, 0)])


# The laying speed of the collect arms counts one egg a "Product" cycle of this length.
PRODUCT_CLIP = 1.1333333
# The first egg comes this far into the cycle (the arm's wait before its first egg), and every egg after it
# one cycle later, so each cycle squats down to it and springs up as the egg drops.
EGG_PHASE = 0.5
CATCH_CLIP = 0.41666666   # the arm's grab, and the chicken's flapping in the claw
WALK_CLIP = 0.5

# The chicken's parts (tools/make_factory.py): "Upper" holds the body, wings, tail and "HeadGroup"; the legs
# (one block) stand beside it under "animal".
CHICKEN_UPPER = ["Upper"]
CHICKEN_HEAD = ["Upper/HeadGroup"]
BODY = "Upper/Body"
WING_L = "Upper/WingL"
WING_R = "Upper/WingR"
TAIL = "Upper/Tail"
LEGS = "Legs"


def chicken_idle():
    return clip(1.0, [pulse(BODY, 1.0, [1.0, 1.04, 1.0])]
                + same(CHICKEN_HEAD, "position", [key(0, [0, 0, 0], "ease"), key(0.5, [0, -0.015, 0.01], "ease"),
                                                  key(1.0, [0, 0, 0])]), loop=True)


def chicken_walk():
    bob = [key(0, [0, 0, 0], "ease"), key(0.125, [0, 0.04, 0], "ease"), key(0.25, [0, 0, 0], "ease"),
           key(0.375, [0, 0.04, 0], "ease"), key(0.5, [0, 0, 0])]
    nod = [key(0, [0, 0, 0], "ease"), key(0.125, [0, 0, 0.035], "ease"), key(0.25, [0, 0, 0], "ease"),
           key(0.375, [0, 0, 0.035], "ease"), key(0.5, [0, 0, 0])]
    # One block for both legs: it rocks from foot to foot, lifting a little at each step.
    waddle = [key(0, [0, 0, 14], "ease"), key(0.25, [0, 0, -14], "ease"), key(0.5, [0, 0, 14])]
    lift = [key(0, [0, 0, 0], "ease"), key(0.125, [0, 0.025, 0], "ease"), key(0.25, [0, 0, 0], "ease"),
            key(0.375, [0, 0.025, 0], "ease"), key(0.5, [0, 0, 0])]
    sway = [key(0, [0, 0, -4], "ease"), key(0.25, [0, 0, 4], "ease"), key(0.5, [0, 0, -4])]
    return clip(WALK_CLIP, same(CHICKEN_UPPER, "position", bob) + same(CHICKEN_HEAD, "position", nod)
                + [curve(LEGS, "rotation", waddle), curve(LEGS, "position", lift), curve(CHICKEN_UPPER[0], "rotation", sway),
                   curve(WING_L, "rotation", [key(0, [0, 0, 0], "ease"), key(0.25, [0, 0, -12], "ease"), key(0.5, [0, 0, 0])]),
                   curve(WING_R, "rotation", [key(0, [0, 0, 0], "ease"), key(0.25, [0, 0, 12], "ease"), key(0.5, [0, 0, 0])])],
                loop=True)


def chicken_catch():
    t = CATCH_CLIP
    flap = [key(0, [0, 0, 0], "ease"), key(t * 0.25, [0, 0, 70], "ease"), key(t * 0.5, [0, 0, 0], "ease"),
            key(t * 0.75, [0, 0, 70], "ease"), key(t, [0, 0, 0])]
    return clip(t, [curve(WING_L, "rotation", [[k[0], [0, 0, -k[1][2]]] + k[2:] for k in flap]),
                    curve(WING_R, "rotation", flap),
                    curve(WING_L, "position", [key(0, [0, 0, 0]), key(t * 0.25, [-0.06, 0.05, 0]), key(t * 0.5, [0, 0, 0]),
                                                key(t * 0.75, [-0.06, 0.05, 0]), key(t, [0, 0, 0])]),
                    curve(WING_R, "position", [key(0, [0, 0, 0]), key(t * 0.25, [0.06, 0.05, 0]), key(t * 0.5, [0, 0, 0]),
                                                key(t * 0.75, [0.06, 0.05, 0]), key(t, [0, 0, 0])]),
                    curve(LEGS, "rotation", [key(0, [25, 0, 0], "ease"), key(t / 2, [-25, 0, 0], "ease"), key(t, [25, 0, 0])])]
                + same(CHICKEN_HEAD, "position", [key(0, [0, 0, 0]), key(t / 2, [0, 0.03, 0.02]), key(t, [0, 0, 0])]),
                loop=True)


def chicken_product():
    t = PRODUCT_CLIP
    down = EGG_PHASE - 0.05
    squat = [key(0, [0, 0, 0], "ease"), key(down, [0, -0.09, 0], "ease"), key(EGG_PHASE + 0.12, [0, 0.03, 0], "ease"),
             key(EGG_PHASE + 0.3, [0, 0, 0]), key(t, [0, 0, 0])]
    squash = [key(0, [1, 1, 1], "ease"), key(down, [1.14, 0.82, 1.14], "ease"), key(EGG_PHASE + 0.12, [0.95, 1.08, 0.95], "ease"),
              key(EGG_PHASE + 0.3, [1, 1, 1]), key(t, [1, 1, 1])]
    tail = [key(0, [0, 0, 0], "ease"), key(down, [-35, 0, 0], "ease"), key(EGG_PHASE + 0.2, [0, 0, 0]), key(t, [0, 0, 0])]
    wings_out = [key(0, [0, 0, 0], "ease"), key(down, [0, 0, 25], "ease"), key(EGG_PHASE + 0.2, [0, 0, 0]), key(t, [0, 0, 0])]
    return clip(t, same(CHICKEN_UPPER, "position", squat)
                + [curve(BODY, "scale", squash), curve(TAIL, "rotation", tail),
                   curve(WING_R, "rotation", wings_out),
                   curve(WING_L, "rotation", [[k[0], [0, 0, -k[1][2]]] + k[2:] for k in wings_out]),
                   curve(LEGS, "scale", [key(0, [1, 1, 1], "ease"), key(down, [1, 0.6, 1], "ease"), key(EGG_PHASE + 0.2, [1, 1, 1]),
                                         key(t, [1, 1, 1])])],
                loop=True)


# The collect arm: "Arm" holds "Base" and "Bone028" (tweened by the arm's dip, with the chain the chicken
# hangs from); its clips reach with the beam, grip with the claw and lift with the base.
def arm_catch():
    t = CATCH_CLIP
    return clip(t, [
        curve("Bone028/Beam", "scale", [key(0, [1, 1, 1], "ease"), key(t * 0.45, [1.1, 1, 1], "ease"), key(t, [1.03, 1, 1])]),
        curve("Bone028/Claw", "scale", [key(0, [1, 1, 1]), key(t * 0.35, [1.25, 1.1, 1.25], "ease"),
                                        key(t * 0.6, [0.7, 1.15, 0.7], "ease"), key(t, [0.75, 1.1, 0.75])]),
        curve("Base", "scale", [key(0, [1, 1, 1]), key(t * 0.6, [1, 0.97, 1], "ease"), key(t, [1, 1.04, 1])])])


def arm_put():
    return clip(1.0, [
        curve("Base", "scale", [key(0, [1, 1.04, 1], "ease"), key(0.3, [1, 0.97, 1], "ease"), key(1.0, [1, 1, 1])]),
        curve("Bone028/Claw", "scale", [key(0, [0.75, 1.1, 0.75]), key(0.3, [0.75, 1.1, 0.75], "ease"),
                                        key(0.5, [1.25, 1.1, 1.25], "ease"), key(1.0, [1, 1, 1])]),
        curve("Bone028/Beam", "scale", [key(0, [1.03, 1, 1]), key(0.5, [1.03, 1, 1], "ease"), key(1.0, [1, 1, 1])])])


# A processing arm's own node is turned by its view; its clips grip and open the claw and stretch the beam.
# Squeezing the claw's node sideways brings its two fingers together; the beam reaches out as it grips.
CLAW_SHUT = [0.45, 1.2, 1.0]
CLAW_OPEN = [1.45, 0.95, 1.0]


def claw_grip(length):
    return clip(length, [
        curve("Claw", "scale", [key(0, [1, 1, 1], "ease"), key(length * 0.3, CLAW_OPEN, "ease"), key(length * 0.75, CLAW_SHUT, "ease"),
                                key(length, CLAW_SHUT)]),
        curve("Beam", "scale", [key(0, [1, 1, 1], "ease"), key(length * 0.5, [1.1, 1.1, 1.25], "ease"), key(length, [1, 1, 1.08])])])


def claw_release(length):
    return clip(length, [
        curve("Claw", "scale", [key(0, CLAW_SHUT), key(length * 0.7, CLAW_SHUT, "ease"),
                                key(length * 0.85, CLAW_OPEN, "ease"), key(length, [1, 1, 1])]),
        curve("Beam", "scale", [key(0, [1, 1, 1.08]), key(length, [1, 1, 1])])])


def attention(length=0.8):
    """The unlock buttons' pulse while the price can be paid (the controller is enabled only then)."""
    return clip(length, [pulse("Canvas", length, [1.12, 1.12, 1.12])], loop=True)


def full_store_attention():
    """A full extra store's tip swells, flashes red and nods, for as long as the store stays full."""
    return clip(0.9, [pulse("Canvas", 0.9, [1.2, 1.2, 1.2]),
                      curve("Canvas", "rotation", [key(0, [0, 0, 0], "ease"), key(0.15, [0, 0, 8], "ease"), key(0.3, [0, 0, -8], "ease"),
                                                   key(0.45, [0, 0, 0]), key(0.9, [0, 0, 0])]),
                      curve("Canvas/bg", "color", [key(0, [0, 0, 0, 0.55], "ease"), key(0.45, [0.75, 0.1, 0.05, 0.85], "ease"),
                                                   key(0.9, [0, 0, 0, 0.55])])], loop=True)


def carton_collect():
    return clip(0.3, [curve("", "scale", [key(0, [1, 1, 1], "ease"), key(0.08, [1.06, 0.88, 1.06], "ease"),
                                          key(0.2, [0.97, 1.06, 0.97], "ease"), key(0.3, [1, 1, 1])])])


def carton_close():
    return clip(0.5, [curve("", "scale", [key(0, [1, 1, 1], "ease"), key(0.15, [1.08, 0.7, 1.08], "ease"),
                                          key(0.32, [0.96, 1.12, 0.96], "ease"), key(0.5, [1, 1, 1])]),
                      curve("", "position", [key(0, [0, 0, 0]), key(0.32, [0, 0.12, 0], "ease"), key(0.5, [0, 0, 0])])])


def jar_fill():
    """A processing machine's jar filler ("Machine1" yolk, "Machine2" white): the nozzle dips and a jar pops."""
    return clip(0.6, [
        curve("Nozzle", "position", [key(0, [0, 0, 0], "ease"), key(0.2, [0, -0.2, 0], "ease"), key(0.45, [0, -0.2, 0], "ease"),
                                     key(0.6, [0, 0, 0])]),
        curve("Jar", "active", [key(0, 1, "step"), key(0.6, 0)]),
        curve("Jar", "scale", [key(0, [0.2, 0.2, 0.2], "ease"), key(0.3, [1.15, 1.15, 1.15], "ease"), key(0.6, [1, 1, 1])])])


def line_intake():
    """A product line takes three jars: its hopper swallows, squashing down and springing up."""
    return clip(0.5, [curve("Hopper", "scale", [key(0, [1, 1, 1], "ease"), key(0.15, [1.3, 0.6, 1.3], "ease"),
                                                key(0.35, [0.88, 1.22, 0.88], "ease"), key(0.5, [1, 1, 1])]),
                      curve("Hopper", "position", [key(0, [0, 0, 0], "ease"), key(0.15, [0, -0.12, 0], "ease"),
                                                   key(0.35, [0, 0.07, 0], "ease"), key(0.5, [0, 0, 0])])])


def line_production():
    """The press comes down on the product and goes back up; the hopper heaves with it."""
    return clip(0.6, [curve("Press", "position", [key(0, [0, 0, 0], "ease"), key(0.2, [0, -0.3, 0], "ease"),
                                                  key(0.35, [0, -0.3, 0], "ease"), key(0.6, [0, 0, 0])]),
                      curve("Hopper", "scale", [key(0, [1, 1, 1]), key(0.3, [1.08, 1.15, 1.08], "ease"), key(0.6, [1, 1, 1])])])


def packing():
    return clip(0.5, [curve("Packer", "scale", [key(0, [1, 1, 1], "ease"), key(0.15, [1.1, 0.8, 1.1], "ease"),
                                                key(0.3, [0.95, 1.08, 0.95], "ease"), key(0.5, [1, 1, 1])])])


def earn_float():
    """The floating earn text pops in over its two seconds. The rise and the fades are the text's own tweens:
    a clip that wrote the alpha too would bring back, late in its life, a text that a newer one had faded."""
    return clip(2.0, [curve("Canvas", "scale", [key(0, [0.5, 0.5, 0.5], "ease"), key(0.18, [1.2, 1.2, 1.2], "ease"),
                                                key(0.35, [1, 1, 1]), key(2.0, [1, 1, 1])])])


def tip_show():
    return clip(0.2, [curve("", "alpha", [key(0, 0.3, "ease"), key(0.2, 0.85)])])


def tip_close():
    """The message tip fades and shrinks before its window closes."""
    return clip(0.5, [curve("", "alpha", [key(0, 0.85, "ease"), key(0.5, 0)]),
                      curve("txtTitle", "alpha", [key(0, 1, "ease"), key(0.5, 0)]),
                      curve("", "scale", [key(0, [1, 1, 1], "ease"), key(0.5, [0.9, 0.9, 1])])])


UNLOCK_TIME = 1.0


def roost_unlock():
    return clip(UNLOCK_TIME, rise_and_settle(["House"], UNLOCK_TIME, 1.2) + [flourish("FX_unlock", UNLOCK_TIME)])


def arm_unlock():
    return clip(UNLOCK_TIME, rise_and_settle(["Arm"], UNLOCK_TIME, 1.0) + [flourish("FX_unlock", UNLOCK_TIME)])


def processing_unlock():
    return clip(UNLOCK_TIME, rise_and_settle(["Body", "Top", "Hopper", "HopperEgg"], UNLOCK_TIME, 1.5) + [flourish("FX_unlock", UNLOCK_TIME)])


def line_unlock():
    return clip(UNLOCK_TIME, rise_and_settle(["Body", "Sign", "Belt", "packMachine/Packer"], UNLOCK_TIME, 1.4)
                + [flourish("FX_unlock", UNLOCK_TIME)])


# --- controllers ----------------------------------------------------------------------------------------------

def state(name, clip_path=None, length=None, loop=False, next_state=None):
    s = {"name": name}
    if clip_path:
        s["clip"] = clip_path
    if length is not None:
        s["length"] = length
    if loop:
        s["loop"] = True
    if next_state:
        s["next"] = next_state
    return s


def controller(name, default, states, clips):
    """`states`: (state, clip function or None, next state) in order; a state without a clip is a still
    pose of one second that loops."""
    out = {"defaultState": default, "states": []}
    written = {}
    for st, make, nxt in states:
        if make is None:
            out["states"].append(state(st, length=1.0, loop=True, next_state=nxt))
            continue
        path = "Anim/%s/%s" % (name, st)
        written[path] = make()
        out["states"].append(state(st, path, next_state=nxt))
    clips.update(written)
    return out


def controllers(clips):
    return {
        "Chicken": controller("Chicken", "Idle", [("Idle", chicken_idle, None), ("Walk", chicken_walk, None),
                                                  ("Catch", chicken_catch, None), ("Product", chicken_product, None)], clips),
        "CollectArm": controller("CollectArm", "Idle", [("Idle", None, None), ("Catch", arm_catch, None),
                                                        ("Put", arm_put, "Idle")], clips),
        "EggArm": controller("EggArm", "Idle", [("Idle", None, None), ("Catch", lambda: claw_grip(0.33333), None),
                                                ("PutShell", lambda: claw_release(0.6), "Idle")], clips),
        "YolkArm": controller("YolkArm", "Idle", [("Idle", None, None), ("YolkCatch", lambda: claw_grip(0.35), None),
                                                  ("YolkPut", lambda: claw_release(1.167), "Idle")], clips),
        # The unlock controllers start disabled; enabling one at the purchase plays its default state once.
        "HenRoostUnlock": controller("HenRoostUnlock", "Unlock", [("Unlock", roost_unlock, None), ("Idle", None, None)], clips),
        "ArmUnlock": controller("ArmUnlock", "Unlock", [("Unlock", arm_unlock, None), ("Idle", None, None)], clips),
        "ProcessingUnlock": controller("ProcessingUnlock", "Unlock", [("Unlock", processing_unlock, None), ("Idle", None, None)],
                                       clips),
        "LineUnlock": controller("LineUnlock", "Unlock", [("Unlock", line_unlock, None), ("Idle", None, None)], clips),
        # Enabled only while the price can be paid or the store is full: the default state is the attention.
        "UnlockButton": controller("UnlockButton", "Idle", [("Idle", attention, None), ("Shake", attention, "Idle")], clips),
        "FullStoreTip": controller("FullStoreTip", "Idle", [("Idle", full_store_attention, None),
                                                            ("Shake", full_store_attention, "Idle")], clips),
        "Carton": controller("Carton", "Idle", [("Idle", None, None), ("Collect", carton_collect, "Idle"),
                                                ("Close", carton_close, "Idle")], clips),
        "JarFiller": controller("JarFiller", "Idle", [("Idle", None, None), ("Act", jar_fill, "Idle")], clips),
        "ProductMachine": controller("ProductMachine", "Idle", [("Idle", None, None), ("Act", line_intake, "Idle"),
                                                                ("Product", line_production, "Idle")], clips),
        "PackMachine": controller("PackMachine", "Idle", [("Idle", None, None), ("Act", packing, "Idle")], clips),
        "EarnText": controller("EarnText", "Float", [("Float", earn_float, None)], clips),
        "MsgTip": controller("MsgTip", "Show", [("Show", tip_show, None), ("Close", tip_close, None)], clips),
    }


# --- particle effects -----------------------------------------------------------------------------------------

GOLD = [1.0, 0.82, 0.15, 1]


def effects():
    return {
        # On the main window's collect button: UI units, coins thrown up over the button.
        "CoinBurst": {"burst": 26, "duration": 0.1, "maxParticles": 64, "lifetime": [0.7, 1.0], "speed": [700, 1150],
                      "direction": [0, 1, 0], "spread": 55, "gravity": [0, -2200, 0], "size": [54, 34],
                      "color": [[1, 1, 1, 1], [1, 1, 1, 0]], "sprite": "icon_coin", "atlas": "UI"},
        # Over a machine that was upgraded, and over the egg collection when its window closes.
        "Upgrade": {"burst": 36, "rate": 30, "duration": 0.4, "maxParticles": 64, "lifetime": [0.6, 1.0],
                    "speed": [1.5, 3.0], "spread": 15, "gravity": [0, -2.5, 0], "size": [0.3, 0.06],
                    "color": [[0.45, 1.0, 0.35, 1], [1.0, 1.0, 0.5, 0]], "shape": "Circle"},
        # Cash thrown up from an extra store that was sold.
        "Cash": {"burst": 18, "duration": 0.1, "maxParticles": 32, "lifetime": [0.6, 0.9], "speed": [2.2, 3.6],
                 "spread": 40, "gravity": [0, -7, 0], "size": [0.45, 0.3], "color": [[1, 1, 1, 1], [1, 1, 1, 0]],
                 "sprite": "icon_cash", "atlas": "UI"},
        # A puff of smoke from a product line's machine or its packer: dark enough to read over the pale
        # machines of the egg white hall and the yellow ones of the yolk hall.
        "Smoke": {"burst": 6, "rate": 24, "duration": 0.5, "maxParticles": 40, "lifetime": [0.8, 1.2],
                  "speed": [0.3, 0.7], "spread": 20, "gravity": [0, 0.5, 0], "size": [0.3, 0.85],
                  "color": [[0.36, 0.34, 0.34, 0.85], [0.55, 0.53, 0.52, 0]], "shape": "Circle"},
        # The flourish of an unlock: its node is active for the unlock animation only, so lives stay short.
        "UnlockFlourish": {"burst": 44, "duration": 0.1, "maxParticles": 64, "lifetime": [0.5, 0.85],
                           "speed": [2.5, 4.5], "spread": 70, "gravity": [0, -6, 0], "size": [0.32, 0.06],
                           "color": [GOLD, [1.0, 0.45, 0.2, 0]], "shape": "Square"},
    }


def main():
    out = output_folder(__doc__.splitlines()[0], "")
    clips = {}
    for name, data in controllers(clips).items():
        write(out, "Anim/%s.json" % name, dump_compact(data))
    for path, data in sorted(clips.items()):
        write(out, path + ".json", dump_compact(data))
    for name, data in effects().items():
        write(out, "Effects/%s.json" % name, dump_compact(data))


if __name__ == "__main__":
    main()
