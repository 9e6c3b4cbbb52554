#!/usr/bin/env python3
"""Writes the factory scene's templates: factories, floors, products, weapons, portals.

    scripts/make-scene-art.py            # writes into assets/Prefab/
    scripts/make-scene-art.py OUTDIR     # the same tree under OUTDIR/Prefab/

Every template is built here from a few shapes, so the look stays one look:
warm voxel art, big flat boxes (CubeRenderer) for slabs and walls, VoxelFigure
for anything with detail. Output is the same on every run.

Where things stand (world units, +Z into the screen, the camera rests at
(0, 6.5, -12) looking along +Z):
- A factory's root is the tower's foot. Floors hang under "Floors" at
  (0, 4.3 + index * 4.25, 5.4); below the first one stands the factory's own
  ground hall. Broken pieces leave every floor on the right through a glass
  chute (x 4.75) and run down to the money pile on the loading dock at the
  front right; the four "World/ListPos" anchors mark that road.
- A floor's root is the bottom middle of its storey, 9 wide, 4.6 deep and
  4.25 tall. The conveyor runs along the back right; products ride it from
  its far end to the drop point near the middle and fall in front of the
  weapon, which stands at the floor's root.
"""
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import scene_overlays  # noqa: E402  (the overlay trees, shared with the interface's look)
from template_json import dumps  # noqa: E402

FLOOR_HEIGHT = 4.25
FLOOR_Z = 5.4
FIRST_FLOOR_Y = 4.3
SLAB_TOP = 0.3
HALF_WIDTH = 4.5
HALF_DEPTH = 2.3


# ---------------------------------------------------------------- node helpers

def node(name, comps=None, children=None, pos=None, euler=None, scale=None, active=True, note=None):
    n = {"name": name}
    if note:
        n["note"] = note
    if not active:
        n["active"] = False
    if pos is not None:
        n["position"] = [round(v, 4) for v in pos]
    if euler is not None:
        n["euler"] = list(euler)
    if scale is not None:
        n["scale"] = list(scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def box(name, size, pos, color, receive=False, cast=True, euler=None):
    c = {"type": "CubeRenderer", "size": [round(v, 4) for v in size], "color": color}
    if receive:
        c["receiveShadow"] = True
    if not cast:
        c["castShadow"] = False
    return node(name, [c], pos=pos, euler=euler)


class Vox:
    """A voxel figure in the making: cells on a grid, each with a palette colour."""

    def __init__(self, size):
        self.size = size
        self.cells = {}
        self.palette = []

    def col(self, color):
        if color not in self.palette:
            self.palette.append(color)
        return self.palette.index(color)

    def fill(self, x0, y0, z0, x1, y1, z1, color):
        """Fills the cells from (x0, y0, z0) to (x1, y1, z1), both ends included."""
        c = self.col(color)
        for x in range(min(x0, x1), max(x0, x1) + 1):
            for y in range(min(y0, y1), max(y0, y1) + 1):
                for z in range(min(z0, z1), max(z0, z1) + 1):
                    self.cells[(x, y, z)] = c
        return self

    def put(self, x, y, z, color):
        self.cells[(x, y, z)] = self.col(color)
        return self

    def disc(self, cx, cz, r, y0, y1, color, hollow=False):
        """A round column of radius r around (cx, cz)."""
        c = self.col(color)
        ri = int(math.ceil(r))
        for x in range(cx - ri, cx + ri + 1):
            for z in range(cz - ri, cz + ri + 1):
                d = math.hypot(x - cx, z - cz)
                if d <= r + 0.3 and (not hollow or d >= r - 0.8):
                    for y in range(y0, y1 + 1):
                        self.cells[(x, y, z)] = c
        return self

    def ball(self, cx, cy, cz, r, color):
        c = self.col(color)
        ri = int(math.ceil(r))
        for x in range(cx - ri, cx + ri + 1):
            for y in range(cy - ri, cy + ri + 1):
                for z in range(cz - ri, cz + ri + 1):
                    if math.dist((x, y, z), (cx, cy, cz)) <= r + 0.3:
                        self.cells[(x, y, z)] = c
        return self

    def coarse(self, factor):
        """The same shape in cells `factor` times bigger (each big cell takes its lowest small cell's colour):
        for buildings seen from afar, where the cube count matters more than the detail."""
        out = Vox(self.size * factor)
        for (x, y, z), c in sorted(self.cells.items(), key=lambda i: (i[0][1], i[0][0], i[0][2]), reverse=True):
            out.cells[(x // factor, y // factor, z // factor)] = out.col(self.palette[c])
        return out

    def hidden_culled(self):
        """Cells with all six neighbours filled never show; leave them out to save draws."""
        keep = {}
        for (x, y, z), c in self.cells.items():
            around = [(x + 1, y, z), (x - 1, y, z), (x, y + 1, z), (x, y - 1, z), (x, y, z + 1), (x, y, z - 1)]
            if not all(p in self.cells for p in around):
                keep[(x, y, z)] = c
        return keep

    def comp(self, cull=True):
        cells = self.hidden_culled() if cull else self.cells
        used = sorted(set(cells.values()))
        remap = {old: new for new, old in enumerate(used)}
        return {"type": "VoxelFigure", "cubeSize": self.size, "palette": [self.palette[i] for i in used],
                "cubes": [[x, y, z, remap[c]] for (x, y, z), c in sorted(cells.items(), key=lambda i: (i[0][1], i[0][2], i[0][0]))]}


def solid(n, size):
    """The node with a static box collider of its size, for things the bills and pieces lie on."""
    n.setdefault("components", []).append({"type": "BoxCollider", "size": [round(v, 4) for v in size]})
    return n


def vox(name, v, pos=None, euler=None, cull=True, active=True):
    return node(name, [v.comp(cull)], pos=pos, euler=euler, active=active)


def shade(hex_color, k):
    """The colour scaled by k (below 1 darker, above 1 lighter), clamped."""
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if k >= 1:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    else:
        r, g, b = (int(c * k) for c in (r, g, b))
    return "#%02X%02X%02X" % (min(255, r), min(255, g), min(255, b))


# ---------------------------------------------------------------- floors

FLOORS = {
    # family: (slab, wall light, wall dark, trim, roof)
    "Blue": ("#5B7FB8", "#A9C8EE", "#86AEE0", "#F2C14E", "#3F5F94"),
    "Purple": ("#7D5BA6", "#CDB4EA", "#B497DD", "#F2C14E", "#5C3F82"),
    "Brown": ("#8A5A3B", "#E0B98D", "#C99A6B", "#F08A3C", "#6B4028"),
    "Red": ("#A8413A", "#F0A595", "#DD8372", "#FFD166", "#7E2B26"),
}

# The ten anchors, in the order the floor view reads them (local to the floor root).
CONVEYOR_Y = 1.55
BELT_TOP = CONVEYOR_Y + 0.125
POS_LIST = [
    ("Start", (3.9, BELT_TOP + 0.1, 0.6)),        # the belt's far end, where a product appears
    ("GameStart", (0.5, BELT_TOP + 0.1, 0.6)),    # the belt's near end, where it drops
    ("EndHigh", (0.0, 0.45, 0.0)),                # just over the slab: the floor's bottom, pieces gather here
    ("FinalPre", (3.0, 0.5, -1.2)),               # on the way to the chute
    ("Final", (4.75, 0.5, -1.2)),                 # in the chute: from here pieces run down the tower
    ("UpHigh", (0.0, FLOOR_HEIGHT - 0.05, 0.0)),  # under the ceiling
    ("LeftHigh", (-HALF_WIDTH + 0.2, 2.0, 0.0)),
    ("RightHigh", (HALF_WIDTH - 0.2, 2.0, 0.0)),
    ("ForwardHigh", (0.0, 2.0, HALF_DEPTH - 0.25)),  # the back wall
    ("BackwardHigh", (0.0, 2.0, -HALF_DEPTH)),       # the open front
]


def floor_back(light, dark, trim):
    """The back wall: six panels in a checker of two tones, each a breaker piece."""
    panels = []
    z = HALF_DEPTH - 0.12
    h = (FLOOR_HEIGHT - SLAB_TOP) / 2
    for row in range(2):
        for col in range(3):
            i = row * 3 + col
            color = light if (row + col) % 2 == 0 else dark
            # Solid, and each one a breaker: a product lying against the wall loses the touching cubes.
            panels.append(solid(box(f"CubeFloor_{i + 1}", (2.98, h - 0.02, 0.24),
                                    (-3.0 + col * 3.0, SLAB_TOP + h * row + h / 2, 0), color, cast=False),
                                (2.98, h - 0.02, 0.24)))
    # A window gives the wall a face without more panels.
    win = Vox(0.2)
    win.fill(-4, -3, 0, 4, 3, 0, "#4A3426").fill(-3, -2, -1, 3, 2, -1, "#BFE6FF").fill(0, -2, -1, 0, 2, -1, "#4A3426")
    win.fill(-3, 0, -1, 3, 0, -1, "#4A3426").put(-2, 1, -2, "#FFFFFF").put(-1, 2, -2, "#FFFFFF")
    return node("FloorBack", pos=(0, 0, z), children=panels + [
        vox("Window", win, pos=(-3.0, 3.05, -0.14)),
        box("Stripe", (9.0, 0.14, 0.05), (0, SLAB_TOP + 0.07, -0.15), trim, cast=False),
    ])


def devices(slab):
    """Two feeders over the belt's far end: a hopper on the first floor, a chute from above on the others."""
    hopper = Vox(0.15)
    for y in range(0, 6):
        r = 1.5 + y * 0.45
        hopper.disc(0, 0, r, y, y, "#B9C4CC" if y < 5 else "#E6553A", hollow=y < 5)
    hopper.fill(-1, -5, -1, 1, -1, 1, "#8A969E").fill(-5, -13, -5, -5, -1, -5, "#5C666D").fill(5, -13, 5, 5, -1, 5, "#5C666D")
    hopper.fill(-5, -13, 5, -5, -1, 5, "#5C666D").fill(5, -13, -5, 5, -1, -5, "#5C666D")
    chute = Vox(0.15)
    chute.disc(0, 0, 2.2, 0, 14, "#9FB1BC", hollow=True).disc(0, 0, 2.6, 0, 1, shade(slab, 0.8))
    chute.disc(0, 0, 2.6, 8, 8, shade(slab, 0.8)).disc(0, 0, 2.6, 14, 14, shade(slab, 0.8))
    chute.put(0, 6, -3, "#FFD84A").put(0, 5, -3, "#FFD84A")
    return node("Device", children=[
        vox("Hopper", hopper, pos=(3.9, 2.45, 0.6)),
        vox("Pipe", chute, pos=(3.9, 2.15, 0.6), active=False),
    ])


def conveyor(slab, trim):
    """The belt and its frame, carrying the products over to where they drop."""
    frame = Vox(0.15)
    length = 24  # cells along x
    for x in range(-length // 2, length // 2 + 1):
        frame.put(x, 0, -4, "#4E5A63").put(x, 0, 4, "#4E5A63")
        if x % 2 == 0:
            frame.put(x, 1, -4, trim).put(x, 1, 4, trim)
    for x in (-length // 2 + 1, 0, length // 2 - 1):
        frame.fill(x, -8, -4, x, -1, -4, "#3B454C").fill(x, -8, 4, x, -1, 4, "#3B454C")
    # Solid: a product may land on the belt's end.
    return node("Conveyor", [{"type": "CubeRenderer", "size": [3.7, 0.25, 1.1], "color": "#3A3F44"},
                             {"type": "BoxCollider", "size": [3.7, 0.25, 1.1]}],
                pos=(2.4, CONVEYOR_Y, 0.6), children=[
                    vox("Frame", frame, pos=(0, 0, 0), cull=False),
                    box("Rollers", (3.6, 0.06, 0.9), (0, 0.14, 0), "#59626A", cast=False),
                ])


def floor_block(slab):
    """The floor itself ("Block"): the products land and lie on it, and it breaks the cubes that touch it;
    the pieces roll on it, under EndHigh so every piece can reach the pull point. It carries the floor's
    button, hanging at its front edge facing the camera, low in the storey, so the falling products and
    the weapon above it stay in sight."""
    overlay = scene_overlays.floor_ui()
    overlay["position"] = [0.0, round(1.0 - SLAB_TOP / 2, 3), round(0.6 - HALF_DEPTH - 0.95, 3)]
    block = solid(box("Block", (2 * HALF_WIDTH, SLAB_TOP, 2 * HALF_DEPTH), (0, SLAB_TOP / 2, 0), slab,
                      receive=True, cast=False), (2 * HALF_WIDTH, SLAB_TOP, 2 * HALF_DEPTH))
    block.setdefault("children", []).append(overlay)
    return block


def roof(roof_color, trim):
    vent = Vox(0.2)
    vent.fill(-2, 0, -2, 2, 3, 2, "#9AA5AD").fill(-3, 4, -3, 3, 4, 3, "#6F7A82").fill(-1, 1, -3, 1, 2, -3, "#3A3F44")
    chimney = Vox(0.2)
    chimney.fill(-1, 0, -1, 1, 7, 1, "#B5523B").fill(-2, 8, -2, 2, 8, 2, "#7E3A2A")
    return node("Top floor", pos=(0, FLOOR_HEIGHT, 0), children=[
        box("Roof", (9.4, 0.35, 5.0), (0, 0.175, 0), roof_color, receive=True, cast=False),
        box("Parapet", (9.4, 0.3, 0.25), (0, 0.5, -2.38), shade(roof_color, 0.8), cast=False),
        box("ParapetBack", (9.4, 0.5, 0.25), (0, 0.6, 2.38), shade(roof_color, 0.8), cast=False),
        box("Trim", (9.42, 0.1, 0.1), (0, 0.05, -2.5), trim, cast=False),
        vox("Vent", vent, pos=(-2.6, 0.45, 0.8)),
        vox("Chimney", chimney, pos=(3.0, 0.45, 1.4)),
    ])


def glass_chute():
    """The piece chute down the tower's right side, one storey of it."""
    tube = Vox(0.17)
    for y in range(0, 25):
        tube.disc(0, 0, 1.6, y, y, "#CFEAF5" if y % 6 else "#8BA3B0", hollow=True)
    return vox("Chute", tube, pos=(4.75, 0.1, -1.2))


def floor_template(family):
    slab, light, dark, trim, roof_color = FLOORS[family]
    pillars = []
    for i, (x, z) in enumerate([(-HALF_WIDTH + 0.15, -HALF_DEPTH + 0.15), (HALF_WIDTH - 0.15, -HALF_DEPTH + 0.15)]):
        pillars.append(box(f"Pillar_{i + 1}", (0.3, FLOOR_HEIGHT - SLAB_TOP, 0.3),
                           (x, SLAB_TOP + (FLOOR_HEIGHT - SLAB_TOP) / 2, z), shade(slab, 0.85), cast=False))
    # Side walls; the right one leaves an opening at the front for the pieces' way out to the chute.
    wall_h = FLOOR_HEIGHT - SLAB_TOP
    side = [solid(box(f"Side_{i + 1}", (0.2, wall_h, HALF_DEPTH - z0),
                      (x, SLAB_TOP + wall_h / 2, (HALF_DEPTH + z0) / 2), shade(dark, 0.92), cast=False),
                  (0.2, wall_h, HALF_DEPTH - z0))
            for i, (x, z0) in enumerate(((-HALF_WIDTH + 0.1, -HALF_DEPTH + 0.4), (HALF_WIDTH - 0.1, -0.6)))]
    # Unseen walls close the box where the picture stays open: the front (the camera looks through it), the
    # left corner by the pillar and the right side's opening to the chute. Pieces leave along their path,
    # not through these.
    side += [
        solid(node("FrontGlass", pos=(0, SLAB_TOP + wall_h / 2, -HALF_DEPTH - 0.1)), (2 * HALF_WIDTH, wall_h, 0.2)),
        solid(node("LeftGlass", pos=(-HALF_WIDTH + 0.1, SLAB_TOP + wall_h / 2, -HALF_DEPTH + 0.2)), (0.2, wall_h, 0.4)),
        solid(node("RightGlass", pos=(HALF_WIDTH - 0.1, SLAB_TOP + wall_h / 2, (-HALF_DEPTH - 0.6) / 2)),
              (0.2, wall_h, HALF_DEPTH - 0.6)),
    ]
    hazard = Vox(0.15)
    for x in range(-30, 30):
        hazard.put(x, 0, 0, "#2E2E2E" if (x // 2) % 2 else trim)
    return node(None, pos=(0, 0, 0), children=[
        floor_block(slab),
        vox("Edge", hazard, pos=(0, SLAB_TOP - 0.05, -HALF_DEPTH - 0.05), cull=False),
        node("PosList", children=[node(n, pos=p) for n, p in POS_LIST]),
        devices(slab),
        conveyor(slab, trim),
        node("Products"),
        roof(roof_color, trim),
        node("FlyPos", pos=(0.0, 3.1, -1.0)),
        floor_back(light, dark, trim),
        *pillars, *side,
        glass_chute(),
    ], note=f"A {family.lower()} storey of the tower.")


# ---------------------------------------------------------------- factories

WORLDS = {
    1: dict(name="chicken coop farm", grass="#86C95A", patch="#6DB447", wall="#C8432F", trim="#FFF3DC",
            roof="#D0533A", accent=["#E8A33D", "#F6D04D", "#E97A4D", "#C9B458", "#F29E6D"], door="#8E2E24",
            path="#D9B77A", animal="chicken", silo="#C96A3D", silo_top="#EAD9B0", tree="round"),
    2: dict(name="dairy", grass="#A5D67C", patch="#8EC466", wall="#FFFFFF", trim="#3E7CC4",
            roof="#4D8FD6", accent=["#5BB3E8", "#7DCFB6", "#4D8FD6", "#9FB8E8", "#68C0D9"], door="#3A5A8A",
            path="#E7DCC3", animal="cow", silo="#C7D1DA", silo_top="#8CA3B6", tree="round"),
    3: dict(name="highland wool", grass="#7FA35A", patch="#9B7FB5", wall="#9A948A", trim="#5E4B7A",
            roof="#4C5566", accent=["#9B7FB5", "#C58FB8", "#7A93B5", "#B58F6A", "#8FB5A0"], door="#5A3E2B",
            path="#A89C86", animal="sheep", silo="#8D8779", silo_top="#4C5566", tree="pine"),
}


def tree(kind, rng):
    v = Vox(0.3)
    h = rng.randint(4, 6)
    v.fill(0, 0, 0, 0, h, 0, "#7A5232")
    if kind == "pine":
        for i, r in enumerate((3, 2.5, 2, 1.4, 0.8)):
            v.disc(0, 0, r, h - 1 + i * 2, h + i * 2, "#3F6B3A" if i % 2 else "#4E8045")
    else:
        v.ball(0, h + 2, 0, 2.6, "#5FA843").ball(1, h + 3, -1, 1.6, "#79C257")
    return v


def animal(kind):
    v = Vox(0.12)
    if kind == "chicken":
        v.fill(-2, 1, -1, 1, 3, 1, "#FFFFFF").fill(1, 3, -1, 2, 5, 1, "#FFFFFF").put(3, 4, 0, "#F2A33A")
        v.put(2, 6, 0, "#E03A2E").put(1, 6, 0, "#E03A2E").put(2, 5, -1, "#222222").put(2, 5, 1, "#222222")
        v.put(-3, 3, 0, "#EDEDED").fill(0, 0, -1, 0, 0, -1, "#F2A33A").fill(0, 0, 1, 0, 0, 1, "#F2A33A")
    elif kind == "cow":
        v.fill(-4, 2, -2, 3, 5, 2, "#FFFFFF").fill(-2, 4, -2, 0, 5, 2, "#2B2B2B").fill(2, 2, 2, 3, 3, 2, "#2B2B2B")
        v.fill(4, 4, -1, 6, 6, 1, "#FFFFFF").fill(6, 4, -1, 6, 4, 1, "#F2A7A7").put(5, 6, -1, "#222222")
        v.put(5, 6, 1, "#222222").put(4, 7, -2, "#EDE3C8").put(4, 7, 2, "#EDE3C8").fill(-1, 1, -1, 0, 1, 1, "#F2A7A7")
        for x, z in ((-4, -2), (-4, 2), (3, -2), (3, 2)):
            v.fill(x, 0, z, x, 1, z, "#2B2B2B")
    else:
        v.fill(-3, 2, -2, 3, 5, 2, "#F4F1EA").fill(-2, 6, -1, 2, 6, 1, "#F4F1EA").fill(4, 3, -1, 5, 5, 1, "#3A3A3A")
        v.put(5, 5, -1, "#FFFFFF").put(5, 5, 1, "#FFFFFF")
        for x, z in ((-2, -1), (-2, 1), (2, -1), (2, 1)):
            v.fill(x, 0, z, x, 1, z, "#3A3A3A")
    return v


def fence(length, color, along_x=True):
    v = Vox(0.15)
    for i in range(length):
        x, z = (i, 0) if along_x else (0, i)
        if i % 4 == 0:
            v.fill(x, 0, z, x, 4, z, color)
        v.put(x, 2, z, color).put(x, 4, z, shade(color, 0.85))
    return v


def yard(world, pal, rng):
    """The decorative animal yard in front of the hall's left side."""
    kids = [
        box("YardGround", (3.4, 0.06, 2.4), (-2.5, 0.03, 1.6), pal["path"], receive=True, cast=False),
        vox("FenceFront", fence(23, "#FFF3DC"), pos=(-4.2, 0.05, 0.4)),
        vox("FenceLeft", fence(16, "#FFF3DC", along_x=False), pos=(-4.2, 0.05, 0.4)),
    ]
    spots = [(-3.4, 1.0, 30), (-2.2, 1.8, -20), (-1.4, 0.9, 160)]
    for i, (x, z, yaw) in enumerate(spots[: 3 if world == 1 else 2]):
        kids.append(vox(f"Animal_{i + 1}", animal(pal["animal"]), pos=(x, 0.12, z),
                        euler=(0, yaw + rng.randint(-15, 15), 0)))
    trough = Vox(0.15)
    trough.fill(-3, 0, -1, 3, 1, 1, "#8A5A3B").fill(-2, 1, 0, 2, 1, 0, "#6FB7E0" if world != 1 else "#E8C15A")
    kids.append(vox("Trough", trough, pos=(-1.3, 0.08, 2.3)))
    return node("Yard", children=kids)


def yard_goods(world, pal):
    """Without a yard: goods stacked where the animals would be."""
    v = Vox(0.25)
    if world == 1:
        for i, (x, z) in enumerate(((0, 0), (3, 0), (1, 2))):
            v.fill(x, 0, z, x + 1, 1, z + 1, "#E8C15A").fill(x, 1, z, x + 1, 1, z, "#CFA340")
        v.fill(1, 2, 0, 2, 3, 1, "#E8C15A")
    elif world == 2:
        for x in (0, 2, 4):
            v.disc(x, 0, 0.7, 0, 2, "#D8DEE3").disc(x, 0, 0.4, 3, 3, "#9AA5AD")
    else:
        for i, (x, z) in enumerate(((0, 0), (2, 0), (4, 1), (1, 2))):
            v.fill(x, 0, z, x + 1, 1, z + 1, "#F4F1EA" if i % 2 == 0 else "#D9CDE8")
    crate = Vox(0.2)
    crate.fill(0, 0, 0, 3, 3, 3, "#B07A45").fill(0, 3, 0, 3, 3, 3, "#8A5A3B").fill(1, 1, -1, 2, 2, -1, "#8A5A3B")
    return node("Goods", children=[vox("Stack", v, pos=(-3.6, 0.125, 1.2)), vox("Crate", crate, pos=(-1.6, 0.1, 1.0))])


def facade_marks(world, rng):
    """What tells the hall's front apart: barn planks, cow spots or field stones."""
    v = Vox(0.25)
    if world == 1:
        for x in range(-17, 18, 3):
            v.fill(x, 1, 0, x, 14, 0, "#A9352A")
    elif world == 2:
        for cx, cy, r in ((-15, 10, 2.2), (13, 4, 1.8), (-12, 3, 1.4), (16, 12, 1.2), (6, 13, 1.5)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                for y in range(int(cy - r - 1), int(cy + r + 2)):
                    if (x - cx) ** 2 + ((y - cy) * 1.3) ** 2 <= r * r + rng.random():
                        v.put(x, y, 0, "#2B2B2B")
    else:
        for _ in range(70):
            x, y = rng.randint(-17, 17), rng.randint(1, 14)
            v.put(x, y, 0, rng.choice(["#A39D92", "#8A8478", "#C7C1B5"]))
            v.put(x + 1, y, 0, v.palette[v.cells[(x, y, 0)]])
    return v


def hall(world, pal, index, rng):
    """The factory's ground hall: the storey under the first floor, with its door, windows, sign and notice board."""
    accent = pal["accent"][index - 1]
    hall_h = FIRST_FLOOR_Y
    front = -HALF_DEPTH
    door = Vox(0.2)
    door.fill(-5, 0, 0, 5, 12, 0, pal["door"])
    if world == 1:  # a barn door: a white frame and its cross
        for i in range(11):
            door.put(-5 + i, 1 + i, -1, "#FFF3DC").put(5 - i, 1 + i, -1, "#FFF3DC")
    else:
        for y in range(1, 12, 2):
            door.fill(-4, y, -1, 4, y, -1, shade(pal["door"], 1.25))
    door.fill(-6, 13, -1, 6, 13, -1, pal["trim"]).fill(-6, 0, -1, -6, 13, -1, pal["trim"]).fill(6, 0, -1, 6, 13, -1, pal["trim"])
    window = Vox(0.2)
    window.fill(-3, 0, 0, 3, 4, 0, "#4A3426").fill(-2, 1, -1, 2, 3, -1, "#FFE7A0").fill(0, 1, -1, 0, 3, -1, "#4A3426")
    digit = Vox(0.12)
    for dx, dy in DIGITS[index]:
        digit.put(-1 + dx, 2 - dy, 0, "#FFF6E0")
    awning = Vox(0.25)
    for x in range(-7, 8):
        if world == 3:  # a slate hood
            awning.fill(x, 0, 0, x, 0, 3, pal["roof"] if x % 2 else shade(pal["roof"], 1.2))
        else:
            awning.fill(x, 0, 0, x, 0, 3, accent if (x // 2) % 2 == 0 else "#FFF6E0")
    return node("Hall", pos=(0, 0, FLOOR_Z), children=[
        box("Walls", (2 * HALF_WIDTH - 0.2, hall_h, 2 * HALF_DEPTH - 0.2), (0, hall_h / 2, 0), pal["wall"], cast=False),
        box("Base", (2 * HALF_WIDTH, 0.3, 2 * HALF_DEPTH), (0, 0.15, 0), shade(pal["wall"], 0.7), cast=False),
        box("Band", (2 * HALF_WIDTH, 0.3, 2 * HALF_DEPTH), (0, hall_h - 0.15, 0), pal["trim"], cast=False),
        vox("Marks", facade_marks(world, rng), pos=(0, 0, front + 0.05), cull=False),
        vox("Door", door, pos=(-1.6, 0.3, front + 0.1)),
        vox("Window", window, pos=(-3.7, 1.9, front + 0.1)),
        node("Sign", pos=(-3.7, 3.5, front - 0.05), children=[
            box("Frame", (1.32, 1.32, 0.12), (0, 0, 0.12), "#4A3426", cast=False),
            box("Face", (1.08, 1.08, 0.12), (0, 0, 0), accent, cast=False),
            vox("Digit", digit, pos=(0, 0, -0.12), cull=False)]),
        node("Board", pos=(2.5, 2.9, front - 0.05), children=[  # behind the collect panel's texts
            box("Frame", (3.8, 1.8, 0.2), (0, 0, 0.2), "#7A5232", cast=False),
            box("Face", (3.4, 1.4, 0.2), (0, 0, 0), "#4A3426", cast=False)]),
        vox("Awning", awning, pos=(-1.6, 3.25, front - 0.8), euler=(-18, 0, 0)),
    ])


# 3 x 5 pixel digits for the hall's sign, (column, row) from the top left.
DIGITS = {
    1: [(1, 0), (0, 1), (1, 1), (1, 2), (1, 3), (0, 4), (1, 4), (2, 4)],
    2: [(0, 0), (1, 0), (2, 0), (2, 1), (0, 2), (1, 2), (2, 2), (0, 3), (0, 4), (1, 4), (2, 4)],
    3: [(0, 0), (1, 0), (2, 0), (2, 1), (1, 2), (2, 2), (2, 3), (0, 4), (1, 4), (2, 4)],
    4: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (1, 2), (2, 2), (2, 3), (2, 4)],
    5: [(0, 0), (1, 0), (2, 0), (0, 1), (0, 2), (1, 2), (2, 2), (2, 3), (0, 4), (1, 4), (2, 4)],
}


def side_building(world, pal, index):
    """Behind the tower's left shoulder: the coop, the dairy's silo and tank, or the wool barn's stone tower."""
    kids = []
    silo = Vox(0.3)
    height = 26 + index * 2
    silo.disc(0, 0, 4.2, 0, height, pal["silo"])
    for y in range(3, height, 5):
        silo.disc(0, 0, 4.3, y, y, shade(pal["silo"], 0.82))
    if world == 3:
        for i in range(8):
            silo.disc(0, 0, 4.6 - i * 0.6, height + 1 + i, height + 1 + i, pal["silo_top"])
    else:
        for i in range(4):
            silo.disc(0, 0, 4.2 - i * 1.1, height + 1 + i, height + 1 + i, pal["silo_top"])
    kids.append(vox("Silo", silo.coarse(2), pos=(-6.4, 0, 9.5)))
    barn = Vox(0.3)
    barn.fill(-6, 0, -5, 6, 8, 5, pal["wall"] if world != 1 else "#C8432F")
    barn.fill(-2, 0, -6, 2, 5, -6, pal["door"]).fill(-3, 6, -6, 3, 6, -6, "#FFF6E0")
    if world == 1:    # a gabled coop roof
        for i in range(7):
            barn.fill(-7 + i, 9 + i, -6, -7 + i, 9 + i, 6, pal["roof"]).fill(7 - i, 9 + i, -6, 7 - i, 9 + i, 6, pal["roof"])
            barn.fill(-6 + i, 9 + i - 1, -5, 6 - i, 9 + i - 1, 5, "#C8432F" if i else pal["roof"])
    elif world == 2:  # a barrel roof
        for x in range(-7, 8):
            top = 9 + int(round(math.sqrt(max(0.0, 49 - x * x)) * 0.6))
            barn.fill(x, 9, -6, x, top, 6, pal["roof"] if abs(x) > 0 else shade(pal["roof"], 1.2))
    else:             # a steep slate roof
        for i in range(7):
            barn.fill(-7 + i, 9 + 2 * i, -6, 7 - i, 10 + 2 * i, 6, pal["roof"] if i % 2 == 0 else shade(pal["roof"], 1.15))
    kids.append(vox("Barn", barn.coarse(2), pos=(6.6, 0, 11.5), euler=(0, -8, 0)))
    return node("SideBuilding", children=kids)


def dock_and_path(pal):
    """The loading dock with the money pile's spot, and the chute's last leg down to it."""
    chute = Vox(0.17)
    for y in range(0, 20):
        chute.disc(0, 0, 1.6, y, y, "#CFEAF5" if y % 6 else "#8BA3B0", hollow=True)
    chute.disc(0, 0, 2.2, 0, 1, "#5C666D")
    return [
        solid(box("Dock", (4.4, 1.0, 3.2), (2.9, 0.5, 3.0), "#A7A29A", receive=True, cast=False), (4.4, 1.0, 3.2)),
        box("DockEdge", (4.4, 0.12, 0.12), (2.9, 1.0, 1.4), "#F2C14E", cast=False),
        vox("ChuteFoot", chute, pos=(4.75, 1.0, 4.2)),
        node("Pallet", pos=(2.6, 1.0, 2.4), children=[
            solid(box("Deck", (2.6, 0.1, 1.8), (0, 0.17, 0), "#B07A45", receive=True, cast=False), (2.6, 0.1, 1.8)),
            *[box(f"Skid_{i + 1}", (0.2, 0.12, 1.8), (x, 0.06, 0), "#8A5A3B", cast=False)
              for i, x in enumerate((-1.2, 0.0, 1.2))]]),
        node("ListPos", children=[
            node("Start", pos=(4.75, 3.4, 4.2)),   # the chute's foot, under the first floor's exit
            node("Mid", pos=(4.75, 1.3, 3.6)),
            node("Pyhsics", pos=(3.9, 1.25, 2.9)),
            node("Rec", pos=(2.6, 1.25, 2.4)),     # onto the pile
        ]),
        node("MoneyBundle", pos=(2.6, 1.22, 2.4), children=[
            node("Money"),                             # the bills settle on the pallet's deck
            node("MoneyStart", pos=(0, 1.3, 0)),       # dropped from here; extras fall 1 unit onto the pile
        ]),
    ]


def scenery(world, pal, index, rng):
    kids = [
        box("Ground", (26, 0.4, 34), (0, -0.2, 9), pal["grass"], receive=True, cast=False),
        box("Path", (2.6, 0.04, 6), (-1.2, 0.02, 0), pal["path"], receive=True, cast=False),
    ]
    for i in range(6):
        x = rng.uniform(-10, 10)
        z = rng.uniform(-3, 18)
        if abs(x) < 5 and 2 < z < 9:
            x += 6 if x > 0 else -6
        kids.append(box(f"Patch_{i + 1}", (rng.uniform(1, 2.5), 0.03, rng.uniform(1, 2.5)), (x, 0.015, z),
                        pal["patch"], receive=True, cast=False))
    trees = [(-7.5, 4.0), (7.6, 5.5), (-9, 14), (9.5, 16), (-5.6, 17), (4.4, 19)]
    for i, (x, z) in enumerate(trees):
        kids.append(vox(f"Tree_{i + 1}", tree(pal["tree"], rng), pos=(x + rng.uniform(-0.8, 0.8), 0, z)))
    hills = Vox(1.0)
    for x in range(-18, 19):
        h = int(3 + 2.5 * math.sin(x * 0.35 + world) + 1.5 * math.sin(x * 0.9 + index))
        hills.fill(x, 0, 0, x, max(1, h), 0, shade(pal["grass"], 0.8 if x % 2 else 0.75))
    kids.append(vox("Hills", hills, pos=(0, 0, 24), cull=False))
    return kids


def factory_template(world, index, show_zoo):
    pal = WORLDS[world]
    rng = random.Random(world * 100 + index)
    collect = scene_overlays.collect_ui()
    collect["position"] = [2.5, 2.9, FLOOR_Z - HALF_DEPTH - 0.25]  # on the hall's notice board, over the pile
    kids = [
        node("Floors"),
        scene_overlays.factory_ui(),
        collect,
        node("World", children=dock_and_path(pal)),
        node("Scenery", children=scenery(world, pal, index, rng) + [
            hall(world, pal, index, rng), side_building(world, pal, index),
            yard(world, pal, rng) if show_zoo else yard_goods(world, pal),
        ]),
    ]
    return node(None, children=kids, note=f"Factory {world}-{index}: the {pal['name']}"
                + (", with its animal yard." if show_zoo else "."))


# ---------------------------------------------------------------- weapons

# Turret spots (x, z) on the slab, the first one the best placed: it is the one every level shows.
TURRET_SPOTS = [(-1.6, -0.4), (2.2, -0.9), (-3.0, 0.9), (-2.9, -1.2)]
DROP = (0.5, 0.6)  # where products fall (GameStart's x, z)
TURRET_KINDS = {1: "Boom", 2: "Arcs", 3: "Fire", 4: "Ray"}
TURRET_COLORS = {1: "#D9483B", 2: "#3E9FD6", 3: "#F2B33A", 4: "#9B59D0"}
BARREL_Y = 0.75  # the turning part's pivot over the turret's base


def turret_base(color):
    base = Vox(0.15)
    base.disc(0, 0, 2.2, 0, 1, "#4E5A63").disc(0, 0, 1.5, 2, 3, color).disc(0, 0, 0.6, 4, 4, "#3A3F44")
    return base


def gun(color, length=7, tip="#2E2E2E"):
    """A ball with a tube along +z, the way a turning part faces its target."""
    v = Vox(0.15)
    v.ball(0, 0, 0, 1.6, shade(color, 1.15)).fill(-1, -1, 1, 1, 1, length, "#5C666D").fill(-1, -1, length, 1, 1, length, tip)
    return v


def flame_fx():
    return {"type": "ParticleEffect", "loop": True, "playOnStart": True, "burst": 0, "rate": 40, "lifetime": 0.6,
            "speed": 3.0, "spread": 12, "radius": 0.1, "gravity": [0, 0.8, 0], "startColor": "#FFD25A",
            "endColor": "#E0401800", "startSize": 0.22, "endSize": 0.45}


def burning_volume(name, length, width, pos):
    """What does a fire or ray turret's work: a trigger volume along +z that breaks what it touches."""
    return node(name, [{"type": "BoxCollider", "size": [width, width, length], "center": [0, 0, length / 2],
                        "trigger": True},
                       {"type": "FireCollisionMonoCtrl"}], pos=pos)


def turret(i, kind, x, z, color):
    """One turret under "Blade": a base and the part that turns, with the child paths its kind looks for."""
    yaw = math.degrees(math.atan2(DROP[0] - x, DROP[1] - z))  # +z towards the drop point
    tip = 7 * 0.15 + 0.1
    if kind == "Arcs":
        coil = gun(color, 5, "#BFE6FF")
        coil.disc(0, 5, 1.2, 0, 0, "#7FD3FF")
        part = node("sprinkler", [coil.comp()], pos=(0, BARREL_Y, 0), euler=(0, yaw, 0), children=[
            node("Aim", pos=(0, 0, 5 * 0.15 + 0.1), children=[node("Metal", children=[node("Arcs")])])])
    elif kind == "Fire":
        nozzle = Vox(0.15)
        nozzle.fill(-1, -1, 0, 1, 1, 4, "#5C666D").fill(-1, -1, 5, 1, 1, 5, "#E0401A")
        flame = burning_volume("Flame", 2.6, 0.9, (0, 0, 0.85))
        flame["components"].append(flame_fx())
        hub = Vox(0.15)
        hub.ball(0, 0, 0, 1.6, shade(color, 1.15))
        part = node("barrel", [hub.comp()], pos=(0, BARREL_Y, 0), children=[
            node("aim", pos=(0, 0, 0.3), children=[
                node("sprinkler", [nozzle.comp()], euler=(0, yaw, 0), children=[flame])])])
    elif kind == "Ray":
        beam = burning_volume("Beam", 3.2, 0.25, (0, 0, tip))
        beam["children"] = [box("Light", (0.08, 0.08, 3.2), (0, 0, 1.6), "#E9C6FF", cast=False)]
        mast = Vox(0.15)
        mast.disc(0, 0, 0.8, 0, 3, "#8A969E")
        part = node("barrel", [mast.comp()], pos=(0, 0.15, 0), children=[
            node("core", [gun(color).comp()], pos=(0, BARREL_Y - 0.15, 0), euler=(0, yaw, 0), children=[beam])])
    else:
        part = node("barrel", [gun(color).comp()], pos=(0, BARREL_Y, 0), euler=(0, yaw, 0), children=[
            node("shoot", pos=(0, 0, tip), children=[node("Sphere")])])
    comp = {"type": "Burst" + kind}
    return node(f"Turret_{i + 1}", [turret_base(color).comp(), comp], pos=(x, SLAB_TOP, z), children=[part])


def burst(n):
    kind = TURRET_KINDS[n]
    turrets = [turret(i, kind, x, z, TURRET_COLORS[n]) for i, (x, z) in enumerate(TURRET_SPOTS)]
    return node(None, [{"type": "BurstMonoCtrl"}], children=[node("Blade", children=turrets)],
                note=f"Turret weapon {n}: four turrets of one kind ({kind}), more of them shown at higher levels.")


BLADE_REACH = (0.24, 1.68)  # from the hub, along the blade's +x


def cut(n):
    """A cutter turning about the floor's middle: two blades reaching out through the drop point, on a
    kinematic body the cutter turns, each blade breaking what it hits."""
    blades = []
    length = BLADE_REACH[1] - BLADE_REACH[0]
    for i in range(2):
        v = Vox(0.12)
        v.fill(2, 0, -1, 14, 0, 1, "#C9D1D6").fill(2, 1, 0, 14, 1, 0, "#EDF2F5").fill(0, -1, -1, 2, 1, 1, "#4E5A63")
        if n == 2:
            v.fill(12, -2, -2, 14, 2, 2, "#E03A2E")
        collider = {"type": "BoxCollider", "size": [round(length, 3), 0.3, 0.36],
                    "center": [round(sum(BLADE_REACH) / 2, 3), 0.06, 0]}
        blades.append(node(f"Blade_{i + 1}", [v.comp(), collider, {"type": "CutCollisionMonoCtrl"}],
                           pos=(0, 1.2 + 0.35 * i, 0), euler=(0, i * 180, 0)))
    post = Vox(0.15)
    post.disc(0, 0, 2.0, 0, 1, "#4E5A63").disc(0, 0, 0.8, 2, 10, "#8A969E").disc(0, 0, 1.4, 11, 11, "#E8892B" if n == 1 else "#D9483B")
    return node(None, [{"type": "CutMonoCtrl"}, {"type": "RigidBody", "kinematic": True}],
                children=[vox("Post", post, pos=(0, SLAB_TOP, 0)), node("Blade", children=blades)],
                note=f"Cutter weapon {n}: two blades, the second from level 25.")


def bomb():
    v = Vox(0.1)
    v.ball(0, 0, 0, 2, "#3A3F44").put(0, 3, 0, "#8A969E").put(0, 4, 0, "#FFB13B").put(1, 1, -2, "#8A969E")
    return node(None, [{"type": "RigidBody", "kinematic": True},
                       {"type": "SphereCollider", "radius": 0.22},
                       {"type": "SphereCollider", "radius": 1.0, "trigger": True},
                       {"type": "BoomCollisionMonoCtrl"}],
                children=[vox("Shell", v)],
                note="A bomb: flies straight, and on its first hit (or leaving the floor) breaks what is near.")


def arcs():
    v = Vox(0.08)
    for k in range(-5, 6):
        v.put(k, (k % 2) * 2 - 1, 0, "#BFE6FF").put(k, 0, 0, "#7FD3FF")
    return node(None, [{"type": "RigidBody", "kinematic": True},
                       {"type": "SphereCollider", "radius": 0.55, "trigger": True},
                       {"type": "ArcsCollisionMonoCtrl"}],
                children=[vox("Spark", v, cull=False),
                          node("Glow", [{"type": "ParticleEffect", "loop": True, "playOnStart": True, "burst": 0,
                                         "rate": 30, "lifetime": 0.3, "speed": 0.8, "spread": 180, "radius": 0.3,
                                         "startColor": "#E6F6FF", "endColor": "#3E9FD600", "startSize": 0.1,
                                         "endSize": 0.03}])],
                note="An electric arc: flies level through the floor, breaking every cube it passes through.")


def pickup_activate():
    return node(None, children=[
        node("Flash", [{"type": "ParticleEffect", "burst": 40, "rate": 0, "lifetime": 0.6, "speed": 3.5, "spread": 180,
                        "radius": 0.2, "gravity": [0, -2, 0], "startColor": "#FFE07A", "endColor": "#E0401800",
                        "startSize": 0.25, "endSize": 0.05}]),
        node("Smoke", [{"type": "ParticleEffect", "burst": 14, "rate": 0, "lifetime": 0.9, "speed": 1.0, "spread": 180,
                        "radius": 0.4, "gravity": [0, 0.6, 0], "startColor": "#8A8A8ACC", "endColor": "#55555500",
                        "startSize": 0.35, "endSize": 0.7}]),
    ], note="A bomb's blast: two bursts, played for a second by the effect player.")


# ---------------------------------------------------------------- portals, labels, holder

PORTALS = {100: ("#7FD3FF", "#3E7CC4", "#FFFFFF"), 101: ("#C9A6F2", "#5E4B7A", "#B5E08A")}
PORTAL_X = 200.0  # far off the factories' slide: the portal has its own camera and its own patch of ground


def portal(pid):
    glow, frame, spark = PORTALS[pid]
    rng = random.Random(pid)
    hills = Vox(1.0)
    for x in range(-16, 17):
        h = int(4 + 3 * math.sin(x * 0.3 + pid))
        hills.fill(x, 0, 0, x, h, 0, "#5E8A4E" if x % 2 else "#557F46")
    gate = Vox(0.4)
    for y in range(0, 16):
        for x in (-7, -6, 6, 7):
            gate.put(x, y, 0, frame if (y // 2) % 2 else shade(frame, 1.3))
    for x in range(-7, 8):
        arch = 16 + int(round(math.sqrt(max(0, 49 - x * x)) * 0.5))
        gate.fill(x, 16, 0, x, arch, 0, frame if x % 2 else shade(frame, 1.3))
    # The gate's face: rings of light around a white heart, one cube thick.
    swirl = Vox(0.4)
    for x in range(-5, 6):
        for y in range(-8, 9):
            ring = max(abs(x) * 8 // 5, abs(y))
            color = "#FFFFFF" if ring < 2 else (glow if ring % 3 else shade(glow, 1.35))
            swirl.put(x, y, 0, color)
    stones = Vox(0.5)
    for i in range(10):
        a = i / 10 * 2 * math.pi
        stones.fill(int(9 * math.cos(a)), 0, int(6 * math.sin(a)), int(9 * math.cos(a)), 1 + i % 2, int(6 * math.sin(a)), "#9AA5AD")
    return node(None, pos=(0, 0, 0), children=[
        node("Gate", pos=(PORTAL_X, 0, 0), children=[
            box("Ground", (30, 0.4, 30), (0, -0.2, 0), "#6B8F5A", receive=True, cast=False),
            box("Pad", (7, 0.3, 3), (0, 0.15, 0), "#B9B3A8", receive=True),
            vox("Frame", gate, pos=(0, 0.3, 0)),
            vox("Glow", swirl, pos=(0, 3.8, 0), cull=False),
            vox("Stones", stones, pos=(0, 0.25, 0)),
            *[vox(f"Tree_{i + 1}", tree("round" if pid == 100 else "pine", rng), pos=(x, 0, z))
              for i, (x, z) in enumerate(((-6.5, 3), (6, 5), (-4, 9), (4.5, 11)))],
            vox("Hills", hills, pos=(0, 0, 22), cull=False),
            node("Sparks", [{"type": "ParticleEffect", "loop": True, "playOnStart": True, "burst": 0, "rate": 18,
                             "lifetime": 1.4, "speed": 1.2, "spread": 50, "radius": 2.2, "gravity": [0, 0.4, 0],
                             "startColor": spark, "endColor": glow + "00", "startSize": 0.18, "endSize": 0.05}],
                 pos=(0, 1.0, -0.4)),
        ]),
        # Looks at the gate from where the player stands, from the lit side as the scene camera does.
        node("Camera", [{"type": "Camera", "fieldOfView": 55}], pos=(PORTAL_X, 5.0, -17.0), euler=(5, 0, 0)),
    ], note=f"The gate out of world {pid}, with the camera that shows it.")


BILL = (0.56, 0.06, 0.28)


def bill_look():
    """A flat green voxel banknote: the note, a pale band round its middle and a dark seal on it."""
    w, h, d = BILL
    return [
        box("Note", BILL, (0, 0, 0), "#3E9B4F"),
        box("Band", (0.12, h + 0.01, d + 0.01), (0, 0, 0), "#CDE8C4", cast=False),
        box("Seal", (0.06, h + 0.02, 0.06), (0.17, 0, 0), "#23683A", cast=False),
    ]


def money_physics():
    w, h, d = BILL
    return node(None, [{"type": "BoxCollider", "size": [w, h + 0.02, d]}], children=bill_look(),
                note="A bill of the money pile; the pile gives it its rigid body while the camera can see it.")


def money():
    return node(None, children=bill_look(), note="An extra bill falling onto a full money pile.")


def coin_count():
    return node(None, [{"type": "TextLabel3D", "text": "+0", "color": "#FFD54A", "size": 0.55}],
                note="The coins a floor just earned, floating over it.")


def product_holder():
    return node(None, note="The holder a product's figure rides in.")


# ---------------------------------------------------------------- writing

def map_rows():
    rows = []
    table = pathlib.Path(__file__).resolve().parent.parent / "assets/refdata/map.txt"
    for line in table.read_text().splitlines()[2:]:
        cells = line.split("\t")
        if len(cells) >= 3:
            rows.append((cells[1], cells[2] == "True"))
    return rows


def templates():
    out = {}
    for name, zoo in map_rows():
        world, index = (int(p) for p in name.split("_")[1:3])
        out[f"Factory/{name}"] = factory_template(world, index, zoo)
    for family in FLOORS:
        out[f"Floor/Floor_{family}"] = floor_template(family)
    out["Product/Pro"] = product_holder()
    for n in range(1, 5):
        out[f"Weapon/Burst_{n}"] = burst(n)
    for n in range(1, 3):
        out[f"Weapon/Cut_{n}"] = cut(n)
    for pid in PORTALS:
        out[f"Portal/Portal_{pid}"] = portal(pid)
    out["Particle/coinCount"] = coin_count()
    out["Floor/MoneyPhysics"] = money_physics()
    out["Floor/Money"] = money()
    out["Floor/Sphere"] = bomb()
    out["Floor/Arcs"] = arcs()
    out["Particle/PickupActivate"] = pickup_activate()
    return out


def clean(n):
    """Root nodes carry no name (the resource gives it); the note goes first."""
    if n.get("name") is None:
        n.pop("name", None)
    if "note" in n:
        n = {"_note": n.pop("note"), **n}
    if "children" in n:
        n["children"] = [clean(c) for c in n["children"]]
    return n


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "assets"
    for name, data in templates().items():
        path = root / "Prefab" / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(dumps(clean(data)) + "\n")


if __name__ == "__main__":
    main()
