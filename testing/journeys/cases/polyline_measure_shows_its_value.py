"""A user takes the polyline measure from the toolbar's catalogue, taps out
three walls of a plan and taps the last corner again to finish. The page
shows the measure's labels, its total among them, at once: nothing has to
redraw the page first, and the screen shows what the saved page draws.
Saved, the file keeps the total as the annotation's text."""

import os
import re

from journeys import judge, likeness, marks, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# The corners (PDF points): three sides of 72 points (an inch) each, and the
# last corner tapped again to finish.
CORNERS = [(100, 300), (172, 300), (172, 372), (244, 372)]
SIDES = len(CORNERS) - 1
# A person's pace: the seconds between taps.
PACE = 0.6
# Three inches, in millimetres, at the page's own scale of 1 mm to 1 mm.
TOTAL_MM = SIDES * 25.4
LABEL = re.compile(r"^\s*([0-9][0-9.,]*)\s*mm\s*$")
# The share of what the saved page draws by the measure that the screen
# shows within a pixel: the lines alone, without the labels, are some 70%.
ALIKE = 0.95


def polylines(path):
    return [annotation for _, annotation in judge.annotations(path, "/PolyLine")]


def contents(annotation):
    value = annotation.get("/Contents", "")
    return value[2:] if isinstance(value, str) and value.startswith("u:") else str(value)


def run(journey):
    plan = journey.pdf("Plan.pdf", [["Plan", "Measure the walls."]])
    written_before = os.stat(plan).st_mtime_ns
    app = journey.start_app(plan)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("Add a tool"))
    app.click(app.wait_for("page tab", "Measure"))
    app.click(app.wait_for_control("Add Measure polyline"))
    app.wait_for_control("Measure polyline")
    if app.find(*steps.TOOL_OPTIONS) is not None:
        app.key("Escape")
        app.wait_for_gone(*steps.TOOL_OPTIONS)

    page = app.page_extents(1)
    taps = []
    for x, y in CORNERS + CORNERS[-1:]:
        taps += ["mousemove", "--sync", *marks.on_screen(page, x, y), "click", 1, "sleep", PACE]
    marks.xdotool(journey, *taps)
    # The new measure comes selected; unselected, it is alone on the page as
    # it is read, without the selection's frame over its labels.
    app.click(app.wait_for("push button", "Unselect"))
    app.wait_for_gone("push button", "Unselect")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(plan).st_mtime_ns != written_before and polylines(plan),
                   "Plan.pdf saved with the measure", timeout=SAVE_SECONDS)
    judge.check_pdf(plan)

    # The screen beside the saved page drawn at its size, around the walls
    # and their labels.
    drawn = likeness.render_as_shown(plan, 1, page)
    region = marks.around([marks.on_screen(page, x, y) for x, y in CORNERS], margin=40)
    ink, _ = likeness.shown_share(journey.grab(), drawn, page, region)
    if ink == 0:
        raise JourneyFailure("the saved page draws nothing where the measure was tapped out")

    def alike():
        return likeness.shown_share(journey.grab(), drawn, page, region, reach=1)[1] >= ALIKE

    try:
        app.wait_until(alike, "the screen to show the measure's labels as the saved page draws them")
    finally:
        app.screenshot("polyline-measure.png")

    saved = polylines(plan)
    if len(saved) != 1:
        raise JourneyFailure(f"the saved page holds {len(saved)} polylines, not the one measure")
    text = contents(saved[0])
    match = LABEL.match(text)
    if not match:
        raise JourneyFailure(f"the saved measure's /Contents is {text!r}, not its total in millimetres")
    total = float(match.group(1).replace(",", ""))
    if abs(total - TOTAL_MM) > 0.5:
        raise JourneyFailure(f"the saved measure's total is {total} mm, not {TOTAL_MM:.1f} mm")
