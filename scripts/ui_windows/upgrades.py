"""The upgrade screen: two lists of global upgrades (coins and diamonds) behind two title tabs, one row per
upgrade with its icon, name, description, level, fill bar, price, free-level button, maxed stamp and lock,
and, under a coin row's price, the payback advisor's line."""
import pathlib
import runpy
import types

# The payback advisor's line and best-buy tag, drawn as the tower's buttons draw theirs.
payback = types.SimpleNamespace(**runpy.run_path(str(pathlib.Path(__file__).with_name("payback.py"))))

INK = "#3B2417"

# Drawn inside 16 x 16 like the main screen's icons; the outline ring and drop shadow are added by the
# shared rules.
ICONS = {
    "upg_price": ([
        "................",
        "................",
        "................",
        "................",
        ".....yyyyyyyyyy.",
        "....yYYYYYYYYYYo",
        "...yYyyyyyrrryyo",
        "..yYy..yyryyyyyo",
        ".yYyy..yyyrryyyo",
        "..yyyyyyyyyyryyo",
        "...oyyyyyrrryyyo",
        "....oooooooooooo",
        "................",
        "................",
        "................",
        "................",
    ], "Product price: a gold price tag with its hole and a red cash sign."),
    "upg_revenue": ([
        "................",
        "......GGGG......",
        ".......GG.......",
        "......llll......",
        ".....lggggg.....",
        "....lgggwgggG...",
        "...lgggwwwgggG..",
        "...lggwgggggGG..",
        "..lgggwwwgggGG..",
        "..lgggggwgggGG..",
        "..lggwwwggggGG..",
        "..lgggwggggGGG..",
        "...GgggggggGG...",
        "....GGGGGGGG....",
        "................",
        "................",
    ], "Revenue: a green money bag with a white cash sign."),
    "upg_efficiency": ([
        "................",
        "......tttt......",
        "..tt..tsss..ss..",
        "..ttttssssssSs..",
        "...tssssssssS...",
        "...tsssSSsssS...",
        ".ttsssS..SsssSS.",
        ".tssssS..SssssS.",
        ".tsssssSSsssssS.",
        "..SssssssssssS..",
        "...tssssssssS...",
        "..tsSsssssssSS..",
        "..SS..SsssS.SS..",
        "......SSSS......",
        "................",
        "................",
    ], "Efficiency: a steel cog."),
    "upg_conveyor": ([
        "................",
        "................",
        ".....NNNNNN.....",
        ".....NffffN.....",
        ".....NfnnfN.....",
        ".....NffffN.....",
        ".....nnnnnn.....",
        ".SSSSSSSSSSSSSS.",
        "Stt.tt.tt.tt.ttS",
        "StsStsStsStsStsS",
        "SSSSSSSSSSSSSSSS",
        ".SSSSSSSSSSSSSS.",
        "................",
        "................",
        "................",
        "................",
    ], "Conveyor speed: a crate riding a belt over its rollers."),
    "upg_autocollect": ([
        "................",
        ".....llllll.....",
        "...llGGGGGGll...",
        "..lG......GGl...",
        "..lG.yyyy..Gl...",
        ".lG.yYYyyo..Gl..",
        ".lG.yYyyyo..Gl..",
        ".lG.yyyyyo..Gl..",
        ".lG..oooo...Gl..",
        "..lG.......Gl...",
        "..lGG....GGGl...",
        "...llGG.GGlGGl..",
        ".....lllllGGGl..",
        "..........GGl...",
        "................",
        "................",
    ], "Auto-collect time: a coin inside a green turning arrow."),
    "upg_boosttime": ([
        "................",
        ".....wwwwww.....",
        "...wwttttttww...",
        "..wtt..yy..ttw..",
        "..wt...yy...tw..",
        ".wt...yy.....tw.",
        ".wt..yyyyyy..tw.",
        ".wt.....yy...tw.",
        ".wt....yy....tw.",
        "..wt..yy....tw..",
        "..wtt.y....ttw..",
        "...wwttttttww...",
        ".....wwwwww.....",
        "................",
        "................",
        "................",
    ], "Boost time: a white clock face crossed by a gold lightning bolt."),
    "upg_research": ([
        "................",
        ".....tttttt.....",
        "......tcct......",
        "......tcct......",
        "......tcct......",
        ".....tccccct....",
        "....tcccccccct..",
        "...tppppppppppt.",
        "...tpPwppppPppt.",
        "..tpppppPppppppt",
        "..tppPppppppPppt",
        "..tpppppppppppPt",
        "...tttttttttttt.",
        "................",
        "................",
        "................",
    ], "Research cost: a glass flask of purple brew."),
    "upg_gold": ([
        "................",
        "................",
        "................",
        ".....YYYYYY.....",
        "....YyyyyyYo....",
        "...yyyyyyyyo....",
        "...ddddddddd....",
        ".YYYYYY.YYYYYY..",
        "YyyyyyYoYyyyyyo.",
        "yyyyyyyoyyyyyyo.",
        "dddddddddddddd..",
        "................",
        "................",
        "................",
        "................",
        "................",
    ], "Treasure luck: three stacked gold bars."),
    "upg_freecash": ([
        "................",
        "................",
        "................",
        "..llllllllllll..",
        ".lggggggggggggG.",
        ".lgGGggggggGGgG.",
        ".lgGggwwwwggGgG.",
        ".lggggwGGwgggggG",
        ".lggggwwwwggggG.",
        ".lgGggggggggGgG.",
        ".lgGGggggggGGgG.",
        ".lggggggggggggG.",
        "..GGGGGGGGGGGG..",
        "................",
        "................",
        "................",
    ], "Free cash: a green banknote."),
}


def chrome(ui):
    return {
        "upg_tab_on": (ui.rounded(16, 16, 4, "f", light="w", lip="F", lip_rows=2), [5, 5, 5, 5],
                   "The title tab of the list shown: parchment like the panel, sliced."),
        "upg_tab_off": (ui.rounded(16, 16, 4, "N", light="F", lip="n", lip_rows=2), [5, 5, 5, 5],
                    "The title tab of a list not shown: wood, sliced."),
        "upg_row": (ui.rounded(16, 16, 4, "w", rim="n", light="w", lip="F", lip_rows=2), [5, 5, 5, 5],
                    "One upgrade row's card: warm white with a brown rim, sliced."),
    }


def sprites(ui):
    out = ui.icon_sprites(ICONS)
    for name, (rows, border, note) in chrome(ui).items():
        ui.check(name, rows)
        out[name] = ui.sprite_json(rows, note, border)
    return out


def row(ui, currency):
    n, r, im = ui.node, ui.rect, ui.image
    desc = ui.text("", 22, "UpperLeft", INK) | {"wrap": True, "verticalOverflow": "Truncate"}
    return n("item", [r((640, 180)), im("upg_row", sliced=True, raycast=False)], [
        n("imgIcon", [r((112, 112), (-250, 20)), im("upg_price", raycast=False)]),
        ui.label("txtLv", "LV 0", 26, (130, 34), (-250, -62), color=INK),
        ui.label("txtName", "", 30, (300, 40), (-30, 60), align="MiddleLeft", color=INK),
        n("txtDesc", [r((300, 56), (-30, 12)), desc]),
        n("Progress", [r((300, 36), (-30, -54)), im("bar_bg", sliced=True, raycast=False)], [
            n("imgFill", [r((288, 24)), im(color="#6CC04A", raycast=False) |
                          {"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
            ui.label("txtFill", "", 22, (280, 30)),
        ]),
        n("btnAD", [r((176, 58), (222, 50)), im("btn_orange", sliced=True), {"type": "Button"}], [
            ui.icon("Icon", "icon_video", 44, (-56, 0)),
            ui.label("txtLevel", "level+1", 24, (110, 44), (22, 0)),
        ]),
        n("btnBuy", [r((176, 70), (222, -20)), im("btn_green", sliced=True), {"type": "Button"}], [
            # Under the price, so a greyed button still reads.
            n("unactive", [r(**ui.STRETCH), im("btn_grey", sliced=True, raycast=False)]),
            ui.icon("imgCurrency", currency, 44, (-56, 0)),
            ui.label("txtCost", "0", 30, (112, 52), (22, 0)),
        ]),
        n("imgMax", [r((176, 70), (222, -20)), im("bar_fill", sliced=True, raycast=False)],
          [ui.label("Text", "MAX", 36, (160, 56), color=INK)], active=False),
        # Under the buy button; its tag on the button's top left corner, clear of the texts.
        payback.line(ui, (200, 28), (222, -70), 22, payback.LINE_ON_CARD, (-64, 80), (104, 34), 20),
        # Over the whole row, taking its presses: another world's upgrade.
        n("lock", [r(**ui.STRETCH), im("bar_bg", sliced=True)], [ui.icon("Icon", "lock", 80)], active=False),
    ])


def upgrade_list(ui, name, currency, active):
    n, r = ui.node, ui.rect
    grid = {"type": "GridLayout", "cellSize": [640, 180], "spacing": [0, 12], "padding": [0, 0, 12, 12],
            "childAlignment": "UpperCenter", "constraint": "FixedColumnCount", "constraintCount": 1}
    return n(name, [r((660, 880), (0, -92)), ui.image(color="#E9CF9C"), {"type": "RectMask"},
                    {"type": "ScrollView", "direction": "Vertical"}], [
        n("Content", [r((0, 0), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)), grid], [row(ui, currency)]),
    ], active=active)


def tab(ui, name, sprite, caption, x, on):
    return ui.node(name, [ui.rect((310, 84), (x, 0)), ui.image("upg_tab_on" if on else "upg_tab_off", sliced=True),
                          {"type": "Button"}], [
        ui.icon("Icon", sprite, 52, (-96, 0)),
        ui.label("Text", caption, 34, (190, 56), (30, 0), color=INK),
    ])


def upgrade_window(ui):
    n, r = ui.node, ui.rect
    bg = n("BG", [r((700, 1140), (0, -50)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "UPGRADES", 48, (500, 64), (0, 510), color=INK),
        n("Titles", [r((640, 84), (0, 418))], [
            tab(ui, "btnCommon", "coin_02", "Common", -160, True),
            tab(ui, "btnEpic", "diamond_11", "Epic", 160, False),
        ]),
        upgrade_list(ui, "CommonList", "coin_02", True),
        upgrade_list(ui, "EpicList", "diamond_11", False),
        ui.close_button((-24, -24)),
    ])
    return n(None, [r(**ui.STRETCH), ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
             [n("Root", [r(**ui.STRETCH)], [bg])]) | {
        "_note": "The upgrade screen: a tab for the coin upgrades of this world and one for the diamond upgrades "
                 "of every world, each over its own scrolling list; each list's first row is the look of the rest."}


def templates(ui):
    return {"ui/Win_UpgradeWindow": upgrade_window(ui)}
