"""The CEO screens: the CEO window (a card per CEO and the hire block), the CEO detail window, the buttons of
the main screen's CEO panel, and the five CEOs' portraits. The CEOs are the game's own cast: a hen, a cow on
the night shift, a haggling sheep, a mechanic and a permit clerk."""

INK = "#3B2417"

PORTRAITS = {
    "ceo_henrietta": ([
        "................",
        ".......r.r......",
        "......rrrrr.....",
        ".....wwwwwww....",
        "....wwwwwwwww...",
        "....wwkwwwkww...",
        "....wwwwwwwww...",
        "....wwwwyyyyy...",
        "....wwwwyoooo...",
        "....wwwwrrwww...",
        "....wwwwrrwww...",
        "...twwwwwwwwwt..",
        "..twwwwrrrwwwwt.",
        "..twwwwwrwwwwwt.",
        ".twwwwwwrwwwwwwt",
        "................",
    ], "Henrietta Cluck: a white hen with a red comb, an orange beak and a red tie."),
    "ceo_marge": ([
        "................",
        ".........BBB..w.",
        "........BbbbBww.",
        ".......BbbbbbB..",
        "..ss..BbbbbbbbB.",
        "..sswwwwwwwwwss.",
        "...wwSSwwwwwww..",
        "...wSkSwwwkwww..",
        "...wwSSwwwwwSw..",
        "...wwhhhhhhhSw..",
        "...whhkhhhkhhw..",
        "....hhhhhhhhh...",
        "...BBbbbbbbbBB..",
        "..BbbbbwbbbbbbB.",
        ".BbbbbbbbbwbbbbB",
        "................",
    ], "Marge Moolenaar: a spotted cow in a blue nightcap and pyjamas, for the night shift."),
    "ceo_barnaby": ([
        "................",
        "....tt.tt.tt....",
        "...twwtwwtwwt...",
        "..twwwwwwwwwwt..",
        "..twSSSSSSSSwt..",
        ".sswSSSSSSSSwss.",
        ".sswyyySSyyywss.",
        "...wykyyyykywt..",
        "...wyyySSyyywt..",
        "...wSSSSSSSSwt..",
        "...twSShhSSwt...",
        "....twSSSSwt....",
        "...GGGGwwGGGG...",
        "..GGGGGwrGGGGG..",
        ".GGGGGGwrGGGGGG.",
        "................",
    ], "Barnaby Fleece: a sheep in gold spectacles and a green suit, his wool up to his ears."),
    "ceo_gus": ([
        "................",
        ".....oooooo.....",
        "....oYYYYYYo....",
        "...oooooooooo...",
        "..ddddddddddddd.",
        "...hhhhhhhhhh...",
        "...hcckhhcckh...",
        "...hcccchcccch..",
        "...hhhhhhhhhh...",
        "...hnnnnnnnnh...",
        "...nnnhhhhnnn...",
        "....nnnnnnnn....",
        "...BBBBBBBBBB...",
        "..BBbBBoBBBbBB..",
        ".BBBbBBoBBBbBBB.",
        "................",
    ], "Gus Gearsworth: a mechanic with an orange cap, goggles, a brown beard and blue overalls."),
    "ceo_penny": ([
        "................",
        "......PPPP......",
        ".....PppppP.....",
        "......PPPP......",
        "....PppppppP....",
        "...PpphhhhppP...",
        "...PphhhhhhpP...",
        "...Pphkhhkhhp...",
        "...PphhhhhhhP...",
        "....phhrrhhp....",
        ".....hhhhhh.....",
        "...rrrwwwwrrr...",
        "..rrrrwyywrrrr..",
        "..rrrrwwwwrrrr..",
        ".rrrrrrrrrrrrrr.",
        "................",
    ], "Penny Permit: a clerk with a purple bun and a red jacket, a gold stamp on her lapel."),
}

ICONS = {
    "icon_ceo": ([
        "................",
        "................",
        "................",
        "......nnnn......",
        ".....n....n.....",
        "..nnnnnnnnnnnn..",
        "..nNNNNNNNNNNn..",
        "..nNNNNNNNNNNn..",
        "..nNNNNyyNNNNn..",
        "..nnnnnyynnnnn..",
        "..nNNNNNNNNNNn..",
        "..nNNNNNNNNNNn..",
        "..nNNNNNNNNNNn..",
        "..nnnnnnnnnnnn..",
        "................",
        "................",
    ], "The CEO panel's button: a brown briefcase with a gold clasp."),
}


def sprites(ui):
    out = {}
    for name, (rows, note) in {**PORTRAITS, **ICONS}.items():
        ui.check(name, rows)
        out[name] = ui.sprite_json(ui.shadowed(ui.outlined(rows)), note + " 16 x 16.")
    return out


def price_button(ui, name, size, pos, caption=None):
    """A green button with a diamond and its price; the price text is the button's txtPrice."""
    kids = [ui.icon("Icon", "diamond_11", 44, (-size[0] / 2 + 34, 0)),
            ui.label("txtPrice", "0", 30, (size[0] - 76, 44), (22, 0))]
    if caption:
        kids = [ui.label("Label", caption, 22, (size[0] - 16, 28), (0, size[1] / 2 - 20))] + [
            ui.icon("Icon", "diamond_11", 40, (-size[0] / 2 + 32, -10)),
            ui.label("txtPrice", "0", 28, (size[0] - 76, 40), (22, -10))]
    return ui.node(name, [ui.rect(size, pos), ui.image("btn_green", sliced=True), {"type": "Button"}], kids)


def ceo_card(ui):
    """One CEO on the CEO window: portrait and level on the left, name and skills in the middle, level-up on the
    right; the lock cover hides it all until the CEO is hired."""
    return ui.node(None, [ui.rect((600, 200)), ui.image("panel", sliced=True, raycast=False)], [
        ui.node("IconBg", [ui.rect((132, 132), (-224, 14)), ui.image("bar_bg", sliced=True, raycast=False)], [
            ui.icon("imgIcon", "ceo_henrietta", 120),
        ]),
        ui.label("txtLv", "Lv 0", 28, (132, 36), (-224, -74), color=INK),
        ui.label("txtName", "", 32, (270, 44), (-10, 60), align="MiddleLeft", color=INK),
        ui.node("txtSkill", [ui.rect((270, 110), (-10, -22)),
                             ui.text("", 22, "UpperLeft", "#7A4A2A") | {"wrap": True}]),
        price_button(ui, "btnUpgrade", (150, 110), (208, 0), caption="Level up"),
        ui.node("imgLock", [ui.rect(**ui.STRETCH), ui.image("btn_grey", sliced=True)], [
            ui.icon("Icon", "lock", 80, (-150, 0)),
            ui.label("Text", "Hire to meet this CEO", 28, (360, 44), (60, 0), color=INK),
        ]),
    ]) | {"_note": "One card of the CEO window: portrait, level, name, skills, level-up price; greyed and locked "
                   "until hired."}


def ceo_window(ui):
    bg = ui.node("BG", [ui.rect((660, 1060), (0, -20)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "CEOs", 48, (500, 64), (0, 474), color=INK),
        ui.close_button((-24, -24)),
        ui.node("Scroll", [ui.rect((620, 720), (0, 64)), {"type": "ScrollView", "direction": "Vertical"}], [
            ui.node("Content", [ui.rect(**ui.STRETCH),
                                {"type": "GridLayout", "cellSize": [600, 200], "spacing": [0, 12],
                                 "padding": [10, 10, 6, 6], "constraint": "FixedColumnCount",
                                 "constraintCount": 1}]),
        ]),
        ui.node("Hire", [ui.rect((600, 190), (0, -400)), ui.image("bar_bg", sliced=True, raycast=False)], [
            ui.icon("imgIcon", "icon_ceo", 110, (-214, 0)),
            ui.label("txtHint", "Hire a new CEO", 32, (230, 80), (-40, 0)),
            price_button(ui, "btnHire", (180, 110), (190, 0), caption="Hire"),
        ]),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Normal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The CEO window: a scrolling column of CEO cards and, while anybody is left to hire, the hire "
                 "block."}


def ceo_info_window(ui):
    bg = ui.node("BG", [ui.rect((600, 760)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "", 44, (480, 60), (0, 326), color=INK),
        ui.close_button((-24, -24)),
        ui.node("IconBg", [ui.rect((180, 180), (0, 184)), ui.image("bar_bg", sliced=True, raycast=False)], [
            ui.icon("imgIcon", "ceo_henrietta", 164),
        ]),
        ui.node("txtDesc", [ui.rect((520, 120), (0, 26)), ui.text("", 26, "UpperCenter", INK) | {"wrap": True}]),
        ui.node("Skills", [ui.rect((520, 130), (0, -110)), ui.image("bar_bg", sliced=True, raycast=False)], [
            ui.node("txtSkill", [ui.rect((490, 116)),
                                 ui.text("", 26, "MiddleCenter", "#FFE58A") | {"wrap": True}]),
        ]),
        ui.node("Price", [ui.rect((220, 64), (-130, -270)), ui.image("bar_bg", sliced=True, raycast=False)], [
            ui.icon("Icon", "diamond_11", 48, (-80, 0)),
            ui.label("txtPrice", "0", 32, (150, 48), (24, 0)),
        ]),
        ui.node("btnUpgrade", [ui.rect((220, 96), (130, -270)), ui.image("btn_green", sliced=True),
                               {"type": "Button"}], [ui.label("Text", "Level up", 34, (200, 56))]),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "One CEO up close: name, portrait, story, skills, and the next level's price with its button "
                 "(\"Max\" at the top level)."}


def ceo_button(ui):
    return ui.node(None, [ui.rect((96, 96)), ui.image("btn_grey", sliced=True), {"type": "Button"}], [
        ui.icon("imgIcon", "ceo_henrietta", 80),
    ]) | {"_note": "A hired CEO on the main screen's CEO panel: the portrait; a press opens the CEO up close."}


def templates(ui):
    return {
        "ui/Win_CEOWindow": ceo_window(ui),
        "ui/Win_CEOInfoWindow": ceo_info_window(ui),
        "ui/Prefab/CEOCard": ceo_card(ui),
        "ui/Prefab/CEOBtn": ceo_button(ui),
    }
