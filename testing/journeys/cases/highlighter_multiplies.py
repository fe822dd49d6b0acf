"""A user picks the highlighter and draws it across the page's title: while
the stroke is drawn, and once it is down, the page shows the marker's yellow
on the paper while the black letters under it stay black, as a highlighter
on paper does (not a yellow film laid over the words). Saved, the file
shows the same to other readers."""

import os

from journeys import judge, marks, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# The title "Report", 36 pt at (72, 700): its letters lie in this box (PDF
# points); the marker runs along its middle, 20 points wide, and the letters
# are counted inside the band it covers.
TITLE = (72, 700, 190, 726)
BAND = (72, 707, 190, 719)
# Most of the title's dark pixels stay dark under the marker.
KEPT = 0.7
# Marker pixels that show the stroke is there: yellow on the paper.
YELLOW_PIXELS = 200


def yellow_pixels(image, box):
    """Paper turned yellow: red and green high, blue clearly lower."""
    crop = image.convert("RGB").crop((box.x, box.y, box.x + box.width, box.y + box.height))
    return sum(1 for r, g, b in crop.getdata() if r > 200 and g > 180 and b < r - 50)


def band_box(page_box):
    left, bottom, right, top = BAND
    x0, y0 = marks.on_screen(page_box, left, top)
    x1, y1 = marks.on_screen(page_box, right, bottom)
    return Box(x0, y0, x1 - x0, y1 - y0)


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "A line to mark up."]])
    written_before = os.stat(report).st_mtime_ns
    page_before = judge.render(report, 1)
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Highlighter")

    page = app.page_extents(1)
    letters = band_box(page)
    dark_before = marks.dark_pixels(journey.grab(), letters)
    if dark_before < 50:
        raise JourneyFailure(f"the title's middle shows only {dark_before} dark pixels at {tuple(letters)}")

    # Across the title's middle, the button held while the screen is looked at.
    y = (TITLE[1] + TITLE[3]) / 2
    points = [marks.on_screen(page, TITLE[0] - 6 + (TITLE[2] - TITLE[0] + 12) * i / 30, y) for i in range(31)]
    moves = ["mousemove", "--sync", *points[0], "mousedown", 1]
    for point in points[1:]:
        moves += ["mousemove", *point]
    marks.xdotool(journey, *moves)
    stroke = marks.around(points, 12)
    try:
        shown = app.wait_until(lambda: (lambda image: image if yellow_pixels(image, stroke) >= YELLOW_PIXELS else None)(
            journey.grab()), "the marker to show while it is drawn")
        kept = marks.dark_pixels(shown, letters)
        if kept < KEPT * dark_before:
            raise JourneyFailure(f"while drawn, {kept} of the title's {dark_before} dark pixels stay dark: "
                                 "the marker lies over the letters")
    finally:
        marks.xdotool(journey, "mouseup", 1)

    def marked():
        image = journey.grab()
        return image if yellow_pixels(image, stroke) >= YELLOW_PIXELS and \
            marks.dark_pixels(image, letters) >= KEPT * dark_before else None

    app.wait_until(marked, "the stroke down, yellow on the paper and the letters still dark")
    app.screenshot("highlighter.png")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(report).st_mtime_ns != written_before and judge.annotations(report, "/Ink"),
                   "Report.pdf saved with the highlight", timeout=SAVE_SECONDS)
    judge.check_pdf(report)
    # Another reader, at 72 dpi: the title as dark as before the marker.
    page_after = judge.render(report, 1)
    scale = page_after.size[0] / marks.PAGE_WIDTH
    drawn_letters = Box(round(BAND[0] * scale), round((marks.PAGE_HEIGHT - BAND[3]) * scale),
                        round((BAND[2] - BAND[0]) * scale), round((BAND[3] - BAND[1]) * scale))
    dark_saved, dark_original = marks.dark_pixels(page_after, drawn_letters), marks.dark_pixels(page_before, drawn_letters)
    if dark_saved < KEPT * dark_original:
        raise JourneyFailure(f"saved, {dark_saved} of the title's {dark_original} dark pixels stay dark")
