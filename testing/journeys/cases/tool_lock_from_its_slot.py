"""A user picks the Rectangle on the toolbar and turns its lock with the
slot's own lock toggle. Unlocked, the tool is used once: after a rectangle
Pan is the tool, and the toolbar (its tree too) shows Pan picked. Locked
again from the slot, the Rectangle stays picked after each rectangle."""

import os

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

LOCK = "Keep Rectangle picked"


def set_lock(app, on):
    toggle = app.wait_for("check box", LOCK)
    if accessible.is_checked(toggle) != on:
        app.click(toggle)
    app.wait_until(lambda: accessible.is_checked(toggle) == on, f"the Rectangle's lock to be {'on' if on else 'off'}")


def draw(app, page, top):
    app.drag([page.at(0.3 + 0.01 * i, top + 0.006 * i) for i in range(21)])


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "Boxes go below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    rectangle = steps.pick_tool(app, "Rectangle")
    set_lock(app, False)
    app.screenshot("tool-lock-off.png")
    draw(app, page, 0.3)
    pan = app.wait_for_control("Pan")
    app.wait_until(lambda: accessible.is_checked(pan), "Pan to show picked after the unlocked tool's one use")
    if accessible.is_checked(rectangle):
        raise JourneyFailure("the Rectangle still shows picked beside Pan")

    steps.pick_tool(app, "Rectangle")
    set_lock(app, True)
    for top in (0.5, 0.7):
        draw(app, page, top)
        # The new rectangle comes selected; the next one starts unselected.
        app.click(app.wait_for_control("Unselect"))
        app.wait_for_gone("push button", "Edit")
        app.wait_until(lambda: accessible.is_checked(rectangle),
                       "the locked Rectangle to stay picked")
    app.screenshot("tool-lock-on.png")
    if accessible.is_checked(app.wait_for_control("Pan")):
        raise JourneyFailure("Pan shows picked beside the locked Rectangle")
    # Both strokes of the locked tool drew: three rectangles in all.
    before = os.stat(sketch).st_mtime_ns
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(sketch).st_mtime_ns != before and len(judge.annotations(sketch, "/Square")) == 3,
                   "Sketch.pdf saved with three rectangles", timeout=30)
