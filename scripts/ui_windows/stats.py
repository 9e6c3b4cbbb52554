"""The statistics window: the player's running totals, one row each.

Drawn in the main screen's style: a parchment panel with a brown rim, the rows on a dark inset with the label on the
left and the value on the right, and the grey close button in the corner. The game writes every label and value;
the texts here only show what goes where.
"""

INK = "#3B2417"
ROWS = 11  # StatsMgr's totals, in its order
ROW_HEIGHT = 58

ICONS = {
    # Three rising bars over a base line: the statistics.
    "icon_stats": ([
        "................",
        "................",
        "...........gg...",
        "...........gl...",
        "...........gl...",
        ".......yy..gl...",
        ".......yY..gl...",
        ".......yY..gl...",
        "...rr..yY..gl...",
        "...rR..yY..gl...",
        "...rR..yY..gl...",
        "...rR..yY..gl...",
        ".nnnnnnnnnnnnnn.",
        ".nnnnnnnnnnnnnn.",
        "................",
        "................",
    ], "The statistics: red, gold and green bars rising over a brown base."),
}


def sprites(ui):
    return ui.icon_sprites(ICONS)


def row(ui, i):
    y = (ROWS - 1) / 2 * ROW_HEIGHT - i * ROW_HEIGHT
    return ui.node(f"Row{i}", [ui.rect((540, ROW_HEIGHT), (0, y))], [
        ui.label("txtLabel", "Statistic", 28, (330, 46), (-95, 0), align="MiddleLeft"),
        ui.label("txtValue", "0", 30, (200, 46), (160, 0), align="MiddleRight", color="#FFE58A"),
    ])


def stats_window(ui):
    inset = ROWS * ROW_HEIGHT + 24
    rows = ui.node("List", [ui.rect((570, inset), (0, -36)), ui.image("bar_bg", sliced=True, raycast=False)],
                   [row(ui, i) for i in range(ROWS)])
    height = inset + 200
    bg = ui.node("BG", [ui.rect((620, height)), ui.image("panel", sliced=True)], [
        ui.icon("imgIcon", "icon_stats", 72, (-200, height / 2 - 64)),
        ui.label("txtTitle", "Statistics", 48, (380, 64), (20, height / 2 - 64), color=INK),
        rows,
        ui.close_button((-24, -24)),
    ])
    return ui.node(None, [ui.rect(**ui.STRETCH),
                          ui.window_info("Modal", "Scale", "Scale", 0.2, close_on_empty=True, mask=True)],
                   [ui.node("Root", [ui.rect(**ui.STRETCH)], [bg])]) | {
        "_note": "The player's running totals: time played, coins earned and spent, floors and levels bought, "
                 "prestiges, the best income, videos, time away and worlds completed."}


def templates(ui):
    return {"ui/Win_StatsWindow": stats_window(ui)}
