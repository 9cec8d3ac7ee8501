#!/usr/bin/env python3
"""Writes the level scene's templates under assets/templates/: the backdrop (GameScene), the plate, the
three plate grids, the lock badge, the key and one fruit template per row of refdata/fruitname.txt, and
turns the truck's progress counter ("Fruit quantity", made by hand) to face the camera.

Run it after changing the layout numbers below; commit the JSON it writes. The numbers are world units
(y up, the board in the x-z plane, -z up the screen). The main camera looks down at 50 degrees; at the
orthographic size 3.1 a 540x960 screen shows 3.49 units across, so four plates to a row sit 0.86 apart.

At 540x960 the truck (parked at z -2.65 by its templates) shows between the top bar (down to about 110 px)
and the board's back row (about 320 px); the board's front row ends about 815 px down, above the prop
buttons. Taller screens (orthographic size 3.6) have room to spare on every side.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates"

CAMERA_PITCH = 50.0          # degrees below the horizon
CAMERA_DISTANCE = 20.0
CAMERA_LOOK_AT = (0.0, 0.0, -0.84)
GRID_Z = 1.0                 # grid anchors GRID_Z either side of GRID_MID_Z: one belt line each
GRID_MID_Z = 0.1             # clear of the truck parked at z -2.65
PLATE_PITCH_X = 0.86
ROW_Z = 0.48                 # plate rows of a grid at -ROW_Z and +ROW_Z of its belt line
PLATE_RADIUS = 0.4
TABLE_HEIGHT = 0.12
SLOT_X = 0.19
SLOT_Z = 0.17
FRUIT_SIZE = 0.42            # 65 px at 540x960
BADGE_HEIGHT = 0.34          # lock badges float above their plate
BADGE_SCALE = 0.008          # world units per unit of the badge's 100-unit canvas
KEY_SIZE = 0.38              # the flying key, 60 px at 540x960 (Box.json starts at its resting scale,
                             # so a key parented to a new box keeps this size)


def r(v):
    return round(v, 4)


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=True,
         rect=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    t = {}
    if position is not None:
        t["position"] = [r(c) for c in position]
    if rotation is not None:
        t["rotation"] = [r(c) for c in rotation]
    if scale is not None:
        t["scale"] = [r(c) for c in scale]
    if t:
        n["transform"] = t
    if rect is not None:
        n["rect"] = rect
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def write(relative, data):
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def plate_positions():
    """Plate centres of one grid, relative to its anchor: back row left to right, then the front row."""
    xs = [(i - 1.5) * PLATE_PITCH_X for i in range(4)]
    return [(x, 0.0, -ROW_Z) for x in xs] + [(x, 0.0, ROW_Z) for x in xs]


# --- backdrop -------------------------------------------------------------------------------------------
def game_scene():
    pitch = math.radians(CAMERA_PITCH)
    eye = (CAMERA_LOOK_AT[0], CAMERA_LOOK_AT[1] + CAMERA_DISTANCE * math.sin(pitch),
           CAMERA_LOOK_AT[2] + CAMERA_DISTANCE * math.cos(pitch))
    stripes = []
    for i in range(-6, 7):
        stripes.append(node(f"Stripe_{i + 6}", position=(i * 1.2, 0.001, 0.0), components=[
            {"type": "MeshRenderer", "mesh": "quad", "size": [0.5, 0, 16], "color": "#F6D3B7",
             "backdrop": True}]))
    return node("GameScene", children=[
        node("Main Camera", position=eye, rotation=(-CAMERA_PITCH, 0, 0), components=[
            {"type": "Camera", "projection": "Orthographic", "orthographicSize": 3.1, "near": 0.3,
             "far": 60, "clearColor": "#FFF1E0", "main": True}]),
        # The floor and its stripes are the backdrop: a display wider than the game's column shows them on
        # beside it, darkened.
        node("Floor", components=[
            {"type": "MeshRenderer", "mesh": "quad", "size": [16, 0, 16], "color": "#F3C9A8",
             "backdrop": True}],
             children=stripes),
        # Wider than any screen shape shows (at most 2.33 units either side of the middle at 3:4).
        node("Counter", position=(0, 0.0, GRID_MID_Z), components=[
            {"type": "MeshRenderer", "mesh": "roundedBox", "size": [5.0, 0.04, 4.2], "radius": 0.18,
             "color": "#E9B994", "topColor": "#F9D9C2", "shadow": True, "shadowOpacity": 0.12}]),
        node("Synthesis grid_1 (1)", position=(0, 0, GRID_MID_Z - GRID_Z)),
        node("Synthesis grid_1 (2)", position=(0, 0, GRID_MID_Z + GRID_Z)),
    ])


# --- plate ----------------------------------------------------------------------------------------------
def plate():
    slots = []
    for s, (x, z) in enumerate([(-SLOT_X, -SLOT_Z), (SLOT_X, -SLOT_Z), (-SLOT_X, SLOT_Z), (SLOT_X, SLOT_Z)]):
        slots.append(node(f"Pos_{s}", position=(x, 0.07, z), components=[
            {"type": "BoxCollider", "size": [0.38, 0.5, 0.34], "center": [0, 0.2, 0]},
            {"type": "ClickDataProxy", "SelfIndex": s}]))
    return node("Plate", components=[
        {"type": "MeshRenderer", "mesh": "cylinder", "radius": PLATE_RADIUS, "height": 0.07, "bevel": 0.03,
         "color": "#EFE6DC", "topColor": "#FFFFFF", "gloss": 0.5, "shadow": True, "shadowSize": 0.95,
         "shadowOpacity": 0.18},
        # A release over any part of the plate (its slots, fruits or rim) drops there; the rules pick the
        # slot. Half the pitch keeps neighbouring plates' areas apart, as high as a fruit stands.
        {"type": "PlateDropArea", "radius": PLATE_PITCH_X / 2 - 0.01, "height": 0.5}],
        # The root's renderer is the plate's only one: the hidden prop-box plate turns it off to vanish.
        children=[node("FruitPos", children=slots)])


# --- grids ----------------------------------------------------------------------------------------------
TABLE_STYLES = {
    1: {"mesh": "roundedBox", "size": [0.84, TABLE_HEIGHT, 0.8], "radius": 0.08,
        "color": "#9C6440", "topColor": "#C98B5A"},
    2: {"mesh": "cylinder", "radius": 0.42, "height": TABLE_HEIGHT, "bevel": 0.03,
        "color": "#9C6440", "topColor": "#E0A877"},
    3: {"mesh": "roundedBox", "size": [0.8, TABLE_HEIGHT, 0.8], "radius": 0.2,
        "color": "#B98E68", "topColor": "#F0D2B0"},
}


def grid(variant):
    style = TABLE_STYLES[variant]
    positions = plate_positions()
    tables, plates, locks = [], [], []
    for i, (x, _, z) in enumerate(positions):
        table = dict({"type": "MeshRenderer", "gloss": 0.15, "shadow": True, "shadowOpacity": 0.2}, **style)
        tables.append(node(f"Table_{i}", position=(x, TABLE_HEIGHT / 2, z), components=[table]))
        plates.append(node(f"PlatePos_{i}", position=(x, TABLE_HEIGHT, z)))
        # The badge sits at local scale 1 under its anchor, so the anchor carries the canvas scale.
        locks.append(node(f"LockPos_{i}", position=(x, TABLE_HEIGHT + BADGE_HEIGHT, z),
                          rotation=(-CAMERA_PITCH, 0, 0), scale=(BADGE_SCALE,) * 3))
    belt = [
        {"type": "MeshRenderer", "mesh": "roundedBox", "size": [12, 0.03, 0.3], "radius": 0.015,
         "color": "#7A8599", "topColor": "#8D99AE"}]
    studs = []
    if variant == 3:
        for i in range(-9, 4):
            studs.append(node(f"Stud_{i + 9}", position=(i * 0.5, 0.035, 0), components=[
                {"type": "MeshRenderer", "mesh": "box", "size": [0.06, 0.004, 0.26], "color": "#A3ADBF"}]))
    edge_colour = {1: "#C98B5A", 2: "#E0A877", 3: "#C98B5A"}[variant]
    # Rails as long as the belt, so a 3:4 screen sees both run to its edges.
    rails = [node(f"Rail_{side}", position=(-3.6, 0.02, side * 0.17), components=[
        {"type": "MeshRenderer", "mesh": "box", "size": [12, 0.04, 0.04], "color": edge_colour}])
        for side in (-1, 1)]
    return node(f"Synthesis grid_{variant}", children=[
        node("Belt", position=(-3.6, 0.015, 0), components=belt, children=studs),
        node("Rails", children=rails),
        node("Table", children=tables),
        node("Plate", children=plates),
        node("Locked", children=locks),
    ])


# --- lock badge -----------------------------------------------------------------------------------------
def locked():
    # A world-space canvas 100 units across at 0.008 world units per unit: it covers the plate. Its
    # raycaster lets the advert button take taps.
    return node("Locked", scale=(BADGE_SCALE,) * 3, rect={"sizeDelta": [100, 100]}, components=[
        {"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "GraphicRaycaster"}],
        children=[
            node("Cover", rect={"anchoredPosition": [0, -18], "sizeDelta": [100, 78]}, components=[
                {"type": "Image", "sprite": "Builtin/circle", "color": [0.722, 0.769, 0.839, 0.82],
                 "raycastTarget": False}]),
            node("Badge", rect={"anchoredPosition": [0, 0], "sizeDelta": [58, 58]}, components=[
                {"type": "Image", "sprite": "Builtin/circle", "color": "#5B6B8C", "raycastTarget": False},
                {"type": "Shadow", "effectColor": [0, 0, 0, 0.25], "effectDistance": [0, -3]}],
                children=[
                    node("Icon", rect={"anchoredPosition": [0, 10], "sizeDelta": [30, 30]}, components=[
                        {"type": "Image", "sprite": "Builtin/lock", "color": "#FFFFFF",
                         "raycastTarget": False}]),
                ]),
            node("Text", rect={"anchoredPosition": [0, -13], "sizeDelta": [56, 30]}, components=[
                {"type": "Text", "text": "1", "color": "#FFFFFF", "fontSize": 22, "fontStyle": "Bold",
                 "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                 "verticalOverflow": "Overflow", "raycastTarget": False}]),
            node("btnAD", rect={"anchoredPosition": [0, -46], "sizeDelta": [64, 26]}, components=[
                {"type": "Image", "sprite": "Builtin/button_green", "imageType": "Sliced"},
                {"type": "Button"},
                {"type": "Shadow", "effectColor": [0, 0, 0, 0.2], "effectDistance": [0, -2]}],
                children=[
                    node("txtAD", rect={"stretch": True}, components=[
                        {"type": "Text", "text": "\u25B6 AD", "color": "#FFFFFF", "fontSize": 16,
                         "fontStyle": "Bold", "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                         "bestFit": True, "minSize": 9,
                         "maxSize": 16, "raycastTarget": False},
                        {"type": "LangProxy"}]),
                ]),
        ])


# --- key ------------------------------------------------------------------------------------------------
def key():
    return node("keyPrefav", components=[
        {"type": "Billboard", "glyph": "\U0001F511", "size": [KEY_SIZE, KEY_SIZE], "shadow": True,
         "shadowSize": 0.26, "shadowOpacity": 0.2}])


# --- templates drawn elsewhere that face the camera ---------------------------------------------------
def face_camera(relative):
    """Turns the root of a hand-made world-space canvas template towards the main camera."""
    path = ROOT / relative
    data = json.loads(path.read_text(encoding="utf-8"))
    data.setdefault("transform", {})["rotation"] = [r(-CAMERA_PITCH), 0, 0]
    write(relative, data)


# --- fruits ---------------------------------------------------------------------------------------------
def fruits():
    table = (ROOT.parent / "refdata" / "fruitname.txt").read_text(encoding="utf-8").splitlines()
    header = table[1].split("\t")
    name_col, emoji_col = header.index("Name"), header.index("Emoji")
    for line in table[2:]:
        cells = line.split("\t")
        if len(cells) <= max(name_col, emoji_col) or not cells[name_col]:
            continue
        name, emoji = cells[name_col], cells[emoji_col]
        write(f"Fruit/{name}.json", node(name, components=[
            {"type": "Billboard", "glyph": emoji, "size": [FRUIT_SIZE, FRUIT_SIZE], "pivot": [0.5, 0.08],
             "shadow": True, "shadowSize": 0.34, "shadowOpacity": 0.25}]))


# --- a whole board for looking at (not an asset) -------------------------------------------------------
def board_preview(locked_plates):
    """The backdrop with two grids, plates, fruits and lock badges, as one template."""
    names = [line.split("\t")[1] for line in
             (ROOT.parent / "refdata" / "fruitname.txt").read_text(encoding="utf-8").splitlines()[2:]]
    fruit_nodes = {}
    for name in names:
        fruit_nodes[name] = json.loads((ROOT / "Fruit" / f"{name}.json").read_text(encoding="utf-8"))
    scene = game_scene()
    for g, anchor in enumerate(scene["children"][-2:]):
        content = grid(g + 1)
        content["name"] = "Grid"
        for i, pos in enumerate(content["children"][3]["children"]):
            index = g * 8 + i
            p = plate()
            for s, slot in enumerate(p["children"][0]["children"]):
                fruit = dict(fruit_nodes[names[(index * 3 + s * 7) % len(names)]])
                slot["children"] = [fruit]
            pos["children"] = [p]
            if index in locked_plates:
                content["children"][4]["children"][i]["children"] = [locked()]
        anchor["children"] = [content]
    return scene


def main():
    import sys
    if len(sys.argv) == 3 and sys.argv[1] == "--compose":
        out = pathlib.Path(sys.argv[2])
        out.mkdir(parents=True, exist_ok=True)
        (out / "BoardPreview.json").write_text(json.dumps(board_preview({5, 10}), ensure_ascii=False),
                                               encoding="utf-8")
        return
    write("GameScene.json", game_scene())
    write("Plate.json", plate())
    for variant in TABLE_STYLES:
        write(f"Synthesis/Synthesis grid_{variant}.json", grid(variant))
    write("Locked.json", locked())
    write("keyPrefav.json", key())
    face_camera("Fruit quantity.json")
    fruits()


if __name__ == "__main__":
    main()
