"""The shop and the prize wheel: their windows, the shop's offer row and the wheel's slot, and the art they
need (the wheel, its pointer, the hourglass of a time warp, the gift of a prize slot, the row plates)."""
import math

INK = "#3B2417"

# ---------------------------------------------------------------- icons (16 x 16, outlined by the main script's rule)
ICONS = {
    "shop_warp": ([
        "................",
        "...nnnnnnnnnn...",
        "....NNNNNNNN....",
        "....cwwwwwwc....",
        ".....cyyyyc.....",
        "......cyyc......",
        ".......yc.......",
        ".......cc.......",
        "......c..c......",
        ".....c.yy.c.....",
        "....c.yyyy.c....",
        "....cyyyyyyc....",
        "....NNNNNNNN....",
        "...nnnnnnnnnn...",
        "................",
        "................",
    ], "A time warp: an hourglass with gold sand running down, wooden ends."),
    "spin_gift": ([
        "................",
        "....rr....rr....",
        "...r..r..r..r...",
        "....rrryyrrr....",
        "..ppppppyypppp..",
        "..pccccyyYYccp..",
        "..ppppppyypppp..",
        "...pPPPPyyPPp...",
        "...pPPPPyyPPp...",
        "...pPPPPyyPPp...",
        "...pPPPPyyPPp...",
        "...pPPPPyyPPp...",
        "...pppppyypppp..",
        "................",
        "................",
        "................",
    ], "A prize slot of the wheel: a purple gift box with a gold ribbon."),
}


def pointer():
    """The wheel's pointer, pointing down at the slot on top: a red drop under a gold cap, 16 x 22."""
    rows = []
    for y in range(22):
        row = ""
        for x in range(16):
            cx = x - 7.5
            if y < 8:
                # The cap: a gold disc.
                d = math.hypot(cx, y - 4.5)
                row += "k" if 3.6 < d <= 4.6 else ("Y" if d <= 3.6 and y < 4 and cx < 0 else ("y" if d <= 3.6 else "."))
                continue
            half = 6.0 * (21 - y) / 13.0  # narrows to the tip
            if abs(cx) <= half - 1.0:
                row += "w" if cx < -half + 2.5 and y < 14 else ("R" if cx > half - 2.5 else "r")
            elif abs(cx) <= half + 0.2:
                row += "k"
            else:
                row += "."
        rows.append(row)
    return rows


def wheel(size=140, sectors=8):
    """The wheel: `sectors` wedges, red and parchment by turns, the first centred on top and the rest
    clockwise (as the slots are laid), inside a gold rim with bulbs; one pixel is four layout units."""
    r = (size - 1) / 2
    rows = []
    step = 360.0 / sectors
    for y in range(size):
        row = ""
        for x in range(size):
            dx, dy = x - r, r - y
            d = math.hypot(dx, dy)
            # Clockwise from straight up.
            a = math.degrees(math.atan2(dx, dy)) % 360.0
            if d > r + 0.3:
                row += "."
            elif d > r - 1.0:
                row += "k"
            elif d > r - 8.0:
                # The rim: gold, with a bulb every half wedge.
                bulb_a = round(a / (step / 2)) * (step / 2)
                bx = r + (r - 4.5) * math.sin(math.radians(bulb_a))
                by = r - (r - 4.5) * math.cos(math.radians(bulb_a))
                if math.hypot(x - bx, y - by) < 2.2:
                    row += "Y" if int(round(bulb_a / (step / 2))) % 2 == 0 else "w"
                elif d > r - 2.0 or d < r - 7.0:
                    row += "d"
                else:
                    row += "y"
            elif d > r - 9.0:
                row += "k"
            else:
                k = int(((a + step / 2) % 360.0) // step)
                edge = a - (k * step - step / 2)
                # The wedge's border lines: dark brown, one pixel wide along the radius.
                if min(edge % step, step - edge % step) * math.pi / 180.0 * d < 0.7 and d > 10:
                    row += "k"
                elif k % 2 == 0:
                    row += "R" if d > r - 12.0 else "r"
                else:
                    row += "F" if d > r - 12.0 else "f"
        rows.append(row)
    # The hub in the middle.
    for y in range(size):
        line = list(rows[y])
        for x in range(size):
            d = math.hypot(x - r, y - r)
            if d <= 9.5:
                line[x] = "k" if d > 8.5 else ("Y" if d < 4 and x < r and y < r else "y")
        rows[y] = "".join(line)
    return rows


def sprites(ui):
    out = ui.icon_sprites(ICONS)
    rows = pointer()
    ui.check("spin_pointer", rows)
    out["spin_pointer"] = ui.sprite_json(ui.shadowed(rows), "The prize wheel's pointer: a red drop under a gold "
                                                           "cap, pointing down at the slot on top. 16 x 22.")
    rows = wheel()
    ui.check("spin_wheel", rows)
    out["spin_wheel"] = ui.sprite_json(rows, "The prize wheel: eight wedges, red and parchment by turns, the "
                                             "first on top, inside a gold rim of bulbs. 140 x 140.")
    out["shop_row"] = ui.sprite_json(ui.rounded(16, 16, 4, "F", light="f", lip="N", lip_rows=2),
                                     "A shop offer's plate: shaded parchment, sliced.", [5, 5, 5, 5])
    out["shop_tab"] = ui.sprite_json(ui.rounded(16, 12, 4, "n", light="N", lip="k", lip_rows=1),
                                     "A group title's wooden tab, sliced.", [5, 5, 5, 5])
    return out


# ---------------------------------------------------------------- templates
ROW_W, ROW_H = 640, 150


def group_title(ui, name, caption, sprite):
    top = dict(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1))
    return ui.node(name, [ui.rect((ROW_W, 72), (0, 0), **top), ui.image("shop_tab", sliced=True, raycast=False)], [
        ui.icon("Icon", sprite, 56, (-ROW_W / 2 + 48, 0)),
        ui.label("Text", caption, 34, (ROW_W - 140, 56), (20, 0), align="MiddleLeft"),
    ])


def group(ui, name):
    # One column of offer rows; the window places the group under its title
    # and sizes it to its rows.
    top = dict(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1))
    return ui.node(name, [ui.rect((ROW_W, ROW_H), (0, 0), **top),
                           {"type": "GridLayout", "cellSize": [ROW_W, ROW_H], "spacing": [0, 12],
                            "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                            "constraintCount": 1}])


def shop_window(ui):
    scroll = ui.node("Scroll", [ui.rect((-24, -124), (0, -50), amin=(0, 0), amax=(1, 1)),
                                {"type": "ScrollView", "direction": "Vertical"}], [
        ui.node("Content", [ui.rect((0, 0), (0, 0), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1))], [
            group_title(ui, "TimeWarpTitle", "Time Warps", "shop_warp"),
            group(ui, "TimeWarp"),
            group_title(ui, "BoostTitle", "Boosts", "icon_boost"),
            group(ui, "Boost"),
        ]),
    ])
    # Under the currency bar (104 high), which lends the shop its close button.
    bg = ui.node("BG", [ui.rect((-32, -148), (0, -50), amin=(0, 0), amax=(1, 1)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "Shop", 48, (500, 64), (0, -46), color=INK, amin=(0.5, 1), amax=(0.5, 1)),
        scroll,
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH), ui.window_info("Normal", "Alpha", "None", 0.15)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The shop under the currency bar: time warps, then boosts, one plate per offer in a scrolling "
                 "column; the bar's close button closes it."}


def shop_item(ui):
    buy = ui.node("btnBuy", [ui.rect((180, 96), (-104, 0), amin=(1, 0.5), amax=(1, 0.5)),
                             ui.image("btn_green", sliced=True), {"type": "Button"}], [
        ui.icon("Icon", "diamond_11", 48, (-52, 0)),
        ui.label("txtPrice", "0", 34, (100, 56), (22, 0)),
    ])
    return ui.node(None, [ui.rect((ROW_W, ROW_H)), ui.image("shop_row", sliced=True, raycast=False)], [
        ui.node("imgIcon", [ui.rect((96, 96), (70, 0), amin=(0, 0.5), amax=(0, 0.5)), ui.image("shop_warp",
                                                                                               raycast=False)]),
        ui.label("txtTitle", "", 36, (300, 48), (140, 28), align="MiddleLeft", color=INK,
                 amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5)),
        ui.node("txtSubTitle", [ui.rect((300, 64), (140, -28), amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5)),
                                ui.text("", 24, "MiddleLeft", "#7A7068") | {"wrap": True}]),
        buy,
    ]) | {"_note": "One offer of the shop: its picture, what it gives, what it says, and the buy button with "
                   "its diamond price."}


WHEEL = 560


def spin_window(ui):
    wheel = ui.node("Wheel", [ui.rect((WHEEL, WHEEL), (0, 70)), ui.image("spin_wheel", raycast=False)], [
        ui.node("Slots", [ui.rect(**ui.STRETCH)]),
    ])
    spin = ui.node("btnSpin", [ui.rect((320, 104), (0, -330)), ui.image("btn_orange", sliced=True),
                               {"type": "Button"}], [
        ui.icon("Icon", "icon_video", 56, (-100, 0)),
        ui.label("Text", "Spin", 40, (200, 60), (30, 0)),
    ])
    bg = ui.node("BG", [ui.rect((680, 900), (0, -10)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "Lucky Wheel", 46, (500, 60), (0, 396), color=INK),
        wheel,
        ui.node("Pointer", [ui.rect((64, 88), (0, 70 + WHEEL / 2 - 10)), ui.image("spin_pointer", raycast=False)]),
        spin,
        ui.close_button((-24, -24)),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The prize wheel: eight slots around the wheel, the pointer over the top one, and the button that "
                 "plays a video and spins."}


def spin_slot(ui):
    # Stretched over the wheel and turned about its centre; the prize sits
    # out towards the rim, on top before the turn.
    return ui.node(None, [ui.rect(**ui.STRETCH)], [
        ui.node("imgIcon", [ui.rect((80, 80), (0, 198)), ui.image("spin_gift", raycast=False)]),
        ui.label("txtCount", "Gift", 30, (150, 40), (0, 122), color=INK),
    ]) | {"_note": "One slot of the prize wheel: its prize and how much; a prize slot keeps this gift."}


def templates(ui):
    return {
        "ui/Win_ShopWindow": shop_window(ui),
        "ui/Prefab/ShopItem": shop_item(ui),
        "ui/Win_SpinWindow": spin_window(ui),
        "ui/Prefab/SpinSlot": spin_slot(ui),
    }
