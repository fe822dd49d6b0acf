"""A user draws a rectangle, an ellipse, a line, an arrow and an ink stroke,
then selects each in turn with a rubber band and opens the selection's
Edit. Each kind's editor lists the rows that kind has: outline colour,
thickness, dash pattern and fill for the two closed shapes, colour,
thickness, dash pattern, both line ends and line style for a line and an
arrow, the colour for ink. The user picks another colour on each and, where
the editor has a thickness, types another one. The saved file carries the
new /C of each and the new /BS /W of each shape."""

import os
import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
NEAR = 0.01
EDITOR = ("dialog", "")
LINE_ROWS = ["Colour", "Thickness", "Dash pattern", "Start line ending", "End line ending", "Line style"]
# kind: (tool, height on the page, subtype, the rows its editor lists, its new thickness)
KINDS = {
    "rectangle": ("Rectangle", 0.28, "/Square", ["Stroke", "Thickness", "Dash pattern", "Border", "Fill"], 5),
    "ellipse": ("Ellipse", 0.42, "/Circle", ["Stroke", "Thickness", "Dash pattern", "Fill"], 6),
    "line": ("Line", 0.56, "/Line", LINE_ROWS, 7),
    "arrow": ("Arrow", 0.68, "/Line", LINE_ROWS, 8),
    "ink": ("Pen", 0.80, "/Ink", ["Colour"], None),
}


def rgb(hex_colour):
    return [round(int(hex_colour[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]


def style_of(annotation):
    border = annotation.get("/BS") if isinstance(annotation.get("/BS"), dict) else {}
    colour = annotation.get("/C")
    return {
        "colour": [round(float(c), 3) for c in colour] if isinstance(colour, list) else None,
        "width": round(float(border["/W"]), 2) if "/W" in border else None,
        "top": max(float(annotation["/Rect"][1]), float(annotation["/Rect"][3])),
        "arrow": "/LE" in annotation and any(end != "/None" for end in annotation["/LE"]),
    }


def saved_styles(path):
    """Each kind's colour and width, the kinds told apart by subtype and,
    for the two lines, by the arrow's line end."""
    found = {}
    for kind, (_, _, subtype, _, _) in KINDS.items():
        for _, annotation in judge.annotations(path, subtype):
            style = style_of(annotation)
            if subtype == "/Line" and style["arrow"] != (kind == "arrow"):
                continue
            found.setdefault(kind, []).append(style)
    if sorted(found) != sorted(KINDS) or any(len(styles) != 1 for styles in found.values()):
        return None
    return {kind: styles[0] for kind, styles in found.items()}


def matches(saved, expected):
    for kind, wanted in expected.items():
        for key, value in wanted.items():
            have = saved[kind][key]
            if have is None:
                return False
            if isinstance(value, list):
                if any(abs(a - b) > NEAR for a, b in zip(have, value)):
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
        return found["styles"] is not None and matches(found["styles"], expected)

    try:
        app.wait_until(saved, what, timeout=SAVE_SECONDS)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the file holds {found.get('styles')}, not {expected}") from None
    judge.check_pdf(path)
    return found["styles"]


def unselect(app):
    unselect_button = app.find_control("Unselect")
    if unselect_button is not None:
        app.click(unselect_button)
        app.wait_for_gone("push button", "Edit")


def open_editor(app, kind, rows):
    app.click(app.wait_for_control("Edit"))
    editor = app.wait_for(*EDITOR)

    def listed():
        names = [accessible.name(node) for node in app.find_all("menu item", None, within=editor)]
        return names if names == rows else None

    try:
        app.wait_until(listed, f"the {kind}'s editor to list {rows}", timeout=10)
    except JourneyFailure as failure:
        names = [accessible.name(node) for node in app.find_all("menu item", None, within=editor)]
        raise JourneyFailure(f"{failure}: it lists {names} in {accessible.describe(editor)}") from None
    return editor


def pick_new_colour(app, editor, row):
    app.click(app.wait_for("menu item", row, within=editor))
    swatches = [node for node in app.find_all("radio button", re.compile(r"^Colour #"), within=editor)
                if not accessible.is_checked(node)]
    if not swatches:
        raise JourneyFailure(f"the editor's {row} row offers no other colour")
    swatch = swatches[len(swatches) // 2]
    app.click(swatch)
    app.wait_until(lambda: accessible.is_checked(swatch), f"{accessible.name(swatch)} to be picked")
    return rgb("#" + accessible.name(swatch).split("#")[1])


def type_thickness(app, editor, thickness):
    app.click(app.wait_for("menu item", "Thickness", within=editor))
    box = app.wait_for("text", "Size", within=editor)
    app.click(box)
    app.key("ctrl+a")
    app.type(str(thickness))
    app.key("Return")


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "Shapes go below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    for kind, (tool, fy, _, _, _) in KINDS.items():
        steps.pick_tool(app, tool)
        app.drag([page.at(0.35 + 0.015 * i, fy + 0.003 * i) for i in range(21)])
        unselect(app)
    save_and_expect(app, sketch, {}, "Sketch.pdf saved with all five marks")

    expected = {}
    for kind, (_, fy, _, rows, thickness) in KINDS.items():
        steps.pick_tool(app, "Rectangle select")
        app.drag([page.at(0.3 + 0.025 * i, fy - 0.03 + 0.009 * i) for i in range(11)])
        editor = open_editor(app, kind, rows)
        app.screenshot(f"edit-panel-{kind}.png")
        expected[kind] = {"colour": pick_new_colour(app, editor, rows[0])}
        if thickness is not None:
            type_thickness(app, editor, thickness)
            expected[kind]["width"] = float(thickness)
        app.key("Escape")
        app.wait_for_gone(*EDITOR)
        save_and_expect(app, sketch, expected, f"Sketch.pdf saved with the {kind} restyled")
        unselect(app)
