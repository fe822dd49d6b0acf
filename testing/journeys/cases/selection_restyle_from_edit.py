"""A user draws an ink stroke and a rectangle and restyles each from the
selection bar's Edit. The stroke, picked with a tap of the Pan tool, gets
another colour with the mouse; the rectangle, picked with a rubber band,
gets another outline colour with the mouse and another thickness from the
keyboard alone (the arrows walk the editor's rows, Enter opens one, Tab
reaches its number box). The saved file carries the stroke's /C, the
rectangle's /C and its /BS /W, and each change is one undo step."""

import os
import re

import pyatspi

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
NEAR = 0.01
THICKNESS = 6
EDITOR = ("dialog", "")


def rgb(hex_colour):
    return [round(int(hex_colour[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]


def style_of(annotation):
    border = annotation.get("/BS") if isinstance(annotation.get("/BS"), dict) else {}
    colour = annotation.get("/C")
    return {
        "colour": [round(float(c), 3) for c in colour] if isinstance(colour, list) else None,
        "width": round(float(border["/W"]), 2) if "/W" in border else None,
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
            if value is None:
                continue
            if have is None:
                return False
            if isinstance(value, list):
                if not isinstance(have, list) or any(abs(a - b) > NEAR for a, b in zip(have, value)):
                    return False
            elif abs(have - value) > NEAR:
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
    return found["styles"]


def open_editor(app):
    app.click(app.wait_for_control("Edit"))
    editor = app.wait_for(*EDITOR)
    app.wait_until(lambda: accessible.extents(editor).width > 100 and accessible.extents(editor).height > 30,
                   "the editor to show its rows")
    return editor


def unselect(app):
    app.click(app.wait_for_control("Unselect"))
    app.wait_for_gone("push button", "Edit")


def pick_new_colour(app, editor):
    swatches = [node for node in app.find_all("radio button", re.compile(r"^Colour #"), within=editor)
                if accessible.is_showing(node) and not accessible.is_checked(node)]
    if not swatches:
        raise JourneyFailure("the editor's colour row offers no other colour")
    swatch = swatches[0]
    app.click(swatch)
    app.wait_until(lambda: accessible.is_checked(swatch), f"{accessible.name(swatch)} to be picked")
    return rgb("#" + accessible.name(swatch).split("#")[1])


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "Marks go below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Pen")
    app.drag([page.at(0.2 + 0.02 * i, 0.35) for i in range(31)])
    steps.pick_tool(app, "Rectangle")
    app.drag([page.at(0.3 + 0.01 * i, 0.6 + 0.008 * i) for i in range(21)])
    states = [save_and_expect(app, sketch, {}, "Sketch.pdf saved with the stroke and the rectangle")]

    def changed(kind, **values):
        state = {k: dict(v) for k, v in states[-1].items()}
        state[kind].update(values)
        states.append(state)

    # The stroke: a tap on it with Pan, Edit, its colour row by the mouse.
    steps.pick_tool(app, "Pan")
    app.click_at(page.at(0.5, 0.35))
    editor = open_editor(app)
    app.screenshot("restyle-stroke-editor.png")
    app.click(app.wait_for("menu item", "Colour", within=editor))
    changed("ink", colour=pick_new_colour(app, editor))
    save_and_expect(app, sketch, states[-1], "Sketch.pdf saved with the stroke's new colour")
    unselect(app)

    # The rectangle: its outline colour by the mouse, its thickness by the keyboard.
    steps.pick_tool(app, "Rectangle select")
    app.drag([page.at(0.25 + 0.02 * i, 0.55 + 0.02 * i) for i in range(16)])
    editor = open_editor(app)
    app.click(app.wait_for("menu item", "Stroke", within=editor))
    changed("rectangle", colour=pick_new_colour(app, editor))
    save_and_expect(app, sketch, states[-1], "Sketch.pdf saved with the rectangle's new colour")
    app.key("Escape")
    app.wait_for_gone(*EDITOR)
    editor = open_editor(app)
    app.key("Down")
    app.key("Return")
    box = app.wait_for("text", "Size", within=editor)
    app.key("Tab")
    app.key("Tab")
    app.wait_until(lambda: accessible.has_state(box, pyatspi.STATE_FOCUSED), "the size box to take the keyboard")
    app.key("ctrl+a")
    app.type(str(THICKNESS))
    app.key("Return")
    app.screenshot("restyle-rectangle-thickness.png")
    changed("rectangle", width=float(THICKNESS))
    # Escape closes the editor; the selection stays.
    app.key("Escape")
    app.wait_for_gone(*EDITOR)
    save_and_expect(app, sketch, states[-1], "Sketch.pdf saved with the rectangle's new thickness")
    unselect(app)

    # Undone one at a time: each undo takes back exactly the newest change.
    for step in range(len(states) - 1, 0, -1):
        app.click(app.wait_for_control("Undo"))
        save_and_expect(app, sketch, states[step - 1], f"Sketch.pdf saved with change {step} undone")
