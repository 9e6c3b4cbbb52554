"""The welcome-back window, the rating question, and the flying bonus with its window.

Drawn in the main screen's style: parchment panels with a brown rim, green buttons for what pays, grey for what
only closes, and 16 x 16 icons at four units a pixel.
"""

INK = "#3B2417"

# ---------------------------------------------------------------- icons
# The fill only; the outline ring and the shadow are added as for every icon.
ICONS = {
    # A sleeping moon over a gold coin: what the factories made while the player slept.
    "icon_offline": ([
        "................",
        "....YYY.........",
        "...YYw..........",
        "..YYw...........",
        "..YYw.....yyy...",
        "..YYYw...yYYyy..",
        "...YYYYwyYyyyoy.",
        "....YYYYyyddyoy.",
        ".........yyyyoy.",
        ".........yddyoy.",
        "..........yyoy..",
        "...........oo...",
        "................",
        "................",
        "................",
        "................",
    ], "The welcome-back picture: a crescent moon beside a gold coin."),
    # A stack of three coins: the flying bonus's free cash.
    "coin_34": ([
        "................",
        "....yyyyyyy.....",
        "...yYYYYyyyo....",
        "...ddddddddd....",
        "...yyyyyyyyo....",
        "..yyyyyyyy......",
        ".yYYYYyyyyo.....",
        ".ddddddddddyyyy.",
        ".yyyyyyyyyyYyyo.",
        "..yyyyyyyyddddd.",
        ".yYYYYYyyyyyyyo.",
        ".ddddddddddddd..",
        ".yyyyyyyyyyyyo..",
        "..oooooooooooo..",
        "................",
        "................",
    ], "The free-cash bonus: three stacks of gold coins."),
    # A battery full of charge with a bolt on it: the production speed-up.
    "energy": ([
        "................",
        "......SSSS......",
        "....GGGGGGGG....",
        "....GllllllG....",
        "....GlllYllG....",
        "....GllYYllG....",
        "....GlYYlllG....",
        "....GYYYYYlG....",
        "....GllYYllG....",
        "....GlYYlllG....",
        "....GlYlgggG....",
        "....GggggggG....",
        "....GggggggG....",
        "....GGGGGGGG....",
        "................",
        "................",
    ], "The speed-up bonus: a green battery, charged, with a gold bolt."),
    # A horseshoe magnet drawing coins in: collection without a tap.
    "Bonus_5B": ([
        "................",
        "..rrrr....rrrr..",
        "..rrrr....rrrr..",
        "..rRRr....rRRr..",
        "..rRRr....rRRr..",
        "..rRRr....rRRr..",
        "..wwww....wwww..",
        "..wwww....wwww..",
        "................",
        "................",
        "......y..y......",
        ".....yYyyYy.....",
        ".....yyoyyo.....",
        "......o..o......",
        "................",
        "................",
    ], "The automatic-collection bonus: a red magnet over two coins."),
}

# The flying bonus itself: a small balloon carrying its reward's crate, one
# envelope colour per kind. Envelope rows are filled with the kind's colours.
BALLOON = [
    "................",
    ".....AAAAAA.....",
    "...AALLAAAAAA...",
    "..AALAAAAAAAAB..",
    "..ALAAAAAAAAAB..",
    ".AAAAAAEEAAAAAB.",
    ".AAAAAEEEEAAAAB.",
    ".AAAAAAEEAAAABB.",
    "..AAAAAAAAAABB..",
    "...AAAAAAAABB...",
    "....n.BBBB.n....",
    ".....n....n.....",
    "......NNNN......",
    "......NnnN......",
    "......nnnn......",
    "................",
]

BALLOONS = {
    # name: (envelope, its light, its shade, emblem, note)
    "Bonus_3": ("y", "Y", "o", "w", "The flying bonus offering cash: a gold balloon with a white mark and a crate."),
    "Bonus_2": ("g", "l", "G", "Y", "The flying bonus offering a speed-up: a green balloon with a gold mark."),
    "Bonus_1": ("b", "c", "B", "y", "The flying bonus offering automatic collection: a blue balloon with a gold mark."),
}


def balloon(fill, light, shade, emblem):
    table = str.maketrans({"A": fill, "L": light, "B": shade, "E": emblem})
    return [row.translate(table) for row in BALLOON]


def sprites(ui):
    out = ui.icon_sprites(ICONS)
    for name, (fill, light, shade, emblem, note) in BALLOONS.items():
        out[name] = ui.sprite_json(ui.shadowed(ui.outlined(balloon(fill, light, shade, emblem))), note + " 16 x 16.")
    return out


# ---------------------------------------------------------------- templates
def offline_window(ui):
    reward = ui.node("missionsBg", [ui.rect((460, 96), (0, 40)), ui.image("bar_bg", sliced=True, raycast=False)], [
        ui.icon("Icon", "coin_02", 72, (-180, 0)),
        ui.label("txtCount", "0", 44, (340, 64), (30, 0), color="#FFE58A"),
    ])
    ad = ui.node("btnAD", [ui.rect((250, 110), (-135, -120)), ui.image("btn_green", sliced=True), {"type": "Button"}], [
        ui.icon("Icon", "icon_video", 56, (-70, 0)),
        ui.label("Text", "x2", 44, (130, 60), (36, 0)),
    ])
    diamond = ui.node("btnDiamond", [ui.rect((250, 110), (135, -120)), ui.image("btn_prestige", sliced=True),
                                     {"type": "Button"}], [
        ui.label("Text", "x3", 44, (100, 60), (-60, 0)),
        ui.icon("Icon", "diamond_11", 48, (20, 0)),
        ui.label("txtCount", "50", 36, (80, 50), (80, 0)),
    ])
    # Closing is collecting once: the plain grey button says so.
    collect = ui.node("btnClose", [ui.rect((250, 90), (0, -236)), ui.image("btn_grey", sliced=True),
                                   {"type": "Button"}], [ui.label("Text", "Collect", 36, (220, 56))])
    bg = ui.node("BG", [ui.rect((600, 640)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "Welcome back!", 48, (520, 64), (0, 264), color=INK),
        ui.icon("imgIcon", "icon_offline", 112, (0, 172)),
        ui.label("txtDesc", "Your factories kept working while you were away", 28, (540, 40), (0, 102),
                 color="#7A7068"),
        reward, ad, diamond, collect,
    ])
    # No tap beside it: every way out pays, so the way out is a button.
    return ui.node(None, [ui.rect(**ui.STRETCH), ui.window_info("Modal", "Scale", "Scale", 0.2, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "After a long absence: what the factories earned meanwhile, collected once, twice for a video "
                 "or three times for diamonds."}


def wrapped(ui, name, value, size, box, pos, color=INK):
    """A text that breaks its lines inside its box instead of shrinking."""
    n = ui.node(name, [ui.rect(box, pos), ui.text(value, size, color=color)])
    n["components"][1]["wrap"] = True
    return n


def rate_window(ui):
    stars = ui.node("Stars", [ui.rect((400, 80), (0, 110))], [
        ui.icon(f"star{i}", "star_on", 72, (-160 + 80 * i, 0)) for i in range(5)
    ])
    bg = ui.node("BG", [ui.rect((600, 560)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "Enjoying Cubeworks?", 46, (520, 64), (0, 214), color=INK),
        stars,
        wrapped(ui, "txtDesc", "If the tower keeps you busy, a few stars help other builders find it.", 30,
                (520, 110), (0, -20)),
        ui.node("btnYes", [ui.rect((250, 100), (-135, -190)), ui.image("btn_green", sliced=True),
                           {"type": "Button"}], [ui.label("Text", "Rate now", 36, (220, 56))]),
        ui.node("btnNo", [ui.rect((250, 100), (135, -190)), ui.image("btn_grey", sliced=True),
                          {"type": "Button"}], [ui.label("Text", "Later", 36, (220, 56))]),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH), ui.window_info("Modal", "Scale", "Scale", 0.2, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The rating question: yes asks for a rating and closes, later just closes."}


def fly_reward_window(ui):
    def reward_button(name, caption):
        # One per kind; the window shows the one its offer needs.
        return ui.node(name, [ui.rect((300, 104), (0, -176)), ui.image("btn_green", sliced=True),
                              {"type": "Button"}], [
            ui.icon("Icon", "icon_video", 56, (-104, 0)),
            ui.label("Text", caption, 36, (200, 56), (30, 0)),
        ], active=False)

    bg = ui.node("BG", [ui.rect((600, 600)), ui.image("panel", sliced=True)], [
        ui.label("txtTitle", "Free Cash", 48, (500, 64), (0, 234), color=INK),
        ui.node("imgIcon", [ui.rect((160, 160), (0, 100)), ui.image("coin_34", raycast=False)]),
        ui.node("Reward", [ui.rect((400, 80), (0, -40)), ui.image("bar_bg", sliced=True, raycast=False)]),
        ui.label("txtReward", "0", 44, (380, 64), (0, -40), color="#FFE58A"),
        wrapped(ui, "txtDesc", "", 32, (520, 100), (0, -40)),
        reward_button("btnCollect", "Collect"),
        reward_button("btnBoost", "Boost"),
        reward_button("btnAutoCollect", "Collect"),
        ui.close_button((-24, -24)),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH), ui.window_info("Modal", "Scale", "Scale", 0.2, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "What the tapped flying bonus offers for a video: cash, a speed-up or automatic collection."}


def fly_reward_element(ui):
    # Placed and moved by the game inside the main screen's "Root/FlyReward"; the picture is the kind's balloon.
    return ui.node(None, [ui.rect((144, 144)), ui.image("Bonus_3"), {"type": "Button"}]) | {
        "_note": "The flying bonus on the main screen: a balloon that drifts across and opens its window when tapped."}


def templates(ui):
    return {
        "ui/Win_OfflineWindow": offline_window(ui),
        "ui/Win_RateWindow": rate_window(ui),
        "ui/Win_FlyRewardWindow": fly_reward_window(ui),
        "ui/Prefab/FlyReward": fly_reward_element(ui),
    }
