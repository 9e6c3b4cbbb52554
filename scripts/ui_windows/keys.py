"""The list of keys: a parchment panel with a column of rows, each a light key cap naming the key and, beside it,
what the key does. The rows are written by the game from its own table of keys."""

INK = "#3B2417"

ROWS = 15  # the game's list has this many lines; the panel is sized for them
ROW_HEIGHT = 52
ROW_GAP = 6
ROW_WIDTH = 630

KEYBOARD = [
    "................",
    "................",
    "................",
    "................",
    ".ssssssssssssss.",
    ".swwswwswwswwss.",
    ".ssssssssssssss.",
    ".sswwswwswwswws.",
    ".ssssssssssssss.",
    ".swwswwwwwwswws.",
    ".ssssssssssssss.",
    ".SSSSSSSSSSSSSS.",
    "................",
    "................",
    "................",
    "................",
]


def sprites(ui):
    cap = ui.rounded(16, 16, 4, "t", light="w", lip="s", lip_rows=3)
    ui.check("keycap", cap)
    ui.check("icon_keys", KEYBOARD)
    return {
        "keycap": ui.sprite_json(cap, "A key cap: light grey with a white top and a grey lip, sliced.", [5, 5, 5, 5]),
        "icon_keys": ui.sprite_json(ui.shadowed(ui.outlined(KEYBOARD)),
                                    "The list of keys: a grey keyboard with white keys and a space bar. 16 x 16."),
    }


def keys_item(ui):
    cap = ui.node("Key", [ui.rect((190, ROW_HEIGHT - 4), (-ROW_WIDTH / 2 + 95, 0)),
                          ui.image("keycap", sliced=True, raycast=False)], [
        ui.label("Text", "", 26, (164, ROW_HEIGHT - 14), color=INK),
    ])
    does = ui.label("txtDoes", "", 28, (ROW_WIDTH - 214, ROW_HEIGHT - 8), (107, 0), align="MiddleLeft", color=INK)
    return ui.node(None, [ui.rect((ROW_WIDTH, ROW_HEIGHT))], [cap, does]) | {
        "_note": "One line of the list of keys: the key on a key cap, what it does beside it."}


def keys_window(ui):
    height = ROWS * ROW_HEIGHT + (ROWS - 1) * ROW_GAP
    grid = {"type": "GridLayout", "cellSize": [ROW_WIDTH, ROW_HEIGHT], "spacing": [0, ROW_GAP],
            "childAlignment": "UpperCenter", "constraint": "FixedColumnCount", "constraintCount": 1}
    bg = ui.node("BG", [ui.rect((690, height + 210), (0, -10)), ui.image("panel", sliced=True)], [
        ui.icon("imgIcon", "icon_keys", 88, (-255, height / 2 + 40)),
        ui.label("txtTitle", "KEYS", 48, (360, 64), (0, height / 2 + 40), color=INK),
        ui.node("List", [ui.rect((ROW_WIDTH, height), (0, -30)), grid]),
        ui.close_button((-24, -24)),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH), ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True,
                                                               mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The list of keys (F1 or ?): a row per key and mouse control (rows from ui/Prefab/KeysItem)."}


def templates(ui):
    return {
        "ui/Win_KeysWindow": keys_window(ui),
        "ui/Prefab/KeysItem": keys_item(ui),
    }
