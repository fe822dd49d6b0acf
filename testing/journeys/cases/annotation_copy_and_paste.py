"""A user draws a rectangle, copies it with Ctrl+C and pastes it with
Ctrl+V: a second rectangle shows just beside the first, and the saved file
holds both. The page menu's Paste, opened over an empty place, adds a
third."""

import os

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30


def rectangles(path):
    return [[round(float(v)) for v in annotation["/Rect"]] for _, annotation in judge.annotations(path, "/Square")]


def save_and_count(app, path, count, what):
    before = os.stat(path).st_mtime_ns
    app.key("ctrl+s")
    found = {}

    def saved():
        if os.stat(path).st_mtime_ns == before:
            return False
        found["rectangles"] = rectangles(path)
        return len(found["rectangles"]) == count

    try:
        app.wait_until(saved, what, timeout=SAVE_SECONDS)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the file holds {found.get('rectangles')}") from None
    judge.check_pdf(path)
    return found["rectangles"]


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "One box, then its copies."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Rectangle")
    app.drag([page.at(0.2 + 0.01 * i, 0.35 + 0.005 * i) for i in range(21)])
    save_and_count(app, sketch, 1, "Sketch.pdf saved with the rectangle")
    steps.pick_tool(app, "Pan")
    app.click_at(page.at(0.2, 0.4))
    app.wait_for("push button", "Edit")
    app.key("ctrl+c")
    before = journey.grab()

    # Ctrl+V lays the copy a little below and right of the original.
    app.key("ctrl+v")
    pasted = save_and_count(app, sketch, 2, "Sketch.pdf saved with the pasted rectangle")
    if pasted[0] == pasted[1]:
        raise JourneyFailure(f"the copy lies exactly on the original: {pasted}")
    near = accessible.Box(page.x, page.y + page.height // 4, page.width // 2, page.height // 3)
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), near) > 20,
                   "the pasted rectangle on the screen beside the first")
    app.screenshot("annotation-pasted.png")

    # The page menu's Paste, by the mouse, opened over an empty place.
    unselect = app.find_control("Unselect")
    if unselect is not None:
        app.click(unselect)
    app.journey.input.click(page.at(0.25, 0.8), button=3)
    paste = app.wait_for("push button", "Paste")
    app.wait_until(lambda: accessible.is_enabled(paste), "the page menu's Paste to take a press")
    app.click(paste)
    save_and_count(app, sketch, 3, "Sketch.pdf saved with the rectangle pasted from the page menu")
