"""A user draws a rectangle and an ink stroke, selects each in turn and
drags one of the selection's handles: the rectangle's bottom right corner
outwards, the stroke's right side further right. The saved rectangle is
larger both ways and the stroke's points are spread wider, not taller.
Each resize is one step of the undo history: Ctrl+Z takes back the resize
alone, and the shape stays."""

import os

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# How far the handles are dragged, in screen pixels (about page units at this zoom).
PULL = 60
# A saved size counts as grown when it is this much larger.
GROWN = 1.25
# A size that should not change may move this much (the frame's padding, rounding).
KEPT = 0.08
GRIP = "unknown"


def rectangle_box(path):
    squares = judge.annotations(path, "/Square")
    if len(squares) != 1:
        return None
    x1, y1, x2, y2 = (float(v) for v in squares[0][1]["/Rect"])
    return abs(x2 - x1), abs(y2 - y1)


def ink_span(path):
    inks = judge.annotations(path, "/Ink")
    if len(inks) != 1:
        return None
    points = [float(v) for stroke in inks[0][1].get("/InkList", []) for v in stroke]
    if len(points) < 4:
        return None
    xs, ys = points[0::2], points[1::2]
    return max(xs) - min(xs), max(ys) - min(ys)


def save_and_read(app, path, read, wanted, what):
    before = os.stat(path).st_mtime_ns
    app.key("ctrl+s")
    found = {}

    def saved():
        if os.stat(path).st_mtime_ns == before:
            return False
        found["value"] = read(path)
        return found["value"] is not None and wanted(found["value"])

    try:
        app.wait_until(saved, what, timeout=SAVE_SECONDS)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the file holds {found.get('value')}") from None
    judge.check_pdf(path)
    return found["value"]


def near(value, wanted):
    return abs(value - wanted) <= KEPT * wanted


def select(app, page, left, top, right, bottom):
    steps.pick_tool(app, "Rectangle select")
    app.drag([page.at(left + (right - left) * i / 20, top + (bottom - top) * i / 20) for i in range(21)])
    app.wait_for("push button", "Edit")


def pull(app, handle, dx, dy):
    """A mouse drag from the handle's middle, in small steps as a hand moves."""
    x, y = accessible.extents(app.wait_for(GRIP, handle)).center
    app.drag([(x + dx * i / 20, y + dy * i / 20) for i in range(21)])


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "Marks go below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Rectangle")
    app.drag([page.at(0.3 + 0.01 * i, 0.55 + 0.008 * i) for i in range(21)])
    steps.pick_tool(app, "Pen")
    app.drag([page.at(0.25 + 0.015 * i, 0.3 + 0.04 * ((i % 10) / 10 - 0.5)) for i in range(21)])
    box, span = save_and_read(app, sketch, lambda path: (rectangle_box(path), ink_span(path)),
                              lambda found: None not in found, "Sketch.pdf saved with the rectangle and the stroke")

    # The rectangle by its bottom right corner: wider and taller.
    select(app, page, 0.25, 0.5, 0.6, 0.8)
    pull(app, "Resize from the bottom right corner", PULL, PULL)
    app.screenshot("resized-rectangle.png")
    save_and_read(app, sketch, rectangle_box,
                  lambda found: found[0] >= box[0] * GROWN and found[1] >= box[1] * GROWN,
                  "Sketch.pdf saved with the rectangle larger both ways")
    app.key("ctrl+z")
    save_and_read(app, sketch, rectangle_box, lambda found: near(found[0], box[0]) and near(found[1], box[1]),
                  "Sketch.pdf saved with the resize undone and the rectangle kept")
    app.click(app.wait_for_control("Unselect"))
    app.wait_for_gone("push button", "Edit")

    # The stroke by its right side: its points spread wider, as tall as before.
    select(app, page, 0.2, 0.22, 0.6, 0.38)
    pull(app, "Resize from the right side", PULL * 2, 0)
    app.screenshot("resized-stroke.png")
    save_and_read(app, sketch, ink_span, lambda found: found[0] >= span[0] * GROWN and near(found[1], span[1]),
                  "Sketch.pdf saved with the stroke's points spread wider")
    app.key("ctrl+z")
    save_and_read(app, sketch, ink_span, lambda found: near(found[0], span[0]) and near(found[1], span[1]),
                  "Sketch.pdf saved with the stroke's resize undone")
    if rectangle_box(sketch) is None or not near(rectangle_box(sketch)[0], box[0]):
        raise JourneyFailure(f"the rectangle changed with the stroke's undo: {rectangle_box(sketch)}")
