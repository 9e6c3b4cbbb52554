"""The mission and achievement screens: parchment panels holding a column of
row cards, each card with its text, its reward, a gold progress bar and a
green collect button that a grey padlock cover hides until the goal is met."""

INK = "#3B2417"
MUTED = "#7A7068"


def sprites(ui):
    card = ui.rounded(16, 16, 4, "F", rim="n", light="f", lip="N", lip_rows=2)
    ribbon = [
        "................",
        "....yyyyyyyy....",
        "...yYYYYYYYYo...",
        "..yYYyyyyyyyyo..",
        "..yYyfffffffyo..",
        "..yYyfffffgfyo..",
        "..yYyffffgGfyo..",
        "..yYygffgGffyo..",
        "..yYyfggGfffyo..",
        "..yYyffGffffyo..",
        "..yYyfffffffyo..",
        "..yyyyyyyyyyyo..",
        "...yoooooooooo..",
        "....rr....rr....",
        "...rR......Rr...",
        "..rR........Rr..",
    ]
    ui.check("card_row", card)
    ui.check("stamp_done", ribbon)
    return {
        "card_row": ui.sprite_json(card, "A row card of a list: parchment shade in a brown rim, sliced.",
                                   [5, 5, 5, 5]),
        "stamp_done": ui.sprite_json(ui.shadowed(ui.outlined(ribbon)),
                                     "Done: a gold-framed parchment plaque with a green tick on two red ribbon tails. 16 x 16."),
    }


def wrapped(ui, value, size, align, color):
    # Long texts break at spaces inside their box and shrink to fit it.
    t = ui.text(value, size, align, color, best_fit=True)
    t["wrap"] = True
    return t


def collect_button(ui, size, pos, caption):
    return ui.node("btnCollect", [ui.rect(size, pos), ui.image("btn_green", sliced=True), {"type": "Button"}], [
        ui.label("Label", caption, 32, (size[0] - 16, size[1] - 20)),
        # Over the button until the goal is met; it takes the press, so a
        # covered button never collects.
        ui.node("lock", [ui.rect(**ui.STRETCH), ui.image("btn_grey", sliced=True)], [ui.icon("Icon", "lock", 56)]),
    ])


def progress(ui, width, pos):
    fill = ui.image("bar_fill", raycast=False)
    fill.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    return ui.node("Progress", [ui.rect((width, 36), pos), ui.image("bar_bg", sliced=True, raycast=False)], [
        ui.node("Fill", [ui.rect((width - 8, 28)), fill]),
    ])


def mission_item(ui):
    item = ui.node("Item", [ui.rect(**ui.STRETCH), ui.image("card_row", sliced=True, raycast=False)], [
        ui.node("txtDesc", [ui.rect((400, 96), (-88, 34)), wrapped(ui, "", 32, "MiddleLeft", INK)]),
        progress(ui, 400, (-88, -52)),
        ui.node("Reward", [ui.rect((150, 56), (214, 44))], [
            ui.icon("Icon", "diamond_11", 56, (-44, 0)),
            ui.label("txtCount", "0", 36, (90, 50), (28, 0), align="MiddleLeft", color=INK),
        ]),
        collect_button(ui, (150, 76), (214, -40), "Collect"),
    ])
    return ui.node(None, [ui.rect((620, 180))], [item]) | {
        "_note": "One mission row: what to do, its progress, the diamonds it pays and its collect button; the "
                 "card (Item) slides out and in when a mission is collected."}


def window(ui, title, body, note):
    bg = ui.node("BG", [ui.rect((680, 1000), (0, -20)), ui.image("panel", sliced=True)], [
        ui.icon("imgIcon", "icon_" + title[1], 88, (-250, 440)),
        ui.label("txtTitle", title[0], 48, (420, 64), (0, 440), color=INK),
        *body,
        ui.close_button((-24, -24)),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH), ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True,
                                                               mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {"_note": note}


def mission_window(ui):
    grid = {"type": "GridLayout", "cellSize": [620, 180], "spacing": [0, 24], "childAlignment": "UpperCenter",
            "constraint": "FixedColumnCount", "constraintCount": 1}
    body = [
        ui.label("txtHint", "Finish a mission for diamonds", 28, (600, 40), (0, 374), color=MUTED),
        # Clipped, so a row sliding out leaves by the panel's edge.
        ui.node("List", [ui.rect((640, 600), (0, 30)), {"type": "RectMask"}, grid]),
    ]
    return window(ui, ("MISSIONS", "mission"), body,
                  "The missions: a row per slot that holds one (rows from ui/Prefab/MissionItem).")


def achievement_item(ui):
    bar = progress(ui, 400, (-88, -56))
    bar["children"].append(ui.label("txtCount", "0/0", 24, (380, 30)))
    return ui.node(None, [ui.rect((620, 190)), ui.image("card_row", sliced=True, raycast=False)], [
        ui.node("txtDesc", [ui.rect((400, 64), (-88, 52)), wrapped(ui, "", 32, "MiddleLeft", INK)]),
        ui.node("txtReward", [ui.rect((400, 44), (-88, 2)), wrapped(ui, "", 26, "MiddleLeft", MUTED)]),
        bar,
        ui.node("imgDone", [ui.rect((112, 112), (214, 0)), ui.image("stamp_done", raycast=False)], active=False),
        collect_button(ui, (150, 84), (214, 0), "Collect"),
    ]) | {"_note": "One achievement row: the goal, its reward, the products counted so far, and the collect "
                   "button or, once collected, the done plaque."}


def achievement_window(ui):
    body = [
        ui.node("List", [ui.rect((640, 800), (0, -20)),
                         {"type": "ScrollList", "direction": "Vertical", "itemSize": 190, "spacing": 16,
                          "padding": [8, 8], "margin": 1}]),
    ]
    win = window(ui, ("ACHIEVEMENTS", "achievement"), body,
                 "The current world's achievements in a recycling list (rows from ui/Prefab/AchievementItem), "
                 "and the panel a collect shows.")
    # The completion panel over the list: it catches every press until OK.
    panel = ui.node("Panel", [ui.rect(**ui.STRETCH), ui.image(color="#1A0E0899")], [
        ui.node("BG", [ui.rect((560, 440)), ui.image("panel", sliced=True)], [
            ui.label("txtTitle", "Achievement complete!", 40, (500, 56), (0, 160), color=INK),
            ui.icon("imgIcon", "stamp_done", 128, (0, 50)),
            ui.node("txtReward", [ui.rect((500, 80), (0, -64)), wrapped(ui, "", 32, "MiddleCenter", INK)]),
            ui.node("btnOK", [ui.rect((220, 88), (0, -160)), ui.image("btn_green", sliced=True), {"type": "Button"}],
                    [ui.label("Label", "OK", 40, (180, 60))]),
        ]),
    ], active=False)
    win["children"][0]["children"].append(panel)
    return win


def templates(ui):
    return {
        "ui/Win_MissionWindow": mission_window(ui),
        "ui/Prefab/MissionItem": mission_item(ui),
        "ui/Win_AchievementWindow": achievement_window(ui),
        "ui/Prefab/AchievementItem": achievement_item(ui),
    }
