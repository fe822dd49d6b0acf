"""A new user with no touch screen opens a document: the default toolbar has
no pen (that device's favourites hold none), so they take it from the
toolbar's catalogue ("Add a tool", then "Add Pen") and draw a stroke; it
shows, and Ctrl+S saves it into the file as ink."""

import os

from journeys import judge, marks, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# A straight stroke across the page's white lower half.
STROKE = [(0.2 + 0.6 * i / 40, 0.6) for i in range(41)]
STROKE_PIXELS = 150


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "Write in the space below."]])
    written_before = os.stat(notes).st_mtime_ns
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # Without touch the favourites start with the text box: no pen yet.
    app.wait_for_control("Text box")
    if app.find_control("Pen") is not None:
        raise JourneyFailure("a pen is on the default toolbar of a device without touch")
    steps.pick_tool(app, "Pen")

    page = app.visible_part(app.page_extents(1))
    points = [page.at(fx, fy) for fx, fy in STROKE]
    before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), marks.around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the page")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(notes).st_mtime_ns != written_before and judge.annotations(notes, "/Ink"),
                   "Notes.pdf saved with the stroke", timeout=SAVE_SECONDS)
    judge.check_pdf(notes)
    inks = judge.annotations(notes, "/Ink")
    if len(inks) != 1:
        raise JourneyFailure(f"the saved file holds {len(inks)} ink annotations, not 1")
