#!/usr/bin/env python3
"""Writes the product figures, their shared palette and the free pieces.

    scripts/make-figures.py            # writes into assets/Prefab/
    scripts/make-figures.py OUTDIR     # the same tree under OUTDIR/Prefab/

The figures are drawn in scripts/figures/figures.txt as front views, one slice
per row of cubes from the front (the side the camera sees) to the back; the
format is described there and in assets/README.md. Every figure uses the one
palette of all colours, so a cube's colour number (its palette index + 1)
names the piece it breaks into: "Mini/mini_N". Output is the same on every run.
"""
import pathlib
import re
import sys

CUBE_SIZE = 0.14
MAX_CUBES = 250
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from template_json import dumps  # noqa: E402
SOURCE = HERE / "figures" / "figures.txt"


def mini_names():
    """The model names the products draw from, read from the code that draws them."""
    src = (HERE.parent / "game/economy/MiniProMgr.cpp").read_text()
    start = src.index("miniName{")
    block = src[start:src.index("}", start)]
    return [part.strip().strip('"') for part in block[len("miniName{"):].split(",")]


def fail(line_no, text):
    raise SystemExit(f"{SOURCE.name}:{line_no}: {text}")


def parse(text):
    """Reads the source: shared colours, then figures of letters, colours and slices."""
    shared, figures, order = {}, {}, []
    fig = None
    for no, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        words = line.split()
        if words[0] == "figure":
            fig = {"name": words[1], "colors": {}, "slices": [], "line": no}
            if len(words) == 4 and words[2] == "like":
                base = figures.get(words[3]) or fail(no, f"no figure {words[3]} above")
                fig["slices"] = [dict(s) for s in base["slices"]]
                fig["like"] = True
            figures[words[1]] = fig
            order.append(words[1])
        elif words[0] == "slice":
            if fig is None:
                fail(no, "a slice outside a figure")
            if fig.get("like"):
                fail(no, "a figure drawn like another takes only colours")
            count = int(words[1][1:]) if len(words) > 1 and words[1].startswith("x") else 1
            fig["slices"].append({"rows": [], "count": count})
        elif len(words) >= 2 and len(words[0]) == 1 and re.fullmatch(r"#[0-9A-Fa-f]{6}", words[1]):
            target = shared if fig is None else fig["colors"]
            target[words[0]] = words[1].upper()
        elif fig is not None and fig["slices"] and not fig.get("like"):
            fig["slices"][-1]["rows"].append(words[0])
        else:
            fail(no, f"cannot read: {line.strip()}")
    return shared, figures, order


def cells_of(fig, shared):
    """Grid cells (x right, y up, z back) to colours, centred on x and z, the middle of its height at 0."""
    colors = {**shared, **fig["colors"]}
    cells = {}
    z = 0
    for s in fig["slices"]:
        rows = s["rows"]
        for _ in range(s["count"]):
            for r, row in enumerate(rows):
                y = len(rows) - 1 - r
                for x, ch in enumerate(row):
                    if ch == ".":
                        continue
                    if ch not in colors:
                        fail(fig["line"], f"{fig['name']}: no colour for '{ch}'")
                    cells[(x, y, z)] = colors[ch]
            z += 1
    if not cells:
        fail(fig["line"], f"{fig['name']} has no cubes")
    lo = [min(c[i] for c in cells) for i in range(3)]
    hi = [max(c[i] for c in cells) for i in range(3)]
    mid = [(lo[i] + hi[i]) // 2 for i in range(3)]
    return {(x - mid[0], y - mid[1], z - mid[2]): c for (x, y, z), c in cells.items()}


def visible(cells):
    """Cells with all six neighbours filled never show (and no weapon reaches them first); leave them out."""
    keep = {}
    for (x, y, z), c in cells.items():
        around = [(x + 1, y, z), (x - 1, y, z), (x, y + 1, z), (x, y - 1, z), (x, y, z + 1), (x, y, z - 1)]
        if not all(p in cells for p in around):
            keep[(x, y, z)] = c
    return keep


def build():
    shared, figures, order = parse(SOURCE.read_text())
    names = mini_names()
    missing = [n for n in names if n not in figures]
    extra = [n for n in order if n not in names]
    if missing or extra:
        raise SystemExit(f"figures missing: {missing}; figures nobody draws: {extra}")
    shapes = {n: visible(cells_of(figures[n], shared)) for n in names}
    palette = []
    for n in names:  # colours in order of first use, so adding a figure at the end keeps the numbers
        for cell in sorted(shapes[n], key=lambda c: (-c[1], c[2], c[0])):
            if shapes[n][cell] not in palette:
                palette.append(shapes[n][cell])
    out = {}
    for n in names:
        cubes = [[x, y, z, palette.index(c)] for (x, y, z), c in sorted(shapes[n].items(), key=lambda i: (i[0][1], i[0][2], i[0][0]))]
        if len(cubes) > MAX_CUBES:
            raise SystemExit(f"{n}: {len(cubes)} cubes, more than {MAX_CUBES}")
        out[f"PixelJoint/{n}"] = {
            "_note": f"Product figure {n}: {len(cubes)} cubes (scripts/make-figures.py).",
            "children": [{
                "name": "Mini",
                "components": [
                    {"type": "VoxelFigure", "cubeSize": CUBE_SIZE, "palette": palette, "cubes": cubes},
                    {"type": "RigidBody", "kinematic": True, "mass": 1, "layer": "ProMini", "angularDamping": 0.3,
                     "friction": 0.6},
                ],
            }],
        }
    for i, color in enumerate(palette, 1):
        out[f"Mini/mini_{i}"] = {
            "_note": f"A free piece of colour {i} (scripts/make-figures.py).",
            "components": [
                {"type": "CubeRenderer", "size": [CUBE_SIZE] * 3, "color": color},
                {"type": "SphereCollider", "radius": CUBE_SIZE / 2, "layer": "Mini", "enabled": False},
            ],
        }
    return out, palette


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent / "assets"
    out, palette = build()
    minis = root / "Prefab" / "Mini"
    if minis.is_dir():  # a smaller palette must not leave pieces of colours no figure has
        for old in minis.glob("mini_*.json"):
            old.unlink()
    for name, data in out.items():
        path = root / "Prefab" / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(dumps(data) + "\n")
    for name, data in out.items():
        if name.startswith("PixelJoint/"):
            print(f"{name[len('PixelJoint/'):]:<11} {len(data['children'][0]['components'][0]['cubes'])} cubes")
    print(f"palette: {len(palette)} colours")


if __name__ == "__main__":
    main()
