"""A user whose profile names her Ada Lovelace draws a pen stroke on the first
page and saves with Ctrl+S: the saved ink annotation names her as its author,
so other readers of the file show who wrote it."""

import os

from journeys import judge, steps
from journeys.wait import JourneyFailure

STEPS = 40
STROKE = [(0.3 + 0.4 * i / STEPS, 0.6) for i in range(STEPS + 1)]
SAVE_SECONDS = 30


def page_one_inks(path):
    return [annotation for page, annotation in judge.annotations(path, "/Ink") if page == 1]


def text_of(value):
    # qpdf writes text strings as "u:..." and byte strings as "b:...".
    if isinstance(value, str) and value[:2] in ("u:", "b:"):
        return value[2:]
    return value


def run(journey):
    journey.profile.write_setting("UserFirstName", "Ada", "roaming")
    journey.profile.write_setting("UserLastName", "Lovelace", "roaming")
    notes = journey.pdf("Notes.pdf", [["Notes", "Write in the space below."]])
    written_before = os.stat(notes).st_mtime_ns

    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Pen")

    page = app.page_extents(1)
    app.drag([app.visible_part(page).at(fx, fy) for fx, fy in STROKE])
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(notes).st_mtime_ns != written_before and page_one_inks(notes),
                   "Notes.pdf saved with the stroke", timeout=SAVE_SECONDS)
    app.screenshot("authored-stroke.png")
    judge.check_pdf(notes)
    authors = [text_of(ink.get("/T")) for ink in page_one_inks(notes)]
    if authors != ["Ada Lovelace"]:
        raise JourneyFailure(f"the saved ink names {authors!r} as its author, not 'Ada Lovelace'")
