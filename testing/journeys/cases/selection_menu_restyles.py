"""A user draws an ink stroke and a rectangle, then selects each in turn and
restyles it from the selection menu's Edit: the ink's colour and opacity,
the rectangle's outline colour, opacity, thickness and dash. Each change is
one step of the undo history: undone one at a time, the saved file loses
exactly the newest change each time."""

import math
import os
import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
NEAR = 0.01
INK_OPACITY = 40
SQUARE_OPACITY = 60
THICKNESS = 7
DASHED = "Dashed"
EDITOR = ("dialog", "")


def rgb(hex_colour):
    return [round(int(hex_colour[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]


def style_of(annotation):
    """What the journey changes of an annotation, as the saved file has it."""
    border = annotation.get("/BS") if isinstance(annotation.get("/BS"), dict) else {}
    colour = annotation.get("/C")
    return {
        "colour": [round(float(c), 3) for c in colour] if isinstance(colour, list) else colour,
        "opacity": round(float(annotation.get("/CA", 1)), 2),
        "width": round(float(border["/W"]), 2) if "/W" in border else None,
        "dashed": border.get("/S") == "/D",
    }


def saved_styles(path):
    inks = judge.annotations(path, "/Ink")
    squares = judge.annotations(path, "/Square")
    if len(inks) != 1 or len(squares) != 1:
        return None
    return {"ink": style_of(inks[0][1]), "rectangle": style_of(squares[0][1])}


def alike(saved, expected):
    for kind, wanted in expected.items():
        for key, value in wanted.items():
            have = saved[kind][key]
            if isinstance(value, list):
                if not isinstance(have, list) or any(abs(a - b) > NEAR for a, b in zip(have, value)):
                    return False
            elif isinstance(value, float):
                if have is None or abs(have - value) > NEAR:
                    return False
            elif have != value:
                return False
    return True


def save_and_expect(app, path, expected, what):
    before = os.stat(path).st_mtime_ns
    app.key("ctrl+s")
    found = {}

    def saved():
        if os.stat(path).st_mtime_ns == before:
            return False
        found["styles"] = saved_styles(path)
        return found["styles"] is not None and alike(found["styles"], expected)

    try:
        app.wait_until(saved, what, timeout=SAVE_SECONDS)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the file holds {found.get('styles')}, not {expected}") from None
    judge.check_pdf(path)


def select(app, page, left, top, right, bottom):
    """Selects what lies between the page's fractions with the rectangle
    select tool and opens the selection menu's editor."""
    steps.pick_tool(app, "Rectangle select")
    app.drag([page.at(left + (right - left) * i / 20, top + (bottom - top) * i / 20) for i in range(21)])
    app.click(app.wait_for_control("Edit"))
    return app.wait_for(*EDITOR)


def unselect(app):
    app.click(app.wait_for_control("Unselect"))
    app.wait_for_gone("push button", "Edit")


def open_row(app, editor, title):
    app.click(app.wait_for("menu item", title, within=editor))


def pick_new_colour(app, editor):
    swatches = [node for node in app.find_all("radio button", re.compile(r"^Colour #"), within=editor)
                if accessible.is_showing(node) and not accessible.is_checked(node)]
    if not swatches:
        raise JourneyFailure("the editor's colour row offers no other colour")
    swatch = swatches[0]
    app.click(swatch)
    app.wait_until(lambda: accessible.is_checked(swatch), f"{accessible.name(swatch)} to be picked")
    return rgb("#" + accessible.name(swatch).split("#")[1])


def enter_number(app, editor, name, value):
    box = app.wait_for("text", name, within=editor)
    app.click(box)
    app.key("ctrl+a")
    app.type(str(value))
    app.key("Return")
    app.wait_until(lambda: box.queryText().getText(0, -1).strip() == str(value), f"the {name} box to show {value}")


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "Marks go below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    # A wavy stroke in the upper half, a rectangle in the lower.
    steps.pick_tool(app, "Pen")
    app.drag([page.at(0.2 + 0.02 * i, 0.35 + 0.03 * math.sin(i / 3)) for i in range(31)])
    steps.pick_tool(app, "Rectangle")
    app.drag([page.at(0.3 + 0.01 * i, 0.65 + 0.008 * i) for i in range(21)])
    save_and_expect(app, sketch, {}, "Sketch.pdf saved with the stroke and the rectangle")
    states = [saved_styles(sketch)]

    def changed(kind, **values):
        state = {k: dict(v) for k, v in states[-1].items()}
        state[kind].update(values)
        states.append(state)

    # The ink: its colour, then its opacity.
    editor = select(app, page, 0.15, 0.27, 0.85, 0.45)
    open_row(app, editor, "Colour")
    changed("ink", colour=pick_new_colour(app, editor))
    enter_number(app, editor, "Opacity", INK_OPACITY)
    changed("ink", opacity=INK_OPACITY / 100)
    unselect(app)

    # The rectangle: outline colour, opacity, thickness, dash.
    editor = select(app, page, 0.25, 0.6, 0.6, 0.9)
    open_row(app, editor, "Stroke")
    changed("rectangle", colour=pick_new_colour(app, editor))
    enter_number(app, editor, "Opacity", SQUARE_OPACITY)
    changed("rectangle", opacity=SQUARE_OPACITY / 100)
    open_row(app, editor, "Thickness")
    enter_number(app, editor, "Size", THICKNESS)
    changed("rectangle", width=float(THICKNESS))
    open_row(app, editor, "Dash pattern")
    dashed = app.wait_for("list item", DASHED, within=editor)
    app.click(dashed)
    changed("rectangle", dashed=True)
    unselect(app)

    save_and_expect(app, sketch, states[-1], "Sketch.pdf saved with every change")
    # Undone one at a time: each undo takes back exactly the newest change.
    for step in range(len(states) - 1, 0, -1):
        app.click(app.wait_for_control("Undo"))
        save_and_expect(app, sketch, states[step - 1], f"Sketch.pdf saved with change {step} undone")
