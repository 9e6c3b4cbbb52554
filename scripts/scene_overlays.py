"""The interface trees that stand in the factory scene, for the scene's templates.

    import scene_overlays
    scene_overlays.floor_ui()    # the floor button: "Block/productLineUI" of a floor template
    scene_overlays.factory_ui()  # the lock overlay: "FactoryUI" of a factory template
    scene_overlays.collect_ui()  # the collect panel: "collectUI" of a factory template

    scripts/scene_overlays.py OUTDIR   # writes the three as OUTDIR/{productLineUI,FactoryUI,collectUI}.json

Each returns one template node (a dict in the template format of assets/README.md) carrying a
WorldCanvas, laid out in canvas units (the canvas node is scaled 0.01: 100 units a scene unit).
The node helpers and the palette are those of make-ui-art.py, so the overlays look like the
rest of the interface.

Sizes are chosen for the tower as the camera sees it: a floor is 4.25 scene units (425 canvas
units) tall and the camera stands about 17 units away, so the screen's height shows about four
floors and one canvas unit is about three quarters of a reference pixel. Texts are therefore
40 units and more, and each floor's button fits in the lower half of its floor.
"""
import json
import pathlib
import runpy
import sys
import types

# The interface art script's helpers and palette, read as a module (its file
# name is no module name); run this way its main() does not run.
ui = types.SimpleNamespace(**runpy.run_path(str(pathlib.Path(__file__).with_name("make-ui-art.py"))))
# The payback advisor's line and best-buy tag, drawn as the upgrade rows draw theirs.
payback = types.SimpleNamespace(**runpy.run_path(str(pathlib.Path(__file__).parent / "ui_windows" / "payback.py")))

GOLD = "#FFE58A"
WHITE = "#FFF6E0"
# The lock overlay's panels stand over a whole floor slot: 425 units tall.
SLOT = (760, 360)
SLOT_PIVOT = (0.5, 0.14)  # 50 canvas units of the slot lie below its place


def canvas(name, size, children, scale=0.01, position=(0, 0, 0)):
    return {"name": name, "position": list(position), "scale": [scale, scale, scale],
            "components": [{"type": "WorldCanvas", "size": list(size)}], "children": children}


def pill(name, size, pos, children, sprite="bar_bg"):
    return ui.node(name, [ui.rect(size, pos), ui.image(sprite, sliced=True, raycast=False, scale=6)], children)


def coin_burst():
    # The coins a bought level throws up from the button. Particles live in
    # the world, so these figures are scene units, not canvas units.
    return {"type": "ParticleEffect", "burst": 12, "speed": 4.2, "spread": 60, "lifetime": 0.6,
            "gravity": [0, -14, 0], "startColor": GOLD, "endColor": "#F7C94800", "startSize": 0.18,
            "endSize": 0.08}


def floor_ui():
    stars = 5  # the level steps of a floor: 1 to 5
    star_row = {"type": "GridLayout", "cellSize": [48, 48], "spacing": [6, 0], "childAlignment": "MiddleLeft",
                "constraint": "FixedRowCount", "constraintCount": 1}
    return canvas("productLineUI", (600, 240), [
        # Level, with the prestige medal beside it once the floor has one.
        ui.node("level", [ui.rect((160, 64), (-200, 70)), ui.image("bar_bg", sliced=True, raycast=False, scale=6),
                          ui.text("Lv1", 44, color=WHITE, best_fit=True)],
                [ui.icon("IconMedal", "ranking1", 72, (124, 4))]),
        ui.node("TextEfficiency", [ui.rect((300, 64), (130, 70)),
                                   ui.image("bar_bg", sliced=True, raycast=False, scale=6),
                                   ui.text("0/s", 44, color=GOLD, best_fit=True)]),
        # The level-step bar; the unlit star slots ride on it so that both
        # go away together when the prestige button takes their place.
        ui.node("fillBg", [ui.rect((270, 26), (-150, -78)), ui.image("bar_bg", sliced=True, raycast=False, scale=3)], [
            ui.node("fill", [ui.rect(**ui.STRETCH),
                             ui.image("step_fill", sliced=True, raycast=False, scale=3) | {"imageType": "Filled",
                                                                                           "fillMethod": "Horizontal"}]),
            ui.node("starSlots", [ui.rect((270, 48), (0, 52)), dict(star_row)],
                    [ui.icon(f"slot{i + 1}", "star_off", 48) for i in range(stars)]),
        ]),
        ui.node("stars", [ui.rect((270, 48), (-150, -26)), dict(star_row)],
                [ui.icon(f"star{i + 1}", "star_on", 48) for i in range(stars)]),
        ui.node("btnUpgrade", [ui.rect((260, 112), (150, -50)), ui.image("btn_tint", sliced=True, color="#70C044"),
                               {"type": "Button"}], [
            # The lip under the face, tinted a shade darker than the face.
            ui.node("Shadow", [ui.rect((248, 14), (0, -62)), ui.image("btn_tint", sliced=True, raycast=False,
                                                                        color="#4B8429", scale=2)]),
            ui.node("Text", [ui.rect((240, 56), (0, 18)), ui.text("0", 46, best_fit=True)]),
            ui.node("FX_getCoin2", [ui.rect((10, 10), (0, 40))],
                    [ui.node("getcash", [ui.rect((10, 10)), coin_burst()])]),
            # On the button, under the price: the floor below leaves no room under it. The tag
            # sits on the button's top right corner, under the income text.
            payback.line(ui, (244, 34), (0, -28), 28, payback.LINE_ON_DARK, (100, 84), (118, 40), 24),
        ]),
        ui.node("btnReset", [ui.rect((240, 96), (150, -44)), ui.image("btn_prestige", sliced=True),
                             {"type": "Button"}], [
            ui.icon("Icon", "icon_prestige", 64, (-78, 2)),
            ui.node("Text", [ui.rect((150, 60), (30, 2)), ui.text("Prestige", 38, best_fit=True)]),
        ], active=False),
    ])


def factory_ui():
    # A panel's place (0, 500 + 425 x (p - 1)) is half a unit above the bottom of
    # its floor's slot: the panel stands on it, so it fills its own slot and
    # leaves the open floor below it uncovered.
    def panel(name, children, active=False):
        return ui.node(name, [ui.rect(SLOT, pivot=SLOT_PIVOT), ui.image("bar_bg", sliced=True, raycast=False, scale=8)],
                       children, active=active)

    def group(name, children, active=False):
        return ui.node(name, [ui.rect(SLOT)], children, active=active)

    def button(name, caption, pos, sprite="btn_green", icon=None, size=(300, 100), payback_line=False):
        kids = [ui.node("Text", [ui.rect((size[0] - 30 - (70 if icon else 0), 64), (35 if icon else 0, 2)),
                                 ui.text(caption, 44, best_fit=True)])]
        if icon:
            kids.insert(0, ui.icon("Icon", icon, 64, (-size[0] / 2 + 52, 2)))
        if payback_line:
            # Under the coin button, inside the panel; the tag on the button's top right corner.
            kids.append(payback.line(ui, (420, 34), (0, -size[1] / 2 - 24), 30, GOLD,
                                     (size[0] / 2 - 10, size[1] / 2 + 24 + 42), (136, 44), 26))
        return ui.node(name, [ui.rect(size, pos), ui.image(sprite, sliced=True), {"type": "Button"}], kids)

    def label(name, value, pos, size=48, color=WHITE, box=(700, 70)):
        return ui.node(name, [ui.rect(box, pos), ui.text(value, size, color=color, best_fit=True)])

    # The canvas is drawn only while its rectangle is in view, and its panels
    # stand anywhere up the tower (to 500 + 425 x 9 and a panel above its
    # origin): the rectangle spans the whole tower both ways.
    return canvas("FactoryUI", (800, 9600), [
        panel("Lock", [
            ui.icon("IconLock", "lock", 96, (0, 110)),
            label("TextEfficiency", "UnLock", (0, 26), 52, GOLD),
            button("btnUpgrade", "0", (0, -90), icon="coin_02", payback_line=True),
        ]),
        panel("TimeLock", [
            group("BuildingPermit", [
                ui.icon("IconLock", "lock", 96, (0, 110)),
                # Both permit labels are written by the overlay in the state
                # that shows them.
                label("TextEfficiency", "", (0, 26), 48, GOLD),
                button("btnUpgrade", "0", (0, -90), icon="coin_02", payback_line=True),
            ], active=True),
            group("BuildingPermitPending", [
                label("TextEfficiency", "", (0, 110), 44, GOLD, box=(700, 110)),
                label("TextTime", "0:00:00", (0, 18), 60),
                button("btnSkip", "Free", (-170, -100), icon="icon_video"),
                button("btnDiamond", "0", (170, -100), sprite="btn_orange", icon="diamond_11"),
            ]),
        ]),
    ])


def collect_ui():
    return canvas("collectUI", (380, 160), [
        ui.node("bg", [ui.rect((380, 160)), ui.image("bar_bg", sliced=True, raycast=False, scale=8)],
                [ui.icon("Icon", "coin_02", 80, (-140, 20))]),
        ui.node("txtCurCoin", [ui.rect((260, 70), (40, 28)), ui.text("0", 56, color=GOLD, best_fit=True)]),
        ui.node("txtEarn", [ui.rect((340, 50), (0, -44)), ui.text("0/s", 40, color=WHITE, best_fit=True)]),
    ])


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for tree in (floor_ui(), factory_ui(), collect_ui()):
        (out / f"{tree['name']}.json").write_text(json.dumps(ui.clean(tree), indent=2) + "\n")


if __name__ == "__main__":
    main()
