"""The payback advisor's look, shared by the tower's buttons and the upgrade rows: the line under a coin
button ("pays back in 3m 20s") and the best-buy tag on the one that pays back soonest."""

LINE_ON_DARK = "#FFF6E0"  # under the tower's buttons, on the scene
LINE_ON_CARD = "#3B2417"  # under an upgrade row's button, on its warm white card
TAG_TEXT = "#FFF6E0"


def sprites(ui):
    rows = ui.rounded(16, 12, 4, "g", light="l", lip="G")
    ui.check("payback_tag", rows)
    return {"payback_tag": ui.sprite_json(rows, "The best-buy tag: a green pill with a dark-brown rim, sliced.",
                                          [5, 5, 5, 5])}


def templates(ui):
    return {}


def line(ui, size, pos, font, color, tag_pos, tag_size=(120, 40), tag_font=24, backdrop=None):
    """The line node ("txtPayback", below its coin button) with the tag ("imgBest") on the button's
    corner; both hidden until the advisor writes them. `backdrop` is a sliced sprite behind the text,
    for a line that stands on the scene."""
    tag = ui.node("imgBest", [ui.rect(tag_size, tag_pos), ui.image("payback_tag", sliced=True, raycast=False,
                                                                   scale=3)],
                  [ui.label("Text", "BEST BUY", tag_font, (tag_size[0] - 12, tag_size[1] - 8), color=TAG_TEXT)],
                  active=False)
    comps = [ui.rect(size, pos)]
    if backdrop:
        comps.append(ui.image(backdrop, sliced=True, raycast=False, scale=4))
    comps.append(ui.text("", font, color=color, best_fit=True))
    return ui.node("txtPayback", comps, [tag], active=False)
