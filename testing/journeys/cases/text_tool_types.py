"""A user picks the text box tool on the toolbar, as it comes (it does not
keep itself after each use), drags out a box on the page and types
"Kestrova" into it; Escape ends the typing. Picked again, a click on the
page opens a box too, which takes "Tapped". Ctrl+S saves both boxes into
the file with their typed text."""

import os

from journeys import judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
TYPED = "Kestrova"
CLICKED = "Tapped"
BOX = ("text", "Type here")


def typed_box(path, typed=TYPED):
    """The saved file's text boxes whose contents hold the typed text."""
    return [annotation for _, annotation in judge.annotations(path, "/FreeText")
            if typed in str(annotation.get("/Contents", ""))]


def type_into_open_box(app, typed):
    box = app.wait_for(*BOX, within=app.window())
    app.type(typed)
    app.wait_until(lambda: typed in (box.queryText().getText(0, -1) if box.queryText() else ""),
                   f"the box to hold {typed}")
    app.key("Escape")
    app.wait_for_gone(*BOX, within=app.window())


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
    type_into_open_box(app, TYPED)

    # A click, no drag, opens a box at the line clicked.
    steps.pick_tool(app, "Text box")
    journey.input.click(page.at(0.3, 0.85))
    type_into_open_box(app, CLICKED)

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(letter).st_mtime_ns != written_before and typed_box(letter)
                   and typed_box(letter, CLICKED),
                   f"Letter.pdf saved with text boxes holding {TYPED} and {CLICKED}", timeout=SAVE_SECONDS)
    judge.check_pdf(letter)
    if TYPED not in judge.text(letter) and not typed_box(letter):
        raise JourneyFailure(f"the saved file shows no {TYPED}")
