#!/usr/bin/env python3
"""Writes the main screen's look: the interface sprites and window templates.

All of it is drawn here, so the style stays one style and a change of colour
or size is made once and written everywhere again:

    scripts/make-ui-art.py            # writes into assets/
    scripts/make-ui-art.py OUTDIR     # the same tree somewhere else

Sprites go to Atlas/UI/*.sprite.json (our palette-and-rows format), the window
templates to ui/ and ui/Prefab/, the flying-icon piece to Prefab/Particle/.
The style: warm pixel art, every shape closed by a dark-brown outline, lit from
the top left (a light band on top, a darker lip below). Icons are 16 x 16 and
drawn at four layout units a pixel, so they read at 750 x 1334 and still at
450 x 800; sliced chrome keeps its corners at the same scale.
Output is the same on every run.
"""
import json
import pathlib
import runpy
import sys
import types

# ---------------------------------------------------------------- palette
# One palette for every sprite; a sprite file carries only the keys it uses.
PALETTE = {
    "k": "#3B2417",  # outline, dark brown
    "w": "#FFF6E0",  # warm white
    "y": "#F7C948",  # gold
    "Y": "#FFE58A",  # gold highlight
    "o": "#E8892B",  # orange
    "d": "#B8651B",  # dark gold
    "g": "#6CC04A",  # green
    "G": "#2E7D32",  # dark green
    "l": "#A8E07A",  # light green
    "r": "#E0483C",  # red
    "R": "#8E2B25",  # dark red
    "b": "#5AB0F0",  # blue
    "B": "#2A5E9E",  # dark blue
    "c": "#C6ECFF",  # ice
    "p": "#A66BD8",  # purple
    "P": "#5B2C83",  # dark purple
    "s": "#B3A89C",  # grey
    "S": "#7A7068",  # dark grey
    "t": "#DCD3C8",  # light grey
    "n": "#8A5A36",  # brown
    "N": "#C08A5A",  # light brown
    "f": "#FBEBC8",  # parchment
    "F": "#E9CF9C",  # parchment shade
    "h": "#F6CDA6",  # skin
    "H": "#C98E66",  # skin shade
    "q": "#2A1A10C8",  # smoked glass (bars, toast)
    "Q": "#5A3A26E0",  # smoked glass rim
}

# ---------------------------------------------------------------- icons
# Drawn inside 16 x 16; '.' is clear. The outline ring is added afterwards
# around every shape, so the art here is the fill only.
ICONS = {
    "coin_02": [
        "................",
        ".....yyyyyy.....",
        "...yyYYYYyyyy...",
        "..yYYyyyyyyyoy..",
        "..yYyyddddyyoy..",
        ".yYyyd.yy.dyyoy.",
        ".yYyydyyyyyyyoy.",
        ".yyyyyddddyyyoy.",
        ".yyyyyyyyydyyoy.",
        ".yyyydyyyydyyoy.",
        ".yyyyyddddyyooy.",
        "..yyyyyyyyyyoy..",
        "..yyyyyyyyyooy..",
        "...yyoooooooy...",
        ".....yyyyyy.....",
        "................",
    ],
    "diamond_11": [
        "................",
        "................",
        "....cccccccc....",
        "...cwcbbbccbc...",
        "..cwcbbbbccbbc..",
        ".cccccccccccccc.",
        ".bcbbbbbbbbbcBb.",
        "..bcbbbbbbbcBb..",
        "...bcbbbbbbBb...",
        "....bcbbbbBb....",
        ".....bcbbBb.....",
        "......bcBb......",
        ".......bb.......",
        "................",
        "................",
        "................",
    ],
    "icon_shop": [
        "................",
        "..rrwwrrwwrrww..",
        ".rrwwrrwwrrwwrr.",
        ".RRwwRRwwRRwwRR.",
        "..RRRRRRRRRRRR..",
        "..NNNNNNNNNNNN..",
        "..NffffNNNNNNN..",
        "..NffffNnnnnNN..",
        "..NffffNnyynNN..",
        "..NffffNnnnnNN..",
        "..NNNNNNnnnnNN..",
        "..NNNNNNnnnnNN..",
        "..nnnnnnnnnnnn..",
        "................",
        "................",
        "................",
    ],
    "icon_mission": [
        "................",
        ".....nnnnnn.....",
        "..ffffnwwnffff..",
        "..fFFFFFFFFFFf..",
        "..ff........ff..",
        "..ffG.SSSSS.ff..",
        "..fGG.......ff..",
        "..ffG.SSSSS.ff..",
        "..ff........ff..",
        "..ffr.SSSSS.ff..",
        "..ff........ff..",
        "..ffr.SSSSS.ff..",
        "..ff........ff..",
        "..ffffffffffff..",
        "..FFFFFFFFFFFF..",
        "................",
    ],
    "icon_collect": [
        "................",
        "......yyyy......",
        ".....yYYyyo.....",
        ".....yyyyyo.....",
        "......oooo......",
        "................",
        "..nnnnnnnnnnnn..",
        ".nNNNNNNNNNNNNn.",
        ".nNyNyNNyNyNNNn.",
        ".nnnnnnnnnnnnnn.",
        ".nNNNNNkkNNNNNn.",
        ".nNNNNNyyNNNNNn.",
        ".nNNNNNNNNNNNNn.",
        ".nNNNNNNNNNNNNn.",
        ".nnnnnnnnnnnnnn.",
        "................",
    ],
    "icon_upgrade": [
        "................",
        ".......l........",
        "......lgg.......",
        ".....lgggg......",
        "....lggggGg.....",
        "...lggggggGg....",
        "..lgggggggGGg...",
        "..ggggggggGGg...",
        ".....lgggG......",
        ".....lgggG......",
        ".....lgggG......",
        ".....lgggG......",
        ".....lgggG......",
        ".....GGGGG......",
        "................",
        "................",
    ],
    "icon_achievement": [
        "................",
        "..yyyyyyyyyyyy..",
        "yyyYYYYyyyyyoyyy",
        "y.yYyyyyyyyyoy.y",
        "y.yYyyyyyyyyoy.y",
        ".yyYyyyyyyyyoyy.",
        "...yyyyyyyyyoy..",
        "....yyyyyyyoy...",
        ".....yyyyyoy....",
        "......yyyoy.....",
        ".......yo.......",
        ".......yo.......",
        ".....nnnnnn.....",
        "....nNNNNNNn....",
        "....nnnnnnnn....",
        "................",
    ],
    "icon_next": [
        "................",
        "................",
        "......ll........",
        "......lgg.......",
        "......lggg......",
        "lllllllgggg.....",
        "lgggggggggGg....",
        "lggggggggggGg...",
        "lggggggggggGg...",
        "GGGGGGGgggGg....",
        "......lgGG......",
        "......lGG.......",
        "......GG........",
        "................",
        "................",
        "................",
    ],
    "icon_portal": [
        "................",
        ".....pppppp.....",
        "...ppPPPPPPpp...",
        "..pPPppppppPPp..",
        "..pPpbbbbbbpPp..",
        ".pPpbcccccbbpPp.",
        ".pPpbcwwwcbbpPp.",
        ".pPpbcwwwcbbpPp.",
        ".pPpbccccbbbpPp.",
        ".pPpbbbbbbbbpPp.",
        "..pPpbbbbbbpPp..",
        "..pPPppppppPPp..",
        "...ppPPPPPPpp...",
        ".....pppppp.....",
        "................",
        "................",
    ],
    "icon_spin": [
        "................",
        ".....kkkkkk.....",
        "...kryyyyyrrk...",
        "..kryyyyyrrrrk..",
        "..kryyyyyrrrrk..",
        ".kbbbyyyyrrrggk.",
        ".kbbbbyyrrgggggk",
        ".kbbbbbwwggggggk",
        ".kbbbbbwwggggggk",
        ".kbbbbppyygggggk",
        ".kbbbpppyyyggk..",
        "..kpppppyyyyyk..",
        "..kppppppyyyyk..",
        "...kpppppyyyk...",
        ".....kkkkkk.....",
        "................",
    ],
    "icon_newfloor": [
        "................",
        ".......ww.......",
        "......wyyw......",
        ".....wyyyyw.....",
        "......wyyw......",
        "..nnnnnnnnnnnn..",
        "..nNNNNNNNNNNn..",
        "..nNbbNNNNbbNn..",
        "..nNbbNNNNbbNn..",
        "..nNNNNNNNNNNn..",
        "..nnnnnnnnnnnn..",
        "..nNNNNNNNNNNn..",
        "..nNbbNnnNbbNn..",
        "..nNbbNnnNbbNn..",
        "..nnnnnnnnnnnn..",
        "................",
    ],
    "icon_multiplier": [
        "................",
        "......yy........",
        ".....yyo........",
        "....yyyo........",
        "...yyyo.........",
        "..yyyyyyyy......",
        ".YYYYYYyyo......",
        "......yyo.......",
        ".....yyo..ww..ww",
        "....yyo....wwww.",
        "...yyo......ww..",
        "..yyo......wwww.",
        "..yo......ww..ww",
        "..o.............",
        "................",
        "................",
    ],
    "icon_autocollect": [
        "................",
        ".....gggggg.....",
        "...ggllllllgg...",
        "..glll....lllg..",
        "..gll......llg..",
        ".gll..yyyy..llg.",
        ".gl..yYYyyo..lg.",
        ".gl..yYyyyo..lg.",
        ".gl..yyyyyo..lg.",
        ".gl..yyyyoo..lg.",
        ".gll..oooo..lgg.",
        "..gll......gggg.",
        "..glll....lgggg.",
        "...ggllllll.ggg.",
        ".....gggggg.....",
        "................",
    ],
    "icon_boost": [
        "................",
        "........YYY.....",
        ".......Yyyo.....",
        "......Yyyo......",
        ".....Yyyo.......",
        "....Yyyo........",
        "...Yyyyyyyyo....",
        "..YYYYYyyyo.....",
        "......Yyyo......",
        ".....Yyyo.......",
        "....Yyyo........",
        "...Yyo..........",
        "..Yo............",
        "................",
        "................",
        "................",
    ],
    "hand": [
        "................",
        "....hh..........",
        "...hwhH.........",
        "...hhhH.........",
        "...hhhH.........",
        "...hhhHhhH......",
        "...hhhhhhhhhH...",
        "...hhhhhhhhhhH..",
        ".hhhhhhhhhhhhH..",
        ".hhhhhhhhhhhhH..",
        "..hhhhhhhhhhhH..",
        "..hhhhhhhhhhH...",
        "...hhhhhhhhhH...",
        "....hhhhhhhH....",
        "....HHHHHHHH....",
        "................",
    ],
    "icon_plus": [
        "................",
        "................",
        "................",
        "......wwww......",
        "......wwww......",
        "......wwww......",
        "...wwwwwwwwww...",
        "...wwwwwwwwww...",
        "...wwwwwwwwww...",
        "...tttwwwwttt...",
        "......wwww......",
        "......wwww......",
        "......tttt......",
        "................",
        "................",
        "................",
    ],
    "icon_close": [
        "................",
        "................",
        "................",
        "...www....www...",
        "...wwww..wwww...",
        "....wwwwwwww....",
        ".....wwwwww.....",
        "......wwww......",
        ".....wwwwww.....",
        "....wwwwwwww....",
        "...wwww..wwww...",
        "...ttt....ttt...",
        "................",
        "................",
        "................",
        "................",
    ],
    "icon_setting": [
        "................",
        ".......tt.......",
        "...tt.tttt.tt...",
        "...tttttttttS...",
        "....ttSSSStS....",
        "..tttS....StSS..",
        ".tttS......StSS.",
        "..ttS......StS..",
        "..ttS......StS..",
        ".tttS......StSS.",
        "..ttSS....StSS..",
        "....tSttttSS....",
        "...tSSSSSSSSS...",
        "...SS.SSSS.SS...",
        ".......SS.......",
        "................",
    ],
    "sponsor_can": [
        "................",
        ".....tttttt.....",
        "....ssssssss....",
        "....rhrrrrrR....",
        "....rhrwwrrR....",
        "....rhwwwwrR....",
        "....rhtwwsrR....",
        "....rhttssrR....",
        "....rhrtsrrR....",
        "....rhrrrrrR....",
        "....ryyyyyyR....",
        "....rhrrrrrR....",
        "....rhrrrrrR....",
        "....ssssssss....",
        ".....tttttt.....",
        "................",
    ],
}

NOTES = {
    "coin_02": "The coin the currency bar shows and the flying icons carry: gold, rim lit top left.",
    "diamond_11": "The diamond of the currency bar and its flying icons: a cut blue gem.",
    "icon_shop": "Shop: a stall under a striped awning.",
    "icon_mission": "Missions: a clipboard with ticked and open lines.",
    "icon_collect": "Collect: a coin dropping into an open chest.",
    "icon_upgrade": "Upgrades: a green up arrow.",
    "icon_achievement": "Achievements: a gold cup on a stand.",
    "icon_next": "Next factory: a green arrow to the right (drawn turned for the previous one).",
    "icon_prev": "Previous factory: the next arrow, mirrored.",
    "icon_portal": "Portal: a purple ring round a glowing core.",
    "icon_spin": "Spin: a four-colour prize wheel.",
    "icon_newfloor": "New floor: a two-storey block with a gold arrow above.",
    "icon_multiplier": "Boost multiplier: a lightning bolt and a small cross.",
    "icon_autocollect": "Auto-collect timer: a coin inside a green turning ring.",
    "icon_boost": "Speed boost timer: a lightning bolt.",
    "hand": "The first-tap hint: a pointing hand, finger up and to the left.",
    "icon_plus": "Plus, for the currency bar's add buttons (white: sits on a green button).",
    "icon_close": "Close cross (white: sits on a button).",
    "icon_setting": "Settings: a steel cog, lit top left, with a clear hub.",
    "sponsor_can": "The sponsor card's own sponsor: a can of Cube Cola, a white cube on red, a gold band.",
}


def mirror(rows):
    return [r[::-1] for r in rows]


ICONS["icon_prev"] = mirror(ICONS["icon_next"])


def outlined(rows):
    """Adds the dark outline ring around every shape (8-neighbour), keeping
    pixels that are already outline-coloured."""
    h, w = len(rows), len(rows[0])
    grid = [list(r) for r in rows]
    out = [row[:] for row in grid]
    for y in range(h):
        for x in range(w):
            if grid[y][x] != ".":
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    ny, nx = y + dy, x + dx
                    if 0 <= ny < h and 0 <= nx < w and grid[ny][nx] not in ".":
                        out[y][x] = "k"
    return ["".join(r) for r in out]


def shadowed(rows):
    """A soft drop shadow one pixel below the outline, so icons lift off the
    buttons they sit on."""
    h, w = len(rows), len(rows[0])
    out = [list(r) for r in rows]
    for y in range(h - 1, 0, -1):
        for x in range(w):
            if rows[y][x] == "." and rows[y - 1][x] != ".":
                out[y][x] = "z"
    return ["".join(r) for r in out]


# ---------------------------------------------------------------- chrome
def rounded(w, h, radius, fill, rim="k", light=None, lip=None, lip_rows=1):
    """A rounded rectangle: rim ring, a light row under the top rim, a darker
    lip over the bottom rim."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            # Distance into the corner squares decides what is cut away.
            cx = radius - x if x < radius else (x - (w - 1 - radius) if x > w - 1 - radius else 0)
            cy = radius - y if y < radius else (y - (h - 1 - radius) if y > h - 1 - radius else 0)
            d2 = cx * cx + cy * cy
            if d2 > radius * radius + 1:
                row.append(".")
                continue
            edge = x == 0 or y == 0 or x == w - 1 or y == h - 1 or d2 > (radius - 1) ** 2 + 1 and (cx > 0 and cy > 0)
            if edge:
                row.append(rim)
            elif light and y in (1, 2) and y < h // 2:
                row.append(light)
            elif lip and y >= h - 1 - lip_rows:
                row.append(lip)
            else:
                row.append(fill)
        rows.append("".join(row))
    return rows


def disc(size, fill, rim="k", light=None):
    r = (size - 1) / 2
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            d = ((x - r) ** 2 + (y - r) ** 2) ** 0.5
            if d > r + 0.3:
                row += "."
            elif d > r - 0.9:
                row += rim
            elif light and y < r and d > r - 2.2 and x < r:
                row += light
            else:
                row += fill
        rows.append(row)
    return rows


CHROME = {
    # name: (rows, border [left, bottom, right, top], note)
    "panel": (rounded(16, 16, 4, "f", light="w", lip="F", lip_rows=2), [5, 5, 5, 5],
              "Window and bar panel: parchment with a brown rim, sliced."),
    "btn_green": (rounded(16, 16, 4, "g", light="l", lip="G", lip_rows=3), [5, 5, 5, 5],
                  "Green button: lit top, dark lip, sliced."),
    "btn_grey": (rounded(16, 16, 4, "s", light="t", lip="S", lip_rows=3), [5, 5, 5, 5],
                 "Grey button, for secondary actions, sliced."),
    "btn_orange": (rounded(16, 16, 4, "o", light="Y", lip="d", lip_rows=3), [5, 5, 5, 5],
                   "Orange button for the main action (collect), sliced."),
    "bar_bg": (rounded(16, 10, 4, "q", rim="Q"), [5, 4, 5, 4],
               "Bar background: a smoked-glass pill, sliced."),
    "bar_fill": (rounded(16, 10, 4, "y", rim="d", light="Y", lip="o"), [5, 4, 5, 4],
                 "Bar fill: gold, sliced."),
    "badge": (disc(11, "r", rim="w", light=None), [5, 5, 5, 5],
              "Badge disc: red with a white ring, sliced so two digits stretch it to a pill."),
    "toast": (rounded(16, 12, 4, "q", rim="Q"), [5, 5, 5, 5],
              "Message toast strip: smoked glass, sliced."),
    "bottom_bar": (rounded(16, 16, 4, "N", light="f", lip="n", lip_rows=3), [5, 5, 5, 5],
                   "The bottom bar's wooden shelf, sliced."),
}

EXTRA_PALETTE = {"z": "#3B241760"}  # the icons' drop shadow


def sprite_json(rows, note, border=None):
    used = sorted({ch for row in rows for ch in row if ch != "."})
    pal = {k: (PALETTE.get(k) or EXTRA_PALETTE[k]) for k in used}
    out = {"_note": note, "size": [len(rows[0]), len(rows)], "palette": pal, "rows": rows}
    if border:
        out["border"] = border
    return out


def check(name, rows):
    w = len(rows[0])
    assert all(len(r) == w for r in rows), f"{name}: ragged rows"


def icon_sprites(icons):
    """A window group's 16 x 16 icons ({name: (rows, note)}), outlined and shadowed as the main screen's."""
    out = {}
    for name, (rows, note) in icons.items():
        check(name, rows)
        out[name] = sprite_json(shadowed(outlined(rows)), note + " 16 x 16.")
    return out


def sprites():
    out = {}
    for name, rows in ICONS.items():
        check(name, rows)
        out[name] = sprite_json(shadowed(outlined(rows)) if name not in ("icon_spin",) else shadowed(rows),
                                NOTES[name] + " 16 x 16.")
    for name, (rows, border, note) in CHROME.items():
        check(name, rows)
        out[name] = sprite_json(rows, note, border)
    out.update(economy_sprites())
    return out


# ---------------------------------------------------------------- templates
UI = "UI"


def rect(size=(100, 100), pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def image(sprite=None, color=None, sliced=False, raycast=True, scale=4):
    c = {"type": "Image"}
    if sprite:
        c["atlas"], c["sprite"] = UI, sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
        c["borderScale"] = scale
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, align="MiddleCenter", color="#FFF6E0", best_fit=False):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "wrap": False}
    if best_fit:
        c["bestFit"] = True
        c["bestFitMinSize"] = max(10, size // 2)
    return c


def node(name, comps, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def icon(name, sprite, size=64, pos=(0, 0)):
    return node(name, [rect((size, size), pos), image(sprite, raycast=False)])


def label(name, value, size, box, pos=(0, 0), align="MiddleCenter", color="#FFF6E0", **anchors):
    return node(name, [rect(box, pos, **anchors), text(value, size, align, color, best_fit=True)])


def window_info(window_type, open_anim="None", close_anim="None", anim_time=0.3, close_on_empty=False,
                mask=False, group=0):
    return {"type": "WindowInfo", "windowType": window_type, "openAnimType": open_anim,
            "closeAnimType": close_anim, "animTime": anim_time, "closeOnEmpty": close_on_empty, "mask": mask,
            "group": group}


def icon_button(name, sprite, chrome="btn_green", size=(112, 112), pos=(0, 0), caption=None, extra=(), active=True,
                **anchors):
    kids = [icon("Icon", sprite, 64, (0, 8 if caption else 0))]
    if caption:
        kids.append(label("Label", caption, 20, (size[0] - 8, 26), (0, -size[1] / 2 + 22)))
    kids.extend(extra)
    return node(name, [rect(size, pos, **anchors), image(chrome, sliced=True), {"type": "Button"}], kids,
                active=active)


def badge(active=False):
    # Top right of its button; shown by the window when something is ready.
    return node("tip", [rect((44, 44), (-12, -8), amin=(1, 1), amax=(1, 1), pivot=(0.5, 0.5)),
                        image("badge", sliced=True, raycast=False)],
                [label("Text", "0", 24, (40, 36))], active=active)


def main_window():
    top = node("Top", [rect((0, 220), (0, -112), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1))], [
        icon_button("btnSpin", "icon_spin", "btn_orange", (104, 104), (-66, -62), caption="Spin",
                    amin=(1, 1), amax=(1, 1)),
        icon_button("btnMultiple", "icon_multiplier", "btn_grey", (104, 104), (-66, -176),
                    amin=(1, 1), amax=(1, 1),
                    extra=[label("txtMultiple", "", 26, (100, 30), (0, -38), color="#FFE58A")]),
        icon_button("btnNewFloor", "icon_newfloor", "btn_green", (220, 84), (0, -56), active=False,
                    amin=(0.5, 1), amax=(0.5, 1),
                    extra=[label("Label", "New floor", 24, (130, 40), (40, 0), align="MiddleLeft")]),
        node("LeftPanel", [rect((220, 200), (16, -16), amin=(0, 1), amax=(0, 1), pivot=(0, 1))], [
            node("TimeProgress", [rect((200, 0), (0, 0), amin=(0, 1), amax=(0, 1), pivot=(0, 1)),
                                  {"type": "GridLayout", "cellSize": [200, 56], "spacing": [0, 8],
                                   "constraint": "FixedColumnCount", "constraintCount": 1}],
                 [timer_row("AutoCollect", "icon_autocollect"), timer_row("Boost", "icon_boost")]),
            # The CEO panel under the two timer rows: its button to the CEO window, then one portrait
            # button per hired CEO (copies of "ui/Prefab/CEOBtn"), one a row.
            node("CEO", [rect((96, 96), (0, -136), amin=(0, 1), amax=(0, 1), pivot=(0, 1)),
                         {"type": "GridLayout", "cellSize": [96, 96], "spacing": [0, 8],
                          "constraint": "FixedColumnCount", "constraintCount": 1}],
                 [icon_button("btnCEO", "icon_ceo", "btn_orange", (96, 96))]),
            # The tip column beside the CEO panel, under the two timers; "tip" is the bubble every tip
            # button is copied from.
            node("Tip", [rect((96, 0), (108, -136), amin=(0, 1), amax=(0, 1), pivot=(0, 1)),
                         {"type": "GridLayout", "cellSize": [96, 96], "spacing": [0, 12],
                          "constraint": "FixedColumnCount", "constraintCount": 1}], [
                node("tip", [rect((96, 96))], [
                    node("BtnInformation", [rect(**STRETCH), image("tip_bubble"), {"type": "Button"}],
                         [icon("Image", "tip!03", 64)]),
                ]),
            ]),
        ]),
    ])
    slot = 150
    bottom = node("Bottom", [rect((0, 176), (0, 0), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)),
                             image("bottom_bar", sliced=True)], [
        icon_button("btnShop", "icon_shop", "btn_green", (120, 132), (-2 * slot, 2), caption="Shop"),
        icon_button("btnMisson", "icon_mission", "btn_green", (120, 132), (-slot, 2), caption="Missions",
                    extra=[badge()]),
        node("btnCollect", [rect((156, 148), (0, 8)), image("btn_orange", sliced=True), {"type": "Button"}], [
            icon("Icon", "icon_collect", 72, (0, 28)),
            label("txtGold", "0", 34, (144, 44), (0, -36)),
            node("FX_box_ui", [rect((10, 10), (0, 30)),
                               {"type": "ParticleEffect", "burst": 14, "speed": 260, "spread": 70,
                                "lifetime": 0.5, "gravity": [0, -900, 0], "startColor": "#FFE58A",
                                "endColor": "#F7C94800", "startSize": 10, "endSize": 4}]),
        ], active=False),
        icon_button("btnUpgrade", "icon_upgrade", "btn_green", (120, 132), (slot, 2), caption="Upgrades"),
        icon_button("btnAchievement", "icon_achievement", "btn_green", (120, 132), (2 * slot, 2),
                    caption="Awards", extra=[badge()]),
        node("changeFactoryBtn", [rect((0, 120), (0, 196), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0))], [
            icon_button("btnPre", "icon_prev", "btn_grey", (96, 96), (62, 60), active=False,
                        amin=(0, 0), amax=(0, 0)),
            icon_button("btnNext", "icon_next", "btn_grey", (96, 96), (-62, 60), active=False,
                        amin=(1, 0), amax=(1, 0)),
            icon_button("btnNextPortal", "icon_portal", "btn_grey", (96, 96), (-62, 170), active=False,
                        amin=(1, 0), amax=(1, 0)),
        ]),
    ])
    return node(None, [rect(**STRETCH), window_info("Normal")], [
        node("Root", [rect(**STRETCH)], [
            top,
            bottom,
            # The gear to the settings, always there: under the right-hand column of the top panel (spin, boost
            # multiplier), where nothing else of the main screen or the currency bar comes.
            icon_button("btnSetting", "icon_setting", "btn_grey", (80, 80), (-50, -52), amin=(1, 1), amax=(1, 1)),
            node("FlyReward", [rect(**STRETCH)]),
            node("Click", [rect((80, 80), (0, 0), pivot=(0.2, 0.9)), image("hand", raycast=False)], active=False),
        ]),
    ], ) | {"_note": "The main screen over the factory: top buttons, timer column, bottom bar, first-tap hint."}


def timer_row(name, sprite):
    return node(name, [rect((200, 56)), image("bar_bg", sliced=True, raycast=False)], [
        icon("Icon", sprite, 48, (-70, 0)),
        label("Text", "00:00", 30, (130, 44), (24, 0), align="MiddleLeft"),
    ], active=False)


def currency(name, sprite, x, width):
    return node(name, [rect((width, 64), (x, 0)), image("bar_bg", sliced=True, raycast=False)], [
        icon("imgIcon", sprite, 72, (-width / 2 + 18, 0)),
        label("Text", "0", 34, (width - 120, 52), (0, 0)),
        node("BtnAdd", [rect((56, 56), (width / 2 - 28, 0)), image("btn_green", sliced=True, scale=3),
                        {"type": "Button"}], [icon("Icon", "icon_plus", 48)]),
    ])


def top_data_window():
    up = node("up", [rect((0, 104), (0, 0), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1))], [
        node("BG", [rect(**STRETCH)], [
            currency("Coin", "coin_02", -160, 300),
            currency("Diamond", "diamond_11", 150, 240),
        ]),
        node("btnClose", [rect((76, 76), (-50, 0), amin=(1, 0.5), amax=(1, 0.5)), image("btn_grey", sliced=True),
                          {"type": "Button"}], [icon("Icon", "icon_close", 56)], active=False),
    ])
    return node(None, [rect(**STRETCH), window_info("Tips")], [node("Root", [rect(**STRETCH)], [up])]) | {
        "_note": "The currency bar along the top edge: coins and diamonds with their add buttons, and a close "
                 "button other screens borrow."}


def msg_tip_window():
    return node(None, [rect(**STRETCH), window_info("Tips", "Scale", "None", 0.2)], [
        node("Root", [rect(**STRETCH)], [
            node("imgBG", [rect((560, 96), (0, 120)), image("toast", sliced=True, raycast=False),
                           {"type": "CanvasGroup"}],
                 [label("txtTitle", "", 34, (520, 72))]),
            # No image of its own: a clear one would read as hidden, and the
            # strip under it is what the player taps.
            node("btnClose", [rect((560, 96), (0, 120)), {"type": "Button"}]),
        ]),
    ]) | {"_note": "The message toast: a smoked strip in the middle of the screen; a tap on it closes it early."}


def loading_window():
    return node(None, [rect(**STRETCH), window_info("System")], [node("Root", [rect(**STRETCH)])]) | {
        "_note": "Open while the game loads; shows nothing of its own."}


def window_mask():
    return node(None, [rect(**STRETCH), image(color="#1A0E0899")]) | {
        "_note": "The darkening behind a modal window; it takes the presses that miss the window."}


def window_close():
    return node(None, [rect(**STRETCH), image(color="#00000000")]) | {
        "_note": "A window's outside-tap catcher: clear, full-screen, first child of the window."}


def fx_fly():
    return node(None, [rect((64, 64))], [node("imgIcon", [rect((64, 64)), image("coin_02", raycast=False)])]) | {
        "_note": "One flying currency icon; the sprite is set as it flies."}


def sponsor_card_window():
    ink = "#3B2417"
    panel = node("Panel", [rect((580, 700)), image("panel", sliced=True, raycast=False)], [
        label("txtTitle", "A word from our sponsor", 34, (520, 52), (0, 290), color=ink),
        node("imgArt", [rect((224, 224), (0, 120)), image("sponsor_can", raycast=False)]),
        label("txtBrand", "Cube Cola", 52, (520, 64), (0, -40), color="#8E2B25"),
        label("txtSlogan", "Fizz for busy factories", 30, (520, 40), (0, -92), color="#7A7068"),
        label("txtKind", "", 28, (520, 40), (0, -170), color=ink),
        node("Count", [rect((340, 72), (0, -262)), image("bar_bg", sliced=True, raycast=False)],
             [label("txtCount", "", 32, (320, 56))]),
    ])
    # Root is a full-screen catcher: while the card is up, nothing under it
    # takes a press.
    return node(None, [rect(**STRETCH), window_info("System", "Alpha", "Alpha", 0.15)], [
        node("Root", [rect(**STRETCH), image(color="#1A0E08D8")], [panel]),
    ]) | {"_note": "The local sponsor card over everything while an ad plays: the sponsor, what the player "
                   "waits for and the seconds left."}



# ---------------------------------------------------------------- economy art
# The floor button, the lock overlay and the two economy windows: medals for
# the prestige stages, stars for the level steps, the padlock, the portal's
# factory points and their tick.
DIGITS = {
    "0": ["kkk", "k.k", "k.k", "k.k", "kkk"], "1": [".k.", "kk.", ".k.", ".k.", "kkk"],
    "2": ["kkk", "..k", "kkk", "k..", "kkk"], "3": ["kkk", "..k", ".kk", "..k", "kkk"],
    "4": ["k.k", "k.k", "kkk", "..k", "..k"], "5": ["kkk", "k..", "kkk", "..k", "kkk"],
    "6": ["kkk", "k..", "kkk", "k.k", "kkk"], "7": ["kkk", "..k", ".k.", ".k.", ".k."],
    "8": ["kkk", "k.k", "kkk", "k.k", "kkk"], "9": ["kkk", "k.k", "kkk", "..k", "kkk"],
}

# Medal metal by stage: bronze, silver, gold, then a purple crown medal.
MEDAL_TIERS = [("o", "d", "Y"), ("t", "S", "w"), ("y", "d", "Y"), ("p", "P", "c")]


def medal(stage):
    fill, rim, light = MEDAL_TIERS[min(3, (stage - 1) // 3)]
    grid = [["."] * 16 for _ in range(16)]
    # The ribbon: two red tails meeting behind the disc.
    for y in range(0, 5):
        for x in (4 + y // 2, 5 + y // 2, 11 - y // 2, 10 - y // 2):
            grid[y][x] = "r" if x < 8 else "R"
    for y, row in enumerate(disc(12, fill, rim=rim, light=light)):
        for x, ch in enumerate(row):
            if ch != ".":
                grid[4 + y][2 + x] = ch
    number = str(stage)
    width = 4 * len(number) - 1
    x0, y0 = 8 - (width + 1) // 2, 8
    for i, digit in enumerate(number):
        for dy, line in enumerate(DIGITS[digit]):
            for dx, ch in enumerate(line):
                if ch == "k":
                    grid[y0 + dy][x0 + 4 * i + dx] = "k"
    return ["".join(r) for r in grid]


def star(fill, light, lip):
    rows = [
        "................",
        ".......ll.......",
        ".......ll.......",
        "......lffo......",
        "......lffo......",
        ".lllllffffffooo.",
        "..lffffffffffo..",
        "...lffffffffo...",
        "....lffffffo....",
        "....lfffffffo...",
        "...lffffoffffo..",
        "...lfffo..offo..",
        "..lffo......oo..",
        "..loo...........",
        "................",
        "................",
    ]
    return [r.replace("f", fill).replace("l", light).replace("o", lip) for r in rows]


ECONOMY_ICONS = {
    "star_on": (star("y", "Y", "o"), "A lit level star: gold, lit top left."),
    "star_off": (star("S", "s", "k"), "An unlit level star: a dark slot for the star to come."),
    "lock": ([
        "................",
        "................",
        ".....SSSSSS.....",
        "....SttttttS....",
        "....St....tS....",
        "....St....tS....",
        "....St....tS....",
        "..yyyyyyyyyyyy..",
        "..yYYYYYYYYYoy..",
        "..yYyyykkyyyoy..",
        "..yYyyykkyyyoy..",
        "..yYyyyykyyyoy..",
        "..yYyyyykyyyoy..",
        "..yoooooooooooy.",
        "..yyyyyyyyyyyy..",
        "................",
    ], "The lock overlay's padlock: a gold body on a steel shackle."),
    "icon_prestige": ([
        "................",
        ".......ww.......",
        "......wYYw......",
        ".....wYyyyw.....",
        "....wYyyyyyw....",
        "...wYyyyyyyyw...",
        "..wwwwYyyywwww..",
        "......Yyyy......",
        ".......ww.......",
        "......wYYw......",
        ".....wYyyyw.....",
        "....wYyyyyyw....",
        "...wwwYyyywww...",
        "......Yyyy......",
        "......YYYY......",
        "................",
    ], "Prestige: two gold chevrons pointing up."),
    "world_point": ([
        "................",
        "................",
        ".....QQQQQQ.....",
        "....QqqqqqqQ....",
        "...QqqqqqqqqQ...",
        "..QqqqqqqqqqqQ..",
        "..QqqqqqqqqqqQ..",
        "..QqqqqqqqqqqQ..",
        "..QqqqqqqqqqqQ..",
        "..QqqqqqqqqqqQ..",
        "..QqqqqqqqqqqQ..",
        "...QqqqqqqqqQ...",
        "....QqqqqqqQ....",
        ".....QQQQQQ.....",
        "................",
        "................",
    ], "A factory point of the new-world window: an empty smoked-glass slot."),
    "tick": ([
        "................",
        "................",
        "............ll..",
        "...........lgG..",
        "..........lgG...",
        ".........lgG....",
        "..ll....lgG.....",
        "..lgl..lgG......",
        "...lgllgG.......",
        "....lggG........",
        ".....lG.........",
        "......G.........",
        "................",
        "................",
        "................",
        "................",
    ], "The tick of a complete factory: a green check."),
    "icon_video": ([
        "................",
        "................",
        "................",
        "..wwwwwwwww.....",
        "..wtttttttw.ww..",
        "..wtttttttwwtw..",
        "..wtttttttttttw.",
        "..wtttttttttttw.",
        "..wtttttttwwtw..",
        "..wtttttttw.ww..",
        "..wwwwwwwww.....",
        "................",
        "................",
        "................",
        "................",
        "................",
    ], "A video camera: the button plays a rewarded video (white: sits on a button)."),
}

ECONOMY_CHROME = {
    # Near-white so the game's tint gives the button its colour (green when
    # the price is there, grey when not).
    "btn_tint": (rounded(16, 16, 4, "w", rim="S", light="w", lip="t", lip_rows=3), [5, 5, 5, 5],
                 "A button face for tinting: white with a grey rim and lip, sliced."),
    "btn_prestige": (rounded(16, 16, 4, "p", light="c", lip="P", lip_rows=3), [5, 5, 5, 5],
                     "The prestige button: purple, lit top, dark lip, sliced."),
    "step_fill": (rounded(16, 10, 4, "g", rim="G", light="l", lip="G"), [5, 4, 5, 4],
                  "The level-step bar's fill: green, sliced."),
}


def economy_sprites():
    out = {}
    for stage in range(1, 11):
        rows = medal(stage)
        check(f"ranking{stage}", rows)
        out[f"ranking{stage}"] = sprite_json(shadowed(rows), f"Prestige stage {stage} medal on a red ribbon. 16 x 16.")
    for name, (rows, note) in ECONOMY_ICONS.items():
        check(name, rows)
        out[name] = sprite_json(shadowed(outlined(rows)), note + " 16 x 16.")
    for name, (rows, border, note) in ECONOMY_CHROME.items():
        check(name, rows)
        out[name] = sprite_json(rows, note, border)
    return out


def close_button(pos):
    return node("btnClose", [rect((80, 80), pos, amin=(1, 1), amax=(1, 1)), image("btn_grey", sliced=True),
                             {"type": "Button"}], [icon("Icon", "icon_close", 56)])


def reset_floor_window():
    ink = "#3B2417"
    inner = node("BG", [rect((500, 300), (0, 10)), image("bar_bg", sliced=True, raycast=False)], [
        node("imgIcon", [rect((128, 128), (0, 70)), image("ranking1", raycast=False)]),
        label("txtNextStage", "Stage 1", 40, (460, 50), (0, -30), color="#FFE58A"),
        label("txtProfit", "Profit + 100%", 36, (460, 50), (0, -90), color="#A8E07A"),
    ])
    bg = node("BG", [rect((600, 620)), image("panel", sliced=True)], [
        label("txtTitle", "Prestige", 46, (500, 60), (0, 250), color=ink),
        label("txtCurStage", "Stage 0 - MAX", 34, (500, 44), (0, 196), color="#7A7068"),
        inner,
        label("txtHint", "Back to level 1, earning more for good", 26, (520, 36), (0, -168), color=ink),
        node("Buttons", [rect((520, 110), (0, -236))], [
            node("btnAD", [rect((300, 100)), image("btn_prestige", sliced=True), {"type": "Button"}], [
                icon("Icon", "icon_video", 56, (-96, 0)),
                label("Text", "Prestige", 36, (190, 56), (28, 0)),
            ]),
        ]),
        close_button((-24, -24)),
    ])
    return node(None, [rect(**STRETCH), window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
                [node("Root", [rect(**STRETCH)], [bg])]) | {
        "_note": "The prestige window of a floor: the stage now, the stage after, the profit it adds, and the "
                 "button that plays a video and prestiges."}


def new_world_window():
    ink = "#3B2417"
    point = node("point", [rect((560, 90), (0, -76)),
                           {"type": "GridLayout", "cellSize": [80, 80], "spacing": [16, 0],
                            "childAlignment": "MiddleCenter", "constraint": "FixedRowCount", "constraintCount": 1}], [
        node("pointBg", [rect((80, 80)), image("world_point", raycast=False)],
             [node("yes", [rect((64, 64)), image("tick", raycast=False)], active=False)]),
    ])
    top = node("TopBG", [rect((620, 520), (0, 300)), image("panel", sliced=True)], [
        icon("imgPortal", "icon_portal", 96, (0, 190)),
        label("Text", "", 34, (560, 150), (0, 66), color=ink),
        point,
        node("btnEnter", [rect((300, 100), (0, -190)), image("btn_green", sliced=True), {"type": "Button"}], [
            label("Text", "ENTER", 40, (260, 60)),
            # The grey cover over the button until every factory is complete.
            node("unactive", [rect(**STRETCH), image("btn_grey", sliced=True)],
                 [icon("Icon", "lock", 64)]),
        ]),
    ])
    return node(None, [rect(**STRETCH), window_info("Normal", "Scale", "None", 0.2)],
                [node("Root", [rect(**STRETCH)], [top])]) | {
        "_note": "Shown with the portal: one point per factory of the world, ticked when complete, the world "
                 "the portal leads to, and the enter button, greyed until all are ticked."}


def templates():
    return {
        "ui/Win_MainWindow": main_window(),
        "ui/Win_TopDataWindow": top_data_window(),
        "ui/Win_MsgTipWindow": msg_tip_window(),
        "ui/Win_LoadingWindow": loading_window(),
        "ui/Win_SponsorCardWindow": sponsor_card_window(),
        "ui/Win_ResetFloorWindow": reset_floor_window(),
        "ui/Win_NewWorldWindow": new_world_window(),
        "ui/Prefab/WindowMask": window_mask(),
        "ui/Prefab/WindowClose": window_close(),
        "Prefab/Particle/FxFly": fx_fly(),
    }


def clean(n):
    """Root nodes carry no name (the resource gives it); notes go first."""
    if n.get("name") is None:
        n.pop("name", None)
    if "_note" in n:
        n = {"_note": n.pop("_note"), **n}
    if "children" in n:
        n["children"] = [clean(c) for c in n["children"]]
    return n


def feature_windows():
    """The feature windows' looks, one file each in scripts/ui_windows/: each defines sprites(ui) and
    templates(ui), given this script's helpers as `ui`, so every window keeps the one style."""
    helpers = types.SimpleNamespace(**globals())
    found_sprites, found_templates = {}, {}
    for path in sorted((pathlib.Path(__file__).resolve().parent / "ui_windows").glob("*.py")):
        module = runpy.run_path(str(path))
        for name, data in module["sprites"](helpers).items():
            assert name not in found_sprites, f"{path.name}: sprite {name} made twice"
            found_sprites[name] = data
        for name, data in module["templates"](helpers).items():
            assert name not in found_templates, f"{path.name}: template {name} made twice"
            found_templates[name] = data
    return found_sprites, found_templates


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "assets"
    atlas = root / "Atlas" / UI
    atlas.mkdir(parents=True, exist_ok=True)
    extra_sprites, extra_templates = feature_windows()
    all_sprites = sprites()
    assert not set(all_sprites) & set(extra_sprites), "a feature window redraws a main-screen sprite"
    all_sprites.update(extra_sprites)
    all_templates = templates()
    all_templates.update(extra_templates)
    for name, data in all_sprites.items():
        (atlas / f"{name}.sprite.json").write_text(json.dumps(data, indent=2) + "\n")
    for name, data in all_templates.items():
        path = root / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(clean(data), indent=2) + "\n")


if __name__ == "__main__":
    main()
