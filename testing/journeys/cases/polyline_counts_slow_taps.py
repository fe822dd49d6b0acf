"""A user takes the polyline measure from the toolbar's catalogue and taps
out four walls of a plan slowly, a good half second between taps, then taps
the last corner again to finish. Every tap counts: the measure shows four
sides, and its total is their sum (four inches of page at the page's scale,
1 mm to 1 mm). Saved, the file draws the same labels."""

import os
import re

from journeys import marks, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# The corners (PDF points): four sides of 72 points (an inch) each, and the
# last corner tapped again to finish.
CORNERS = [(100, 300), (172, 300), (172, 372), (244, 372), (244, 444)]
SIDES = len(CORNERS) - 1
# A person's pace: the seconds between taps.
PACE = 0.6
# Four inches, in millimetres.
TOTAL_MM = SIDES * 25.4
# A label: a number and its unit on a line of its own.
LABEL = re.compile(r"^\s*([0-9][0-9.,]*)\s*(mm|cm|m|in|ft|\"|')\s*$")


def labels(text):
    """The measure labels a page draws, as (value, unit), in drawing order."""
    found = []
    for line in text.splitlines():
        match = LABEL.match(line)
        if match:
            found.append((float(match.group(1).replace(",", "")), match.group(2)))
    return found


def judge_labels(found, where):
    if len(found) != SIDES + 1:
        raise JourneyFailure(f"{where} shows {len(found)} measure labels, not {SIDES} sides and a total: {found}")
    *sides, (total, unit) = sorted(found)
    if unit != "mm":
        raise JourneyFailure(f"{where}: the total is in {unit}, not in the page's millimetres")
    # Each label is rounded to its precision, a whole millimetre.
    if abs(total - sum(value for value, _ in sides)) > 0.5 * SIDES + 1e-9 or abs(total - TOTAL_MM) > 0.5:
        raise JourneyFailure(f"{where}: the total {total} {unit} is not the sum of the sides {sides} "
                             f"({TOTAL_MM:.1f} mm drawn)")


def run(journey):
    plan = journey.pdf("Plan.pdf", [["Plan", "Measure the walls."]])
    written_before = os.stat(plan).st_mtime_ns
    app = journey.start_app(plan)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # The measure is on the catalogue's Measure page.
    app.click(app.wait_for_control("Add a tool"))
    app.click(app.wait_for("page tab", "Measure"))
    app.click(app.wait_for_control("Add Measure polyline"))
    app.wait_for_control("Measure polyline")
    if app.find(*steps.TOOL_OPTIONS) is not None:
        app.key("Escape")
        app.wait_for_gone(*steps.TOOL_OPTIONS)

    # The taps, spaced as a person spaces them, in one go of the pointer.
    page = app.page_extents(1)
    taps = []
    for x, y in CORNERS + CORNERS[-1:]:
        taps += ["mousemove", "--sync", *marks.on_screen(page, x, y), "click", 1, "sleep", PACE]
    marks.xdotool(journey, *taps)

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(plan).st_mtime_ns != written_before and len(labels(marks.drawn_text(plan))) > 0,
                   "Plan.pdf saved with the measure", timeout=SAVE_SECONDS)
    app.screenshot("polyline-slow-taps.png")
    judge_labels(labels(marks.drawn_text(plan)), "the saved page")
