"""A user picks the pen on the toolbar, draws a stroke over the first page
and saves with Ctrl+S: the file on disk is sound, holds one more ink
annotation, and draws the stroke where the page was white."""

import os

from journeys import judge, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

# The stroke: a zigzag across the page's white middle, as fractions of the
# page's visible part, in small steps as a hand moves.
STROKE = [(0.25 + 0.5 * i / 40, 0.5 + 0.04 * abs((i % 10) - 5) / 5) for i in range(41)]
# New dark pixels of the saved page near the stroke that show it is there.
STROKE_PIXELS = 40
# Around the stroke, in the saved page's pixels: the pen's width, rounding.
STROKE_MARGIN = 8
SAVE_SECONDS = 30


def page_one_inks(path):
    return [annotation for page, annotation in judge.annotations(path, "/Ink") if page == 1]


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
    visible = app.visible_part(page)
    points = [visible.at(fx, fy) for fx, fy in STROKE]
    app.drag(points)
    app.screenshot("pen-stroke.png")
    app.key("ctrl+s")

    def saved():
        return (os.stat(notes).st_mtime_ns != written_before
                and len(page_one_inks(notes)) > inks_before)

    app.wait_until(saved, "Notes.pdf saved with the stroke", timeout=SAVE_SECONDS)
    judge.check_pdf(notes)
    inks = len(page_one_inks(notes))
    if inks != inks_before + 1:
        raise JourneyFailure(f"the saved file's first page holds {inks} ink annotations, not {inks_before + 1}")

    # The stroke's place on the screen, in the pixels of the page as drawn by
    # the PDF tools: it is dark there now, and was white.
    page_after = judge.render(notes, 1)
    sx, sy = page_after.size[0] / page.width, page_after.size[1] / page.height
    xs = [(x - page.x) * sx for x, _ in points]
    ys = [(y - page.y) * sy for _, y in points]
    near = Box(int(min(xs)) - STROKE_MARGIN, int(min(ys)) - STROKE_MARGIN,
               int(max(xs) - min(xs)) + 2 * STROKE_MARGIN, int(max(ys) - min(ys)) + 2 * STROKE_MARGIN)
    drawn = judge.newly_dark(page_before, page_after, near)
    if drawn < STROKE_PIXELS:
        raise JourneyFailure(f"the saved page has {drawn} new dark pixels where the stroke went "
                             f"({tuple(near)} at 72 dpi), fewer than {STROKE_PIXELS}")
