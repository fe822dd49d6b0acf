"""A user picks the text box tool on the toolbar, as it comes (it does not
keep itself after each use), drags out a box on the page and types
"Kestrova" into it; Escape ends the typing, and Ctrl+S saves the box into
the file with the typed text."""

import os

from journeys import judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
TYPED = "Kestrova"


def typed_box(path):
    """The saved file's text boxes whose contents hold the typed text."""
    return [annotation for _, annotation in judge.annotations(path, "/FreeText")
            if TYPED in str(annotation.get("/Contents", ""))]


def run(journey):
    letter = journey.pdf("Letter.pdf", [["Letter", "Add a note below."]])
    written_before = os.stat(letter).st_mtime_ns
    app = journey.start_app(letter)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Text box")

    # A box dragged out over the page's white lower half opens for typing.
    page = app.visible_part(app.page_extents(1))
    app.drag([page.at(0.2 + 0.02 * i, 0.6 + 0.004 * i) for i in range(21)])
    box = app.wait_for("text", "Type here", within=app.window())
    app.type(TYPED)
    app.wait_until(lambda: TYPED in (box.queryText().getText(0, -1) if box.queryText() else ""),
                   f"the box to hold {TYPED}")
    app.key("Escape")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(letter).st_mtime_ns != written_before and typed_box(letter),
                   f"Letter.pdf saved with a text box holding {TYPED}", timeout=SAVE_SECONDS)
    judge.check_pdf(letter)
    if TYPED not in judge.text(letter) and not typed_box(letter):
        raise JourneyFailure(f"the saved file shows no {TYPED}")
