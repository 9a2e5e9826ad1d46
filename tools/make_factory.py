#!/usr/bin/env python3
"""Writes the factory scene templates: assets/Prefab/Factory/Factory_1.json, the moving items of
assets/Prefab/Product/, the earn text assets/Prefab/Particle/coinCount.json and the three chicken looks
assets/Prefab/Chicken/PRChicken_01..03.json.

Everything is built from coloured boxes, spheres, cylinders and blob shadows; the node names are the paths the
scene views bind. World layout (the factory's root sits at the origin; the camera looks north-north-east, turned
26.499 degrees like its pan frame): the chicken line runs south along x = -7 with the hen roosts north-west of its
entry and the ten collect arms east of it; the egg tube runs back north beside the arms to the egg box and the
egg car beside arm 1; the processing hall and the two product halls lie east of the egg line, and every car
parks at their south end, by the road it drives off on. tests/scene/FramingTest.cpp measures the layout
against the camera's pan area.

    python3 tools/make_factory.py [--out assets/Prefab]
"""

import math

from yolkgen import button, controlled_by, dump_compact, effect, image, node, output_folder, rect, text, write

# Moves together with the scene camera's rotation (the Camera node of assets/Scenes/Main.json): its yaw is the
# camera control's pan frame, so that a drag moves the scene along the screen, and the pitch gives a
# three-quarter view. World-space canvases face the camera.
CAMERA_PITCH = 55
CAMERA_YAW = 26.499
CANVAS_TILT = [CAMERA_PITCH, CAMERA_YAW, 0]


def shape(kind, size, color):
    return {"type": "MeshShape", "shape": kind, "size": size, "color": color}


def solid(name, pos, size, color, kind="Box", children=None, active=True, collider=False, tag=None):
    comps = [shape(kind, size, color)]
    if collider:
        comps.append({"type": "BoxCollider", "size": size})
    return node(name, pos=pos, comps=comps, children=children, active=active, tag=tag)


# World labels keep a dark rim so they read over the yellow buttons, the grey plates and any floor.
LABEL_OUTLINE = {"outlineColor": [0.15, 0.09, 0.02, 0.9], "outlineWidth": 3}


def label(value, size, color=(1, 1, 1, 1)):
    return {**text(value, size, color), **LABEL_OUTLINE}


# The scene's light comes from above, a little from the west and the south (the shape pass's TO_LIGHT), so a
# shadow falls a little east and north of what casts it: out from under it, where the camera sees it.
SHADOW_SPREAD = 1.3
SHADOW_SHIFT = (0.15, 0.25)   # shares of the caster's width and depth


def shadow(width, depth, pos=(0, 0.02, 0), alpha=0.5):
    """A soft round shadow on the ground under a solid of `width` x `depth`: twelve translucent triangles."""
    at = [pos[0] + SHADOW_SHIFT[0] * width, pos[1], pos[2] + SHADOW_SHIFT[1] * depth]
    return node("Shadow", pos=at,
                comps=[shape("Blob", [width * SHADOW_SPREAD, 1, depth * SHADOW_SPREAD], [0, 0, 0, alpha])])


def canvas(children, pos, size=(220, 90)):
    return node("Canvas", pos=pos, rot=CANVAS_TILT, scale=[0.01, 0.01, 0.01],
                comps=[{"type": "Canvas", "renderMode": "WorldSpace"}, rect(size=size)], children=children)


def unlock_ui(name, pos, plate_size):
    """The lock plate's button: UnlockUI (attention animation) / Canvas / btnUnlock with "unactive" and "Text"."""
    unlock = node("btnUnlock", comps=[rect(size=(220, 90)), image(color=[1.0, 0.78, 0.15, 1]), button()],
                  children=[node("unactive", comps=[rect(size=(220, 90)),
                                                    image(color=[0.35, 0.35, 0.35, 0.75], raycast=False)]),
                            node("Text", comps=[rect(size=(220, 90)), label("0", 52)])])
    return node(name, pos=pos, comps=[controlled_by("Anim/UnlockButton")],
                children=[solid("Plate", [0, 0.05, 0], plate_size, [0.62, 0.62, 0.66, 1]),
                          canvas([unlock], [0, 1.1, 0])])


def unlock_flourish(pos):
    """The particles of an unlock; the unlock animation switches the node on, which plays them."""
    return node("FX_unlock", pos=pos, active=False, comps=[effect("Effects/UnlockFlourish", playOnEnable=True)])


def jar_filler(name, x, jar_color):
    """A jar filler over a processing machine's jar line: its animation dips the nozzle and pops a jar."""
    return node(name, comps=[controlled_by("Anim/JarFiller")], children=[
        solid("Nozzle", [x, 1.05, -1.25], [0.12, 0.35, 0.12], [0.5, 0.5, 0.55, 1], "Cylinder"),
        solid("Jar", [x, 0.55, -1.25], [0.24, 0.34, 0.24], list(jar_color), "Cylinder", active=False)])


# The upgrade hints stand beside their machines, where nothing of the machines' work passes on screen (the
# camera's yaw and pitch are fixed, so a place beside a machine is the same on screen wherever it stands):
# the egg line's north of arm 1 by the line's entry, a processing machine's in front of it on the side of its egg
# store, a product line's in front of it under its product belt, clear of the store tip of the line in front.
# tests/scene/UpgradeHintTest.cpp measures them against everything that moves.
def upgrade_ui(pos):
    up = node("BtnUp", comps=[rect(size=(110, 110)), image(color=[0.25, 0.8, 0.3, 1]), button()],
              children=[node("Text", comps=[rect(size=(110, 110)), label("UP", 44)])])
    return node("UpUI", pos=pos, children=[canvas([up], [0, 0, 0], (110, 110))])


def items(count, cols, step, y, color, kind="Box", size=0.18):
    out = []
    rows = (count + cols - 1) // cols
    for i in range(count):
        r, c = divmod(i, cols)
        x = (c - (cols - 1) / 2) * step
        z = (r - (rows - 1) / 2) * step
        out.append(solid("item%d" % i, [round(x, 3), y, round(z, 3)], [size, size, size], color, kind))
    return out


def carton(name, pos, count, cols, size, color=(0.78, 0.58, 0.34, 1), item_color=(1, 0.97, 0.88, 1), proxy=True,
           collider=False, tag=None, extra=None, item_kind="Box"):
    """A carton node with "box/carton" (its animation) and "Item" (its places). Its places are small cubes:
    many cartons hold twenty, and a cube costs a twentieth of a sphere's triangles."""
    comps = [{"type": "BoxProxy"}] if proxy else []
    if collider:
        comps.append({"type": "BoxCollider", "size": [size[0], size[1] + 0.4, size[2]]})
    children = [node("box", children=[node("carton", comps=[controlled_by("Anim/Carton"),
                                                                  shape("Box", size, list(color))])]),
                node("Item", children=items(count, cols, min(size[0], size[2]) / (cols + 0.5), size[1] / 2 + 0.08,
                                            list(item_color), item_kind))]
    return node(name, pos=pos, comps=comps, children=children + (extra or []), tag=tag)


def car(name, pos, places, body_color, active=True):
    boxes = [solid("box%d" % i, p, [0.55, 0.4, 0.55], [0.78, 0.58, 0.34, 1], active=False) for i, p in enumerate(places)]
    return node(name, pos=pos, comps=[], active=active, children=[
        shadow(1.9, 3.3),
        solid("Chassis", [0, 0.35, 0], [1.3, 0.4, 2.6], body_color),
        solid("Cabin", [0, 0.85, 0.85], [1.2, 0.7, 0.8], [0.85, 0.92, 1.0, 1]),
        solid("WheelFL", [0.65, 0.2, 0.8], [0.25, 0.4, 0.4], [0.15, 0.15, 0.15, 1], "Cylinder"),
        solid("WheelFR", [-0.65, 0.2, 0.8], [0.25, 0.4, 0.4], [0.15, 0.15, 0.15, 1], "Cylinder"),
        solid("WheelBL", [0.65, 0.2, -0.8], [0.25, 0.4, 0.4], [0.15, 0.15, 0.15, 1], "Cylinder"),
        solid("WheelBR", [-0.65, 0.2, -0.8], [0.25, 0.4, 0.4], [0.15, 0.15, 0.15, 1], "Cylinder"),
        node("Box", children=boxes)])


# --- the site -------------------------------------------------------------------------------------------------

# The factory's ground fills every view the pan area allows, zoomed in or out: the farm in the west, the
# processing hall, the two product halls in the east, and the road along the south edge where the cars drive
# off (to z -25) and come back.
SITE_WEST = -38.0
SITE_EAST = 41.0
SITE_SOUTH = -31.0
SITE_NORTH = 31.0
HALLS_NORTH = 15.0
ROAD_NORTH = -18.5
FARM_EAST = -1.0
PROCESSING_EAST = 12.5
WHITE_HALL_X = 14.5
# The camera's clamp lowers its upper z limit towards the pan area's east edge: at x 27 the yolk hall's three
# lines could not be seen at once at the default zoom; two units west they can, on every screen shape.
YOLK_HALL_X = 25.0
HALL_WEST = -2.5          # a product hall's west wall, local to the hall
FARM_COLOUR = [0.86, 0.8, 0.62, 1]
ROAD_COLOUR = [0.36, 0.37, 0.4, 1]


def floor(x0, x1, z0, z1, colour):
    return solid("Floor", [(x0 + x1) / 2, -0.05, (z0 + z1) / 2], [x1 - x0, 0.1, z1 - z0], colour)


def road():
    marks = [solid("Mark%d" % k, [SITE_WEST + 2.0 + 4.0 * k, 0.01, (ROAD_NORTH + SITE_SOUTH) / 2], [2.0, 0.02, 0.25],
                   [0.92, 0.92, 0.85, 1]) for k in range(int((SITE_EAST - SITE_WEST - 2.0) / 4.0))]
    return node("Road", children=[floor(SITE_WEST, SITE_EAST, SITE_SOUTH, ROAD_NORTH, ROAD_COLOUR)] + marks)


# --- egg collection -------------------------------------------------------------------------------------------

# The chickens walk the line southwards from its entry past arm 1, 2, ...; the eggs ride the tube back north to
# its end beside arm 1, so the tutorial's camera, which follows the first egg from arm 1 to the out point, moves
# only a little and ends where it started, inside the pan area, with the roosts and arms still in view.
LINE_X = -7.0
ARM_X = -5.6
ARM1_Z = 2.0
ARM_STEP_Z = 1.6
ENTER_Z = ARM1_Z + 1.6
LINE_END_Z = ARM1_Z - ARM_STEP_Z * 9 - 1.6
TUBE_X = -4.6
TUBE_Y = 1.2
TUBE_END_Z = ARM1_Z + 0.8


def arm_z(i):
    return round(ARM1_Z - ARM_STEP_Z * (i - 1), 3)


ROOST_X = -8.4        # the first roost; the others follow westwards, so every chicken turns east onto the line
ROOST_STEP = -2.8
# The third roost stands apart in the far west: from the default zoom out, the pan area's west edge looks past
# the default view, where the first roosts and arms must stand, and a roost can show there only north of the
# line's entry, where every roost stands so that its chickens walk south onto the line.
ROOST_3_X = -20.0
ROOST_Z = ENTER_Z + 2.6
YARD_HEIGHT = 0.95    # the House node's height: its strolling chickens stand at local y -0.73, on the yard


def roost_x(i):
    return ROOST_3_X if i == 3 else ROOST_X + ROOST_STEP * (i - 1)


def hen_roost(i):
    x = roost_x(i)
    y = -YARD_HEIGHT
    fence = [0.75, 0.55, 0.35, 1]
    house = node("House", pos=[0, YARD_HEIGHT, 0], children=[
        shadow(3.4, 2.6, (0, y + 0.02, 0.8)),
        solid("Body", [0, y + 0.7, 0.75], [2.4, 1.4, 1.5], [0.82, 0.33, 0.25, 1]),
        solid("Roof", [0, y + 1.55, 0.75], [2.7, 0.3, 1.8], [0.45, 0.2, 0.15, 1]),
        solid("Door", [0, y + 0.45, -0.01], [0.7, 0.9, 0.05], [0.3, 0.16, 0.1, 1]),
        solid("Yard", [0, y + 0.1, -0.95], [2.2, 0.2, 1.7], [0.9, 0.85, 0.55, 1]),
        solid("FenceL", [-1.1, y + 0.35, -0.95], [0.06, 0.3, 1.7], fence),
        solid("FenceR", [1.1, y + 0.35, -0.95], [0.06, 0.3, 1.7], fence),
        solid("FenceFL", [-0.7, y + 0.35, -1.8], [0.8, 0.3, 0.06], fence),
        solid("FenceFR", [0.7, y + 0.35, -1.8], [0.8, 0.3, 0.06], fence)])
    path = node("PathRoot", children=[node("P1", pos=[0, 0.22, -1.3]), node("P2", pos=[0, 0.22, -2.2])])
    return node("Henroost_%d" % i, pos=[x, 0, ROOST_Z], comps=[controlled_by("Anim/HenRoostUnlock", enabled=False)],
                children=[house, node("bottom", children=[unlock_ui("UnlockUI", [0, 0, 0], [2.4, 0.1, 2.0])]), path,
                          unlock_flourish([0, 1.6, 0.4])])


def arm(i):
    bones = ["Bone29", "control1", "Bone31", "control2", "Bone033", "control3", "control4", "Bone036", "Bone037"]
    # A caught chicken hangs from the claw with its feet at the tip, lifted off the line.
    tip = node("PRChicken_01", pos=[-1.4, -1.0, 0])
    for name in reversed(bones):
        tip = node(name, children=[tip])
    bone028 = node("Bone028", pos=[0, 1.6, 0], children=[
        solid("Beam", [-0.7, 0, 0], [1.5, 0.18, 0.22], [0.95, 0.55, 0.12, 1]),
        solid("Claw", [-1.4, -0.15, 0], [0.3, 0.3, 0.3], [0.3, 0.3, 0.32, 1]), tip])
    machine = node("Arm", comps=[controlled_by("Anim/CollectArm")], children=[
        shadow(1.1, 1.1), solid("Foot", [0, 0.08, 0], [0.8, 0.16, 0.8], [0.45, 0.3, 0.12, 1]),
        solid("Base", [0, 0.8, 0], [0.5, 1.6, 0.5], [0.95, 0.55, 0.12, 1], "Cylinder"), bone028])
    return node("Arm_%d" % i, pos=[ARM_X, 0, arm_z(i)], comps=[controlled_by("Anim/ArmUnlock", enabled=False)],
                children=[machine, unlock_ui("UnlockUI", [0, 0, 0], [1.0, 0.1, 1.2]), unlock_flourish([0, 1.2, 0])])


def egg_collect():
    line_len = ENTER_Z - LINE_END_Z
    tube_south = arm_z(10) - 0.8
    places = [solid("EggPlace_%d" % i, [TUBE_X, TUBE_Y, arm_z(i)], [0.5, 0.5, 1.6], [0.55, 0.85, 1.0, 1], "Cylinder")
              for i in range(1, 11)]
    return node("EggCollect", children=[
        floor(SITE_WEST, FARM_EAST, ROAD_NORTH, SITE_NORTH, FARM_COLOUR),
        solid("Line", [LINE_X, 0.1, (ENTER_Z + LINE_END_Z) / 2], [1.0, 0.2, line_len], [0.35, 0.35, 0.4, 1],
              collider=True, tag="EggCollect"),
        node("HenRoost", children=[hen_roost(i) for i in range(1, 4)]),
        node("Arms", children=[arm(i) for i in range(1, 11)]),
        solid("Tube", [TUBE_X, TUBE_Y, (TUBE_END_Z + tube_south) / 2], [0.3, 0.3, TUBE_END_Z - tube_south],
              [0.7, 0.75, 0.8, 1]),
        node("Tube_head", children=places + [node("FX_up", pos=[TUBE_X, TUBE_Y + 0.5, 0], comps=[effect("Effects/Upgrade")])]),
        node("EnterPoint", pos=[LINE_X, 0.22, ENTER_Z]),
        node("EggTubeEnd", pos=[TUBE_X, TUBE_Y, TUBE_END_Z]),
        node("OutPoint", pos=[EGG_OUT_X, 0.8, EGG_OUT_Z]),
        carton("Box_Eggs", [EGG_BOX_X, 0.25, EGG_OUT_Z - 0.6], 25, 5, [1.4, 0.4, 1.4], item_kind="Sphere"),
        upgrade_ui([ARM_X + 0.25, 1.0, ENTER_Z + 0.9])])


# --- processing hall ------------------------------------------------------------------------------------------

HALL_X = 7.5
# Machine 1 stands a little south of the egg line's out point and the others follow southwards: before the hall
# opens, machine 1's buy button is the one thing a new factory's views over the south-east of the pan area can
# show, and there it stands where they look at the default zoom.
PROCESSING_1_Z = -1.5
PROCESSING_STEP_Z = 4.75   # machine 3 keeps clear of the parked cars' turn out of the row
# Eggs leave the egg line at the out point; the connector to the processing hall runs from there, south-east
# across the lane, to the hall's enter point level with machine 1. Before the hall opens, the egg car parks east
# of the egg box and drives south down the lane between the egg line and the hall.
EGG_OUT_X = -3.4
EGG_OUT_Z = TUBE_END_Z
EGG_BOX_X = -2.4
EGG_CAR_X = -0.8
HALL_ENTER_X = HALL_X - 2.4
ARM_COLOUR = [0.95, 0.55, 0.12, 1]
EGG_WHITE_LOCAL_POS = (-0.013, -0.0173, 0.0068)   # where the separated white rests on the plate


CLAW_COLOUR = [0.85, 0.18, 0.12, 1]
FINGER_COLOUR = [0.92, 0.93, 0.96, 1]


def arm_head():
    """The moving part of a processing arm: a beam along its forward axis with a claw at its tip, a red hub
    and two pale fingers that read on the dark top of the machine; the claw's clips close and open the
    fingers by squeezing the hub's node sideways."""
    return [solid("Beam", [0, 0, 0.38], [0.18, 0.12, 0.76], ARM_COLOUR),
            solid("Claw", [0, -0.1, 0.76], [0.24, 0.14, 0.2], CLAW_COLOUR, children=[
                solid("FingerL", [-0.14, -0.17, 0], [0.09, 0.3, 0.14], FINGER_COLOUR),
                solid("FingerR", [0.14, -0.17, 0], [0.09, 0.3, 0.14], FINGER_COLOUR)])]


# The processing machines' cars park in one row south of the hall, so that each drives off down the road
# without passing another machine: place k of the row, local to a machine at z `machine_z`.
PARKING_Z = -16.0
PARKING_WEST = 3.2
PARKING_STEP = 1.5


def parking(k, machine_z):
    return [PARKING_WEST + PARKING_STEP * k - HALL_X, 0, PARKING_Z - machine_z]


def processing_machine(i):
    z = PROCESSING_1_Z - PROCESSING_STEP_Z * (i - 1)
    ex_cartons = node("Eggcartons", pos=[2.4, 0, 0], children=[
        node("EggBox_%d" % k, pos=[0, 0, -1.1 + 1.1 * (k - 1)], children=[
            carton("carton", [0, 0.2, 0], 20, 5, [0.9, 0.3, 0.9], proxy=False, collider=True, tag="CollectExProduct")])
        for k in range(1, 4)] + [
        node("TipUI", pos=[0, 1.6, 0], comps=[controlled_by("Anim/FullStoreTip", enabled=False)], children=[
            canvas([node("bg", comps=[rect(size=(200, 70)), image(color=[0, 0, 0, 0.55])],
                         children=[node("Text", comps=[rect(size=(200, 70)), label("0/0", 40)])])], [0, 0, 0], (200, 70))]),
        node("FX_cash", pos=[0, 1, 0], comps=[effect("Effects/Cash")])])
    machine = node("Machine", comps=[controlled_by("Anim/ProcessingUnlock", enabled=False)], children=[
        shadow(3.6, 3.2),
        solid("Body", [0, 0.75, 0], [2.6, 1.5, 2.2], [0.3, 0.7, 0.75, 1], collider=True),
        solid("Top", [0, 1.6, 0], [2.0, 0.2, 1.6], [0.2, 0.5, 0.55, 1]),
        # The egg hopper at the back: the processing machine's own outline among the boxes of the halls.
        solid("Hopper", [0.7, 2.1, 0.7], [0.8, 1.0, 0.8], [0.92, 0.93, 0.95, 1], "Cylinder"),
        solid("HopperEgg", [0.7, 2.7, 0.7], [0.45, 0.55, 0.45], [1.0, 0.96, 0.86, 1], "Sphere"),
        jar_filler("Machine1", -0.6, (1, 0.75, 0.1, 1)),
        jar_filler("Machine2", 0.6, (0.9, 0.92, 1.0, 1)),
        unlock_flourish([0, 1.8, 0]),
        upgrade_ui([-2.1, 0.7, -2.6]),
        node("EggBox_1", pos=[-1.9, 0.2, 0], children=[carton("box1", [0, 0, 0], 9, 3, [0.8, 0.3, 0.8], proxy=False)]),
        ex_cartons,
        carton("Box_EggWhiteJar", [0.6, 0.2, -1.6], 6, 3, [0.8, 0.3, 0.5], item_color=(0.95, 0.95, 1, 1)),
        carton("Box_EggYolkJar", [-0.6, 0.2, -1.6], 6, 3, [0.8, 0.3, 0.5], item_color=(1, 0.8, 0.1, 1)),
        car("WhiteCar", parking(2 * i - 1, z), [[0, 0.75, -0.5], [0, 0.75, -1.1]], [0.9, 0.9, 0.95, 1]),
        car("YolkCar", parking(2 * i - 2, z), [[0, 0.75, -0.5], [0, 0.75, -1.1]], [1.0, 0.8, 0.2, 1]),
        node("Line02", children=[solid("Line02_1", [0.6, 0.1, -1.2], [0.4, 0.2, 0.8], [0.35, 0.35, 0.4, 1])]),
        node("Line01", children=[solid("Line01_1", [-0.6, 0.1, -1.2], [0.4, 0.2, 0.8], [0.35, 0.35, 0.4, 1])]),
        node("ArmEgg", pos=[-1.2, 1.5, 0], children=[
            solid("Post", [0, 0.35, 0], [0.16, 0.7, 0.16], ARM_COLOUR, "Cylinder"),
            node("Arm", pos=[0, 0.7, 0], children=[node("Arm", comps=[controlled_by("Anim/EggArm")],
                                                     children=arm_head())])]),
        node("ArmYolk", pos=[0, 1.5, 0.6], children=[
            solid("Post", [0, 0.35, 0], [0.16, 0.7, 0.16], ARM_COLOUR, "Cylinder"),
            node("Arm", pos=[0, 0.7, 0], children=[node("Arm", comps=[controlled_by("Anim/YolkArm")],
                                                     children=arm_head())]),
            node("FX_up", pos=[0, 0.9, 0], comps=[effect("Effects/Upgrade")])]),
        node("plate", pos=[0, 1.75, 0], comps=[shape("Cylinder", [0.5, 0.06, 0.5], [0.95, 0.95, 0.95, 1])], children=[
            node("EggWhiteAndYolk", pos=[0, 0.06, 0], children=[
                solid("eggWhite", list(EGG_WHITE_LOCAL_POS), [0.34, 0.05, 0.34], [0.97, 0.97, 1.0, 1], "Cylinder"),
                solid("eggYolk", [0, 0.05, 0], [0.16, 0.12, 0.16], [1.0, 0.72, 0.05, 1], "Sphere")])]),
        node("plateProcess", pos=[-1.0, 1.75, 0]),
        node("Bowl_White", pos=[0.8, 1.75, -0.6], comps=[shape("Cylinder", [0.5, 0.2, 0.5], [0.6, 0.65, 0.75, 1])],
             children=[solid("w%d" % k, [0, 0.08 + 0.04 * k, 0], [0.4, 0.04, 0.4], [0.97, 0.97, 1.0, 1], "Cylinder")
                       for k in (1, 2)]),
        node("Bowl_Yolk", pos=[-0.8, 1.75, -0.6], comps=[shape("Cylinder", [0.5, 0.2, 0.5], [0.6, 0.65, 0.75, 1])],
             children=[solid("y%d" % k, [0.1 * (k * 2 - 3), 0.14, 0], [0.16, 0.12, 0.16], [1.0, 0.72, 0.05, 1], "Sphere")
                       for k in (1, 2)]),
        node("ashcan", pos=[-1.3, 0, 1.3], comps=[shape("Cylinder", [0.5, 0.6, 0.5], [0.4, 0.42, 0.45, 1])], children=[
            node("item", children=[solid("shell%d" % k, [0.12 * (k - 1), 0.66, 0], [0.14, 0.08, 0.14],
                                         [1.0, 0.96, 0.86, 1], "Sphere") for k in range(3)])])])
    points = [node("EnterPoint", pos=[-1.9, 0.6, 0]), node("WhitePoint", pos=[0.6, 1.2, -1.1]), node("YolkPoint", pos=[-0.6, 1.2, -1.1]),
              node("WhiteJarPoint", pos=[0.6, 0.5, -1.3]), node("YolkJarPoint", pos=[-0.6, 0.5, -1.3]),
              node("WhitePointEnd", pos=[0.6, 0.4, -1.6]), node("YolkPointEnd", pos=[-0.6, 0.4, -1.6])]
    return node("EggProgress%d" % i, pos=[HALL_X, 0, z],
                children=[machine, node("NewLineUnlockUI", children=[unlock_ui("UnlockUI", [0, 0, 0], [2.6, 0.1, 2.2])])]
                + points)


def egg_connector():
    """The belt the eggs ride from the out point to the hall's enter point: a box turned along that line."""
    dx, dz = HALL_ENTER_X - EGG_OUT_X, PROCESSING_1_Z - EGG_OUT_Z
    middle = [round((EGG_OUT_X + HALL_ENTER_X) / 2, 3), 0.5, round((EGG_OUT_Z + PROCESSING_1_Z) / 2, 3)]
    yaw = round(math.degrees(math.atan2(-dz, dx)), 3)   # a turn about the vertical takes +x towards -z
    return node("Machine1", pos=middle, rot=[0, yaw, 0], active=False,
                comps=[shape("Box", [round(math.hypot(dx, dz), 3), 0.2, 0.6], [0.35, 0.35, 0.4, 1])])


def egg_processing():
    return node("EggProcessing", children=[
        floor(FARM_EAST, PROCESSING_EAST, ROAD_NORTH, HALLS_NORTH, [0.8, 0.84, 0.88, 1]),
        egg_connector(),
        node("EnterPoint", pos=[HALL_ENTER_X, 0.6, PROCESSING_1_Z])] + [processing_machine(i) for i in range(1, 4)])


# --- product halls --------------------------------------------------------------------------------------------

# A product hall's jars come in at its door (x DOOR_X) level with its first line (z FIRST_LINE_Z), drop to the
# mid point beside that line's rack (x RACK_X, local to a line) and ride the first line's feed belt to the others.
DOOR_X = -2.5
FIRST_LINE_Z = -9.0
LINE_STEP_Z = 5.0
RACK_X = -1.6


LINE_HINT = [1.66, 0.7, -1.92]   # a product line's upgrade hint (see upgrade_ui)


def product_line(kind, name, pos, jar_box, first, white_hall):
    racks = node(jar_box + "_1", pos=[RACK_X, 0.3, 0], children=[carton("rack", [0, 0, 0], 3, 3, [0.9, 0.2, 0.4], proxy=False)])
    cartons = node("cartons", pos=[0, 0, 1.8], children=[
        node("%s_%d" % (jar_box, k), pos=[-1.2 + 1.1 * (k - 1), 0.2, 0], children=[
            carton("carton", [0, 0, 0], 20, 5, [0.9, 0.3, 0.9], proxy=False, collider=True, tag="CollectExProduct")])
        for k in range(1, 4)] + [
        node("TipUI", pos=[0, 1.5, 0], comps=[controlled_by("Anim/FullStoreTip", enabled=False)], children=[
            canvas([node("bg", comps=[rect(size=(200, 70)), image(color=[0, 0, 0, 0.55])],
                         children=[node("Text", comps=[rect(size=(200, 70)), label("0/0", 40)])])], [0, 0, 0], (200, 70))]),
        node("FX_cash", pos=[0, 1, 0], comps=[effect("Effects/Cash")])])
    # The progress bar runs along the hint's lower edge, so it takes no more room than the hint.
    fill = node("fillbg", pos=[0, 0, 0], comps=[rect(size=(110, 18), pos=(0, -46)), image(color=[0.1, 0.1, 0.1, 0.8])],
                children=[node("fill", comps=[rect(size=(110, 18)), image(color=[0.55, 1.0, 0.45, 1], fillAmount=0)])],
                active=False)
    up = node("UpUI", pos=LINE_HINT, children=[canvas([
        node("BtnUp", comps=[rect(size=(110, 110)), image(color=[0.25, 0.8, 0.3, 1]), button()],
             children=[node("Text", comps=[rect(size=(110, 110)), label("UP", 44)])]), fill], [0, 0, 0], (220, 220))])
    product_colour = ITEMS[name][2]
    machine_children = [
        shadow(3.0, 2.4), shadow(1.5, 1.5, (3.6, 0.02, 0)),
        solid("Body", [0, 0.7, 0], [2.2, 1.4, 1.6], list(kind), collider=True),
        unlock_flourish([0, 1.6, 0]),
        # The sign shows the line's product colour; white lines wear a dome, yolk lines an oven's chimney.
        solid("Sign", [0, 1.55, -0.55], [1.6, 0.3, 0.1], product_colour),
        solid("Dome", [0.2, 1.55, 0.2], [1.1, 0.3, 1.1], [0.72, 0.74, 0.86, 1], "Cylinder") if white_hall else
        solid("Chimney", [0.6, 1.9, 0.4], [0.35, 1.0, 0.35], [0.55, 0.3, 0.2, 1], "Cylinder"),
        node("Machine", children=[node("MachineAni", comps=[controlled_by("Anim/ProductMachine")], children=[
            # Beside the sign and the dome or chimney: the hopper takes the jars in, the press makes the product.
            # Dark steel, so that both halls' pale and yellow machines show its swallow and its press.
            solid("Hopper", [-0.8, 1.7, 0.38], [0.62, 0.62, 0.62], [0.27, 0.31, 0.42, 1], "Cylinder"),
            solid("Press", [-0.8, 1.5, -0.15], [0.4, 0.2, 0.4], [0.33, 0.33, 0.4, 1]),
            node("FX_smoke", pos=[-0.8, 1.9, -0.15], comps=[effect("Effects/Smoke")])]),
            # At the front of the machine's top: the fountain of the line behind rises short of this one's hint.
            node("FX_up", pos=[0, 1.5, -0.6], comps=[effect("Effects/Upgrade")])]),
        node("packMachine", pos=[3.6, 0, 0], comps=[controlled_by("Anim/PackMachine")], children=[
            solid("Packer", [0, 0.5, 0], [1.0, 1.0, 1.0], [0.6, 0.6, 0.65, 1]),
            node("FX_smoke", pos=[0, 1.1, 0], comps=[effect("Effects/Smoke")])]),
        carton("Box", [6.0, 0.2, 0], 18, 6, [1.2, 0.3, 0.8], item_color=(0.9, 0.9, 0.9, 1)),
        racks, cartons, up,
        solid("Belt", [3.0, 0.3, 0], [6.0, 0.1, 0.5], [0.35, 0.35, 0.4, 1])]
    if first:
        machine_children.append(solid("Line1", [RACK_X, 0.1, -2.0], [0.5, 0.2, 3.0], [0.35, 0.35, 0.4, 1]))
    return node(name, pos=pos, children=[
        node("Machine", comps=[controlled_by("Anim/LineUnlock", enabled=False)], children=machine_children),
        node("NewLineUnlockUI", children=[unlock_ui("UnlockUI", [0, 0, 0], [2.2, 0.1, 1.6])]),
        node("MachinePoint", pos=[1.2, 0.8, 0]), node("EnterPoint", pos=[RACK_X, 0.6, -0.6])])


def product_hall(name, products, jar_box, x, colour, floor_colour, floor_east):
    lines = [product_line(colour, p, [0, 0, FIRST_LINE_Z + LINE_STEP_Z * k], jar_box, k == 0, name.startswith("EggWhite"))
             for k, p in enumerate(products)]
    return node(name, pos=[x, 0, 0], children=[
        floor(HALL_WEST, floor_east - x, ROAD_NORTH, HALLS_NORTH, floor_colour),
        solid("TubeAndDoor", [DOOR_X, 1.2, FIRST_LINE_Z], [1.6, 2.4, 0.4], [0.5, 0.45, 0.6, 1], active=False),
        node("TubePoint", pos=[DOOR_X, 1.2, FIRST_LINE_Z - 2.0]), node("EnterPoint", pos=[DOOR_X, 1.2, FIRST_LINE_Z]),
        node("MidPoint", pos=[RACK_X, 0.8, FIRST_LINE_Z]),
        car("Car", [3.0, 0, FIRST_LINE_Z - 5.5], [[0.3, 0.75, -0.4], [-0.3, 0.75, -0.4], [0.3, 0.75, -1.0], [-0.3, 0.75, -1.0]],
            [0.3, 0.5, 0.9, 1], active=False),
        node(name.replace("Processing", "Products"), children=lines)])


def factory():
    return node("Factory_1", children=[
        egg_collect(),
        car("Car", [EGG_CAR_X, 0, EGG_OUT_Z - 0.8], [[0.3, 0.75, -0.35], [-0.3, 0.75, -0.35], [0.3, 0.75, -1.0], [-0.3, 0.75, -1.0]],
            [0.2, 0.45, 0.85, 1]),
        egg_processing(),
        product_hall("EggWhiteProcessing", ["ProteinPowder", "Mask", "ProteinBar"], "EggWhiteJarBox", WHITE_HALL_X,
                     (0.85, 0.85, 0.95, 1), [0.86, 0.85, 0.92, 1], YOLK_HALL_X + HALL_WEST),
        product_hall("EggYolkProcessing", ["Mayonnaise", "EggTart", "Cookie"], "EggYolkJarBox", YOLK_HALL_X,
                     (0.95, 0.75, 0.2, 1), [0.93, 0.88, 0.74, 1], SITE_EAST),
        road(),
        node("Tutorial", active=False, children=[
            node("ClickUI", comps=[{"type": "TutorialProxy", "tutorialType": "CollectBox"}],
                 children=[solid("Hand", [0, 0.4, 0], [0.4, 0.8, 0.4], [1, 0.3, 0.3, 1])])])])


# --- items ----------------------------------------------------------------------------------------------------

ITEMS = {
    "Egg": ("Sphere", [0.3, 0.38, 0.3], [1.0, 0.96, 0.86, 1]),
    "plateProcess": ("Cylinder", [0.5, 0.06, 0.5], [0.95, 0.95, 0.95, 1]),
    "Bowl_White": ("Cylinder", [0.4, 0.2, 0.4], [0.95, 0.95, 1.0, 1]),
    "Bowl_Yolk": ("Cylinder", [0.4, 0.2, 0.4], [1.0, 0.8, 0.15, 1]),
    "EggWhiteJar": ("Cylinder", [0.28, 0.4, 0.28], [0.9, 0.92, 1.0, 1]),
    "EggYolkJar": ("Cylinder", [0.28, 0.4, 0.28], [1.0, 0.75, 0.1, 1]),
    "jarbox_3whitelv": ("Box", [0.9, 0.3, 0.4], [0.9, 0.92, 1.0, 1]),
    "jarbox_3yolklv": ("Box", [0.9, 0.3, 0.4], [1.0, 0.75, 0.1, 1]),
    "ProteinPowder": ("Cylinder", [0.4, 0.5, 0.4], [0.7, 0.5, 0.9, 1]),
    "Mask": ("Box", [0.5, 0.1, 0.4], [0.6, 0.9, 0.9, 1]),
    "ProteinBar": ("Box", [0.6, 0.15, 0.25], [0.6, 0.4, 0.25, 1]),
    "Mayonnaise": ("Cylinder", [0.35, 0.55, 0.35], [1.0, 0.95, 0.7, 1]),
    "EggTart": ("Cylinder", [0.45, 0.2, 0.45], [1.0, 0.8, 0.3, 1]),
    "Cookie": ("Cylinder", [0.45, 0.1, 0.45], [0.75, 0.5, 0.25, 1]),
}


def item(name, kind, size, color):
    return node(name, comps=[{"type": "ProductView"}, shape(kind, size, color)],
                children=[shadow(size[0] * 1.3, size[2] * 1.3, (0, -size[1] / 2 + 0.01, 0), 0.3)])


def items_templates():
    out = dict(ITEMS)
    for product in ["ProteinPowder", "Mask", "ProteinBar", "Mayonnaise", "EggTart", "Cookie"]:
        out[product + "Pack"] = ("Box", [0.5, 0.4, 0.5], [0.78, 0.58, 0.34, 1])
    return {name: item(name, *look) for name, look in out.items()}


# --- chickens -------------------------------------------------------------------------------------------------

CHICKEN_LOOKS = {   # body, wing and tail colour of the three looks
    1: ([1.0, 1.0, 0.96, 1], [0.9, 0.9, 0.86, 1]),
    2: ([0.72, 0.45, 0.25, 1], [0.58, 0.34, 0.18, 1]),
    3: ([0.95, 0.78, 0.4, 1], [0.82, 0.62, 0.28, 1]),
}


def chicken(look):
    """A chicken facing its local +z, feet at its origin; "animal" carries the controller and "eggPoint"."""
    body, dark = CHICKEN_LOOKS[look]
    orange = [1.0, 0.6, 0.1, 1]
    red = [0.9, 0.15, 0.12, 1]
    # Blocks only: a full yard and line hold dozens of chickens, and a box is twelve triangles; the comb, beak
    # and tail still say chicken at the default zoom.
    # "Upper" (body, wings, tail and "HeadGroup") and the legs move apart in the clips; the shadow and
    # "eggPoint" stay put.
    head = node("HeadGroup", children=[
        solid("Head", [0, 0.58, 0.18], [0.24, 0.24, 0.24], body),
        solid("Beak", [0, 0.56, 0.34], [0.09, 0.07, 0.12], orange),
        solid("Comb", [0, 0.74, 0.18], [0.06, 0.1, 0.18], red),
        solid("EyeL", [-0.125, 0.62, 0.25], [0.02, 0.05, 0.05], [0.05, 0.05, 0.05, 1]),
        solid("EyeR", [0.125, 0.62, 0.25], [0.02, 0.05, 0.05], [0.05, 0.05, 0.05, 1])])
    upper = node("Upper", children=[
        solid("Body", [0, 0.3, 0], [0.42, 0.36, 0.52], body),
        solid("WingL", [-0.23, 0.32, -0.02], [0.06, 0.2, 0.32], dark),
        solid("WingR", [0.23, 0.32, -0.02], [0.06, 0.2, 0.32], dark),
        solid("Tail", [0, 0.46, -0.28], [0.2, 0.26, 0.1], dark), head])
    animal = node("animal", comps=[controlled_by("Anim/Chicken")], children=[
        shadow(0.6, 0.7),
        upper,
        solid("Legs", [0, 0.06, 0], [0.22, 0.12, 0.05], orange),
        node("eggPoint", pos=[0, 0.12, -0.2])])
    return node("PRChicken_0%d" % look, children=[animal])


def coin_count():
    amount = node("Text", comps=[rect(size=(320, 90)),
                                 {**label("+0", 64, (1.0, 0.85, 0.1, 1)), "outlineWidth": 4}])
    return node("coinCount", rot=CANVAS_TILT, scale=None,
                comps=[controlled_by("Anim/EarnText"), {"type": "FxEarnProxy"}],
                children=[node("Canvas", scale=[0.01, 0.01, 0.01],
                               comps=[{"type": "Canvas", "renderMode": "WorldSpace"}, rect(size=(320, 90)),
                                      {"type": "CanvasGroup", "alpha": 1, "interactable": False,
                                       "blocksRaycasts": False}],
                               children=[amount])])


def main():
    out = output_folder(__doc__.splitlines()[0], "Prefab")
    write(out, "Factory/Factory_1.json", dump_compact(factory()))
    for name, data in items_templates().items():
        write(out, "Product/%s.json" % name, dump_compact(data))
    write(out, "Particle/coinCount.json", dump_compact(coin_count()))
    for look in CHICKEN_LOOKS:
        write(out, "Chicken/PRChicken_0%d.json" % look, dump_compact(chicken(look)))


if __name__ == "__main__":
    main()
