"""A user picks the pen on the toolbar, draws a stroke over the first page
and saves with Ctrl+S: the stroke shows, the file on disk is sound, holds
one more ink annotation on that page, and draws the stroke where the page
was white."""

import os

from journeys import judge, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

# The stroke: across the page's white middle, from a quarter of the visible
# page's width to three quarters, in many small steps as a hand moves. A
# straight one: its ink is in the same place however many of the steps the
# app keeps.
STEPS = 60
STROKE = [(0.25 + 0.5 * i / STEPS, 0.5) for i in range(STEPS + 1)]
# New ink near the stroke that shows it is there, on the screen and in the
# saved page drawn at 72 dpi (a 300-pixel line at least a pixel wide).
STROKE_PIXELS = 150
# Around the stroke: the pen's width and rounding.
STROKE_MARGIN = 8
SAVE_SECONDS = 30


def page_one_inks(path):
    return [annotation for page, annotation in judge.annotations(path, "/Ink") if page == 1]


def around(points, margin=STROKE_MARGIN):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Box(int(min(xs)) - margin, int(min(ys)) - margin,
               int(max(xs) - min(xs)) + 2 * margin, int(max(ys) - min(ys)) + 2 * margin)


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "Write in the space below."]])
    inks_before = len(page_one_inks(notes))
    page_before = judge.render(notes, 1)
    written_before = os.stat(notes).st_mtime_ns

    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Pen")

    page = app.page_extents(1)
    points = [app.visible_part(page).at(fx, fy) for fx, fy in STROKE]
    screen_before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(screen_before, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the page")
    app.screenshot("pen-stroke.png")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(notes).st_mtime_ns != written_before and len(page_one_inks(notes)) > inks_before,
                   "Notes.pdf saved with the stroke", timeout=SAVE_SECONDS)
    judge.check_pdf(notes)
    inks = len(page_one_inks(notes))
    if inks != inks_before + 1:
        raise JourneyFailure(f"the saved file's first page holds {inks} ink annotations, not {inks_before + 1}")

    # The stroke's place on the screen, in the pixels of the saved page as
    # the PDF tools draw it: ink there now, where it was white.
    page_after = judge.render(notes, 1)
    sx, sy = page_after.size[0] / page.width, page_after.size[1] / page.height
    near = around([((x - page.x) * sx, (y - page.y) * sy) for x, y in points])
    drawn = judge.new_ink(page_before, page_after, near)
    if drawn < STROKE_PIXELS:
        raise JourneyFailure(f"the saved page has {drawn} new ink pixels where the stroke went "
                             f"({tuple(near)} at 72 dpi), fewer than {STROKE_PIXELS}")
