"""A user opens a file they may not write (its permissions allow reading
only): the title bar says at once that it is read only and that Save as
keeps changes, and offers Save as. They close the notice, draw a stroke with the pen and press
Ctrl+S: the app cannot write the file and offers Save as in its place. The
file on disk is left as it was."""

import os
import re

from journeys import judge, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

STEPS = 40
STROKE = [(0.3 + 0.4 * i / STEPS, 0.5) for i in range(STEPS + 1)]
STROKE_PIXELS = 100
NOTICE = re.compile("read only", re.IGNORECASE)


def around(points, margin=8):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Box(int(min(xs)) - margin, int(min(ys)) - margin,
               int(max(xs) - min(xs)) + 2 * margin, int(max(ys) - min(ys)) + 2 * margin)


def run(journey):
    locked = journey.pdf("Locked.pdf", [["Locked", "Nobody may change this file."]])
    os.chmod(locked, 0o444)
    with open(locked, "rb") as original:
        before = original.read()

    app = journey.start_app(locked)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_for(None, NOTICE)
    # It offers what it says keeps the changes.
    app.wait_for("push button", "Save as")
    journey.screenshot("read-only-notice.png")
    app.click(app.wait_for("push button", "OK"))
    app.wait_for_gone(None, NOTICE)

    steps.pick_tool(app, "Pen")
    page = app.visible_part(app.page_extents(1))
    points = [page.at(fx, fy) for fx, fy in STROKE]
    screen_before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(screen_before, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the page")

    app.key("ctrl+s")
    offer = app.wait_for_control("Save as")
    journey.screenshot("read-only-save.png")
    app.click(offer)
    app.wait_for("dialog", "Save As")

    with open(locked, "rb") as after:
        if after.read() != before:
            raise JourneyFailure("Locked.pdf was changed although nobody may write it")
    judge.check_pdf(locked)
