"""A user draws a stroke on a file and the app is killed before the file is
saved. The next start brings the tab back marked unsaved, the stroke still
on the page, and says once that unsaved changes to the file were recovered
from the last session."""

import json
import os
import re

from journeys import accessible, judge, steps
from journeys.profile import APP_FOLDER
from journeys.wait import JourneyFailure

from cases.pen_stroke_is_saved import STROKE, STROKE_PIXELS, around

NOTICE = re.compile(r"Unsaved changes to \u201cSketch\.pdf\u201d were recovered from your last session\.")


def kept_unsaved(journey):
    """The session file the next start reads names the tab as unsaved."""
    path = os.path.join(journey.profile.data, APP_FOLDER, "v2", "ActiveDocuments.json")
    try:
        with open(path, encoding="utf-8") as file:
            documents = json.load(file).get("Documents", [])
    except (OSError, ValueError):
        return False
    return any(entry.get("DisplayName") == "Sketch.pdf" and entry.get("IsModified") for entry in documents)


def run(journey):
    sketch = journey.pdf("Sketch.pdf", [["Sketch", "Draw below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Pen")
    page = app.page_extents(1)
    points = [app.visible_part(page).at(fx, fy) for fx, fy in STROKE]
    before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the page")
    app.wait_until(lambda: kept_unsaved(journey), "the session to note Sketch.pdf as unsaved")

    app.process.kill()
    journey.wait_for_exit(app.process, "the killed app")

    app = journey.start_app()
    app.wait_for("page tab", "Sketch.pdf")
    app.wait_for("label", NOTICE)
    journey.screenshot("recovered-notice.png")
    app.wait_until(lambda: accessible.description(app.find("page tab", "Sketch.pdf")) == "Unsaved changes",
                   "the recovered tab marked unsaved")
    steps.wait_for_drawn_page(app, 1)
    page = app.page_extents(1)
    points = [app.visible_part(page).at(fx, fy) for fx, fy in STROKE]
    if judge.ink_pixels(journey.grab(), around(points)) < STROKE_PIXELS:
        raise JourneyFailure("the stroke is not on the recovered page")
