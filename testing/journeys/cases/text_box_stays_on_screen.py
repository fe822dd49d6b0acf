"""A user picks the text box tool, drags out a box over the page's white
lower half, types "Kestrova" and ends the typing with Escape. The box's
text stays drawn on the page after the typing ends, and stays after the
save; the saved page, as the PDF tools draw it, shows the text where the
screen shows it."""

import os

from journeys import judge, likeness, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
TYPED = "Kestrova"
BOX = ("text", "Type here")
# Ink of eight letters at the tool's size: some dozens of pixels at least.
TEXT_PIXELS = 40
# The share of the text's ink that the screen and the saved page, drawn at
# the screen's size, have in common (anti-aliased edges differ).
ALIKE = 0.8


def typed_box(path):
    return [annotation for _, annotation in judge.annotations(path, "/FreeText")
            if TYPED in str(annotation.get("/Contents", ""))]


def run(journey):
    letter = journey.pdf("Letter.pdf", [["Letter", "Add a note below."]])
    written_before = os.stat(letter).st_mtime_ns
    app = journey.start_app(letter)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Text box")

    page = app.page_extents(1)
    visible = app.visible_part(page)
    start, end = visible.at(0.2, 0.6), visible.at(0.6, 0.63)
    # Around the box: a line of text above or below the drag, its width.
    region = Box(start[0] - 10, start[1] - 60, end[0] - start[0] + 120, end[1] - start[1] + 120)
    screen_before = journey.grab()
    app.drag([(start[0] + (end[0] - start[0]) * i // 20, start[1] + (end[1] - start[1]) * i // 20)
              for i in range(21)])
    box = app.wait_for(*BOX, within=app.window())
    app.type(TYPED)
    app.wait_until(lambda: TYPED in (box.queryText().getText(0, -1) if box.queryText() else ""),
                   f"the box to hold {TYPED}")
    app.key("Escape")
    app.wait_for_gone(*BOX, within=app.window())

    app.wait_until(lambda: judge.new_ink(screen_before, journey.grab(), region) >= TEXT_PIXELS,
                   "the finished box's text to show on the page")
    app.screenshot("text-box-finished.png")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(letter).st_mtime_ns != written_before and typed_box(letter),
                   f"Letter.pdf saved with a text box holding {TYPED}", timeout=SAVE_SECONDS)
    judge.check_pdf(letter)

    # Still drawn once the save is done: nothing has redrawn it meanwhile.
    screen = journey.grab()
    app.screenshot("text-box-saved.png")
    shown = judge.new_ink(screen_before, screen, region)
    if shown < TEXT_PIXELS:
        raise JourneyFailure(f"after the save the page shows {shown} pixels of the text box, fewer than {TEXT_PIXELS}")

    # The saved page drawn at the screen's size: the same text in the same place.
    drawn = likeness.render_as_shown(letter, 1, page)
    ink, shown = likeness.shown_share(screen, drawn, page, region)
    if ink < TEXT_PIXELS or shown < ALIKE:
        raise JourneyFailure(f"the saved page draws {ink} pixels of text by the box, of which the screen shows "
                             f"{shown:.0%}, not {ALIKE:.0%}")
    ink, drawn_too = likeness.drawn_share(screen, drawn, page, region)
    if drawn_too < ALIKE:
        raise JourneyFailure(f"of the {ink} pixels the screen shows by the box, the saved page draws {drawn_too:.0%}, "
                             f"not {ALIKE:.0%}")
