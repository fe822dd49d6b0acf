"""A pen-first user takes the pen from the toolbar's catalogue and writes
three strokes in a row, as the app gives the pen: it stays the tool picked
after each stroke (no going back to Pan, no tip taking a stroke), every
stroke shows, and Ctrl+S saves all three into the file as ink."""

import os

from journeys import accessible, judge, marks, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
STROKE_PIXELS = 150
# Three strokes down the page's white lower half.
HEIGHTS = (0.55, 0.68, 0.81)


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "Three lines of writing below."]])
    written_before = os.stat(notes).st_mtime_ns
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    pen = steps.pick_tool(app, "Pen")

    page = app.visible_part(app.page_extents(1))
    for number, height in enumerate(HEIGHTS, start=1):
        points = marks.wavy(page, height)
        before = journey.grab()
        app.drag(points)
        app.wait_until(lambda: judge.new_ink(before, journey.grab(), marks.around(points)) >= STROKE_PIXELS,
                       f"stroke {number} to show on the page")
        if not accessible.is_checked(pen):
            raise JourneyFailure(f"after stroke {number} the pen is no longer the tool picked")
    app.screenshot("pen-keeps-drawing.png")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(notes).st_mtime_ns != written_before and len(judge.annotations(notes, "/Ink")) >= 3,
                   "Notes.pdf saved with three strokes", timeout=SAVE_SECONDS)
    judge.check_pdf(notes)
    inks = judge.annotations(notes, "/Ink")
    if len(inks) != 3:
        raise JourneyFailure(f"the saved file holds {len(inks)} ink annotations, not 3")
