"""The settings window and the small yes-or-no question.

Drawn in the main screen's style: a parchment panel with a brown rim, one row per option with its name on the left
and its control on the right (a green button showing the value, or minus and plus around it), the four buttons to
the statistics, the keys and the save's export and import at the bottom.
"""

INK = "#3B2417"
MUTED = "#7A7068"

ICONS = {
    # The stepper's minus, beside the main screen's white plus.
    "icon_minus": ([
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "...wwwwwwwwww...",
        "...wwwwwwwwww...",
        "...wwwwwwwwww...",
        "...tttttttttt...",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    ], "Minus, for the settings' steppers (white: sits on a green button)."),
}


def sprites(ui):
    return ui.icon_sprites(ICONS)


# ---------------------------------------------------------------- templates
PANEL_W, PANEL_H = 660, 1080
ROW_W, ROW_H, ROW_STEP = 600, 72, 84
# The rows: (node name, what the player reads, kind).
ROWS = [
    ("Music", "Music", "switch"),
    ("Vibration", "Vibration", "switch"),
    ("Volume", "Effects volume", "stepper"),
    ("Notation", "Numbers", "wide"),
    ("Motion", "Reduced motion", "switch"),
    ("Scale", "Interface size", "stepper"),
    ("FullScreen", "Full screen", "switch"),
    ("ConfirmPrestige", "Confirm prestige", "switch"),
    ("Payback", "Payback advisor", "switch"),
]
ROWS_TOP = 430


def value_button(ui, width, x):
    return ui.node("btnValue", [ui.rect((width, 64), (x, 0)), ui.image("btn_green", sliced=True),
                                {"type": "Button"}], [ui.label("Text", "", 30, (width - 20, 48))])


def stepper(ui):
    def sign(name, sprite, x):
        return ui.node(name, [ui.rect((64, 64), (x, 0)), ui.image("btn_green", sliced=True, scale=3),
                              {"type": "Button"}], [ui.icon("Icon", sprite, 48)])
    return [
        sign("btnMinus", "icon_minus", 98),
        ui.label("txtValue", "", 32, (110, 48), (178, 0), color=INK),
        sign("btnPlus", "icon_plus", 258),
    ]


def row(ui, index, name, caption, kind):
    y = ROWS_TOP - ROW_STEP / 2 - ROW_STEP * index
    label_w = 200 if kind == "wide" else 300
    kids = [ui.label("Label", caption, 32, (label_w, 48), (-ROW_W / 2 + 12 + label_w / 2, 0), align="MiddleLeft",
                     color=INK)]
    if kind == "switch":
        kids.append(value_button(ui, 200, 190))
    elif kind == "wide":
        kids.append(value_button(ui, 370, 105))
    else:
        kids.extend(stepper(ui))
    return ui.node(name, [ui.rect((ROW_W, ROW_H), (0, y))], kids)


def bottom_button(ui, name, caption, x, y):
    return ui.node(name, [ui.rect((280, 76), (x, y)), ui.image("btn_green", sliced=True), {"type": "Button"}],
                   [ui.label("Text", caption, 32, (250, 52))])


def setting_window(ui):
    # As tall as the panel and on its centre, so the rows' places read from the panel's centre.
    rows = ui.node("Rows", [ui.rect((ROW_W, PANEL_H))], [row(ui, i, *r) for i, r in enumerate(ROWS)])
    buttons = ui.node("Buttons", [ui.rect((600, 180), (0, -440))], [
        bottom_button(ui, "btnStats", "Statistics", -150, 44),
        bottom_button(ui, "btnKeys", "Keys", 150, 44),
        bottom_button(ui, "btnExport", "Export save", -150, -44),
        bottom_button(ui, "btnImport", "Import save", 150, -44),
    ])
    bg = ui.node("BG", [ui.rect((PANEL_W, PANEL_H), (0, -30)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "Settings", 46, (500, 60), (0, 484), color=INK),
        rows,
        buttons,
        ui.close_button((-24, -24)),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The settings: one row per option showing its value (a tap changes it at once), then the "
                 "statistics, the keys and the save's export and import."}


def confirm_window(ui):
    bg = ui.node("BG", [ui.rect((600, 380)), ui.image("panel", sliced=True)], [
        ui.node("txtQuestion", [ui.rect((540, 180), (0, 60)),
                                ui.text("", 34, "MiddleCenter", INK, best_fit=True) | {"wrap": True}]),
        ui.node("btnNo", [ui.rect((240, 96), (-135, -110)), ui.image("btn_grey", sliced=True), {"type": "Button"}],
                [ui.label("Text", "No", 40, (200, 60))]),
        ui.node("btnYes", [ui.rect((240, 96), (135, -110)), ui.image("btn_green", sliced=True), {"type": "Button"}],
                [ui.label("Text", "Yes", 40, (200, 60))]),
    ])
    # Opened over the window that asks (a modal one too), so in front of it.
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Modal", "Scale", "Scale", 0.15, close_on_empty=True, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "A yes-or-no question over the game: the question, No and Yes; a tap beside it is No."}


def templates(ui):
    return {
        "ui/Win_SettingWindow": setting_window(ui),
        "ui/Win_ConfirmWindow": confirm_window(ui),
    }
