"""The interface trees that stand in the factory scene, for the scene's templates.

    import scene_overlays
    scene_overlays.floor_ui()    # the floor button: "Block/productLineUI" of a floor template
    scene_overlays.factory_ui()  # the lock overlay: "FactoryUI" of a factory template
    scene_overlays.collect_ui()  # the collect panel: "collectUI" of a factory template

Each returns one template node (a dict in the template format of assets/README.md) carrying a
WorldCanvas, laid out in canvas units (the canvas node is scaled 0.01: 100 units a scene unit).
The node helpers and the palette are those of make-ui-art.py, so the overlays look like the
rest of the interface.
"""
import importlib.util
import pathlib

_spec = importlib.util.spec_from_file_location("ui_art", pathlib.Path(__file__).with_name("make-ui-art.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)


def canvas(name, size, children, scale=0.01, position=(0, 0, 0)):
    return {"name": name, "position": list(position), "scale": [scale, scale, scale],
            "components": [{"type": "WorldCanvas", "size": list(size)}], "children": children}


def floor_ui():
    return canvas("productLineUI", (420, 160), [
        ui.node("level", [ui.rect((120, 40), (-140, 50)), ui.text("Lv1", 28)],
                [ui.icon("IconMedal", "badge", 32, (-70, 0))]),
        ui.node("TextEfficiency", [ui.rect((240, 40), (40, 50)), ui.text("0/s", 28)]),
        ui.node("btnUpgrade", [ui.rect((160, 64), (120, -20)), ui.image("btn_green", sliced=True),
                               {"type": "Button"}],
                [ui.node("Text", [ui.rect((150, 40)), ui.text("0", 26)]),
                 ui.node("FX_getCoin2", [ui.rect((10, 10))], [ui.node("getcash", [ui.rect((10, 10))])])]),
        ui.node("stars", [ui.rect((200, 30), (-100, -20))]),
        ui.node("fillBg", [ui.rect((200, 16), (-100, -50)), ui.image("bar_bg", sliced=True)],
                [ui.node("fill", [ui.rect(**ui.STRETCH), ui.image("bar_bg")])]),
        ui.node("btnReset", [ui.rect((160, 64), (120, -20)), ui.image("btn_orange", sliced=True),
                             {"type": "Button"}], active=False),
    ])


def factory_ui():
    def panel(name, children, active=False):
        return ui.node(name, [ui.rect((420, 300))], children, active=active)

    def button(name, caption):
        return ui.node(name, [ui.rect((200, 72)), ui.image("btn_green", sliced=True), {"type": "Button"}],
                       [ui.node("Text", [ui.rect((190, 44)), ui.text(caption, 26)])])

    def label(name, value=""):
        return ui.node(name, [ui.rect((400, 60), (0, 80)), ui.text(value, 28)])

    return canvas("FactoryUI", (100, 100), [
        panel("Lock", [button("btnUpgrade", "0"), label("TextEfficiency", "UnLock")]),
        panel("TimeLock", [
            panel("BuildingPermit", [button("btnUpgrade", "0"), label("TextEfficiency")], active=True),
            panel("BuildingPermitPending", [label("TextTime", "0:00:00"), button("btnSkip", "Free"),
                                            button("btnDiamond", "0"), label("TextEfficiency")]),
        ]),
    ])


def collect_ui():
    return canvas("collectUI", (300, 120), [
        ui.node("txtCurCoin", [ui.rect((280, 50), (0, 25)), ui.text("0", 34)]),
        ui.node("txtEarn", [ui.rect((280, 40), (0, -25)), ui.text("0/s", 26)]),
    ])
