"""The tip column's bubbles and the four windows they open: the news story, the guide, the cash gift and
the treasure chest. Run through scripts/make-ui-art.py, which passes its helpers in as `ui`."""

INK = "#3B2417"
GOLD = "#FFE58A"

# Drawn inside 16 x 16 like the main screen's icons: fill only, the outline ring and shadow are added.
ICONS = {
    "tip!03": ([
        "................",
        "......yyyy......",
        ".....yYYYyy.....",
        "....yYwYyyyy....",
        "....yYYyyyyy....",
        "....yyyyyyyo....",
        "....yyyyyyyo....",
        ".....yyyyyo.....",
        "......yyyo......",
        "......ssss......",
        "......SSSS......",
        "......ssss......",
        ".......SS.......",
        "................",
        "................",
        "................",
    ], "Guide bubble: a lit bulb, an idea worth a look."),
    "iconNews": ([
        "................",
        "................",
        "..wwwwwwwwwwwt..",
        "..wSSSSSSSSSwt..",
        "..wwwwwwwwwwwt..",
        "..wbbbbwSSSSwt..",
        "..wbBBbwwwwwwt..",
        "..wbbbbwSSSSwt..",
        "..wwwwwwwwwwwt..",
        "..wSSSSSSSSSwt..",
        "..wwwwwwwwwwwt..",
        "..wSSSSSSSSSwt..",
        "..wwwwwwwwwwwt..",
        "...tttttttttt...",
        "................",
        "................",
    ], "News bubble: a folded newspaper with a headline and a picture."),
    "chest_16": ([
        "................",
        "....yy....yy....",
        "...y..y..y..y...",
        "....yyyyyyyy....",
        "..rrrrryyrrrrr..",
        "..rwrrryyrrrrr..",
        "..RRRRRyyRRRRR..",
        "...rrrryyrrrr...",
        "...rrrryyrrrr...",
        "...rrrryyrrrr...",
        "...rrrryyrrrr...",
        "...rrrryyrrrr...",
        "...RRRRddRRRR...",
        "................",
        "................",
        "................",
    ], "Gift bubble: a red present tied with a gold ribbon."),
    "Upgrade_Treasure": ([
        "................",
        "................",
        "....YyYyyYyy....",
        "...yYyyYyyyYo...",
        "..nNNNNNNNNNNn..",
        "..NNnNNNNNNnNN..",
        "..nnnnnyynnnnn..",
        "..ddddyYYydddd..",
        "..nNNNyddyNNNn..",
        "..NNnNNyyNNnNN..",
        "..NNnNNNNNNnNN..",
        "..NNnNNNNNNnNN..",
        "..nnnnnnnnnnnn..",
        "................",
        "................",
        "................",
    ], "Treasure chest: a wooden chest with a gold lock, coins heaped over the lid."),
    "guide_research": ([
        "................",
        "......tttt......",
        ".......tt.......",
        ".......tt.......",
        ".......tt.......",
        "......tttt......",
        ".....tcccct.....",
        "....tcccccct....",
        "...tppppppppt...",
        "...tpPppwpppt...",
        "..tppppppPpppt..",
        "..tpppwpppppPt..",
        "..tPppppppPppt..",
        "...tttttttttt...",
        "................",
        "................",
    ], "Research guide: a round flask bubbling purple."),
}

# A guide shows the picture of the screen it points at: the same art as that screen's button.
GUIDE_FROM = {
    "guide_upgrade": "icon_upgrade",
    "guide_achievement": "icon_achievement",
    "guide_mission": "icon_mission",
    "guide_shop": "icon_shop",
    "guide_spin": "icon_spin",
    "guide_golditem": "Upgrade_Treasure",
}


def sprites(ui):
    out = ui.icon_sprites(ICONS)
    shared = ui.sprites()
    for name, source in GUIDE_FROM.items():
        art = shared.get(source) or out[source]
        out[name] = dict(art, _note=f"Guide picture, drawn as \"{source}\": " + art["_note"])
    out["tip_bubble"] = ui.sprite_json(ui.disc(16, "f", light="w"),
                                       "The tip column's round button: parchment with a brown rim. 16 x 16.")
    return out


def desc(ui, name, value, size, box, pos):
    # Table texts run to a few lines: they wrap inside their box.
    comp = ui.text(value, size, "UpperCenter", INK)
    comp["wrap"] = True
    return ui.node(name, [ui.rect(box, pos), comp])


def button(ui, name, chrome, size, pos, caption, extra=(), active=True):
    return ui.node(name, [ui.rect(size, pos), ui.image(chrome, sliced=True), {"type": "Button"}],
                   [ui.label("Text", caption, 38, (size[0] - 30, 56))] + list(extra), active=active)


def window(ui, bg, note):
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=False, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {"_note": note}


def news_window(ui):
    bg = ui.node("BG", [ui.rect((600, 620)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "", 40, (500, 60), (0, 246), color=INK),
        ui.icon("imgIcon", "iconNews", 128, (0, 140)),
        desc(ui, "txtDesc", "", 30, (520, 220), (0, -40)),
        button(ui, "btnOK", "btn_green", (260, 96), (0, -226), "OK"),
        ui.close_button((-24, -24)),
    ])
    return window(ui, bg, "A news story from the tip column: headline, picture and story, and OK.")


def guide_window(ui):
    bg = ui.node("BG", [ui.rect((600, 620)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "TIP", 46, (500, 60), (0, 246), color=INK),
        ui.node("imgIcon", [ui.rect((144, 144), (0, 130)), ui.image("guide_upgrade", raycast=False)]),
        desc(ui, "txtDesc", "", 30, (520, 220), (0, -50)),
        button(ui, "btnOK", "btn_green", (260, 96), (0, -226), "GO"),
        ui.close_button((-24, -24)),
    ])
    return window(ui, bg, "A guide from the tip column: the picture of the screen it points at, why, and "
                          "the button that goes there.")


def gift_window(ui):
    reward = ui.node("Reward", [ui.rect((500, 84), (0, -40)), ui.image("bar_bg", sliced=True, raycast=False)], [
        ui.icon("imgCoin", "coin_02", 64, (-200, 0)),
        ui.label("txtCount", "0", 40, (380, 60), (20, 0), color=GOLD),
    ])
    ad = button(ui, "btnAD", "btn_orange", (300, 110), (0, -166), "", extra=[
        ui.icon("Icon", "icon_video", 56, (-104, 0)),
        ui.label("txtCount", "0", 34, (190, 44), (30, 14)),
        ui.label("txtMul", "x10", 26, (190, 34), (30, -26), color=GOLD),
    ])
    # The plain take button: hidden until the gift has been on screen a moment.
    ok = ui.node("btnOK", [ui.rect((200, 60), (0, -262)), {"type": "Button"}],
                 [ui.label("Text", "No, thanks", 30, (200, 50), color="#7A7068")], active=False)
    bg = ui.node("BG", [ui.rect((600, 680)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "RANDOM GIFT", 46, (500, 60), (0, 280), color=INK),
        ui.node("imgIcon", [ui.rect((144, 144), (0, 176)), ui.image("chest_16", raycast=False)]),
        desc(ui, "txtDesc", "", 28, (520, 120), (0, 66)),
        reward,
        ad,
        ok,
        ui.close_button((-24, -24)),
    ])
    return window(ui, bg, "The cash gift: what it pays, the advertisement button that pays ten times as much, "
                          "and the plain take button that shows after two seconds.")


def gold_item_window(ui):
    reward = ui.node("Reward", [ui.rect((500, 84), (0, -86)), ui.image("bar_bg", sliced=True, raycast=False)], [
        ui.icon("imgCoin", "coin_02", 64, (-200, 0)),
        ui.label("txtCount", "0", 40, (380, 60), (20, 0), color=GOLD),
    ])
    bg = ui.node("BG", [ui.rect((600, 660)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "", 46, (500, 60), (0, 270), color=INK),
        ui.node("imgIcon", [ui.rect((160, 160), (0, 156)), ui.image("Upgrade_Treasure", raycast=False)]),
        desc(ui, "txtDesc", "", 28, (520, 110), (0, 26)),
        reward,
        button(ui, "btnSell", "btn_green", (300, 100), (0, -222), "SELL"),
        ui.close_button((-24, -24)),
    ])
    return window(ui, bg, "The treasure chest: what it sells for, the sell button, and a close that keeps it unsold.")


def templates(ui):
    return {
        "ui/Win_TipNewsWindow": news_window(ui),
        "ui/Win_TipGuideWindow": guide_window(ui),
        "ui/Win_TipGiftWindow": gift_window(ui),
        "ui/Win_GoldItemWindow": gold_item_window(ui),
    }
