"""A user places three boxes of text. The toolbar's own Text box, as it
comes (it gives way to Pan after each use): a box dragged out on the page
takes "Dragged", and Escape ends the typing; picked again, a click on the
page opens a box that takes "Tapped". Then the Callout, added from the
toolbar's catalogue: a drag from where its arrow points to where its box
goes opens the box, which takes "Called"; a click on the page beside it ends
the typing. The app stays up through every release that finishes a box.
Ctrl+S saves all three, each holding its text, the callout with its leader
line, and the saved page, as the PDF tools draw it, shows each where the
screen shows it."""

import os

from journeys import judge, likeness, pdf, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
TEXT_BOX = ("text", "Type here")
CALLOUT_BOX = ("text", "Text on the page")
DRAGGED, TAPPED, CALLED = "Dragged", "Tapped", "Called"
# Ink of six letters at the tools' sizes: some dozens of pixels at least.
TEXT_PIXELS = 40
# The share of the ink by each box that the screen and the saved page,
# drawn at the screen's size, have in common (anti-aliased edges differ).
ALIKE = 0.8
# Letters, not the callout's light fill: a pixel this dark or darker (the
# darkest of its channels, 0-255) is ink of the text.
LETTERS = 160


def alive(app, after):
    if app.process.poll() is not None:
        raise JourneyFailure(f"the app ended (exit {app.process.returncode}) after {after}")


def saved_boxes(path):
    """The saved file's text boxes by their text: (annotation, is a callout)."""
    boxes = {}
    for _, annotation in judge.annotations(path, "/FreeText"):
        contents = str(annotation.get("/Contents", ""))
        for typed in (DRAGGED, TAPPED, CALLED):
            if typed in contents:
                boxes[typed] = (annotation, "/CL" in annotation)
    return boxes


def type_into(app, box_role_name, typed):
    box = app.wait_for(*box_role_name, within=app.window())
    app.type(typed)
    app.wait_until(lambda: typed in (box.queryText().getText(0, -1) if box.queryText() else ""),
                   f"the box to hold {typed}")


def text_area(annotation, page):
    """Where a saved box's text stands on the screen, inside the box's own
    border: a text box's /Rect; a callout's /Rect less the /RD insets it
    keeps for its leader, on the side where the leader (/CL) ends."""
    x1, y1, x2, y2 = (float(value) for value in annotation["/Rect"])
    inner = (x1, y1, x2, y2)
    if "/CL" in annotation and "/RD" in annotation:
        r = [float(value) for value in annotation["/RD"]]
        end = [float(value) for value in annotation["/CL"]][-2:]
        # Either order of the top and bottom insets: the one whose box the
        # leader ends on.
        for left, bottom, right, top in ((r[0], r[1], r[2], r[3]), (r[0], r[3], r[2], r[1])):
            box = (x1 + left, y1 + bottom, x2 - right, y2 - top)
            if box[0] - 1 <= end[0] <= box[2] + 1 and box[1] - 1 <= end[1] <= box[3] + 1:
                inner = box
                break
    corner = pdf.page_point(page, inner[0], inner[3])
    far = pdf.page_point(page, inner[2], inner[1])
    # A text box has no border to leave out; a callout's box has.
    return Box(corner[0], corner[1], far[0] - corner[0], far[1] - corner[1]).inset(3 if "/CL" in annotation else 1)


def run(journey):
    letter = journey.pdf("Letter.pdf", [["Letter", "Three notes below."]])
    written_before = os.stat(letter).st_mtime_ns
    app = journey.start_app(letter)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    if app.find_control("Text box") is None:
        raise JourneyFailure("the toolbar has no Text box of its own")

    page = app.page_extents(1)
    visible = app.visible_part(page)

    # A box dragged out over the page's white lower half.
    steps.pick_tool(app, "Text box")
    start, end = visible.at(0.15, 0.55), visible.at(0.5, 0.57)
    app.drag([(start[0] + (end[0] - start[0]) * i // 20, start[1] + (end[1] - start[1]) * i // 20)
              for i in range(21)])
    alive(app, "the release of the text box's drag")
    type_into(app, TEXT_BOX, DRAGGED)
    app.key("Escape")
    app.wait_for_gone(*TEXT_BOX, within=app.window())
    alive(app, "Escape in the dragged text box")

    # Picked again, a click opens a box at the line clicked.
    steps.pick_tool(app, "Text box")
    tap = visible.at(0.2, 0.75)
    journey.input.click(tap)
    alive(app, "the release of the click with the text box")
    type_into(app, TEXT_BOX, TAPPED)
    app.key("Escape")
    app.wait_for_gone(*TEXT_BOX, within=app.window())
    alive(app, "Escape in the clicked text box")

    # The callout, from the catalogue's Insert tab: its arrow points at the
    # drag's start, its box opens at the end.
    if app.find_control("Callout") is None:
        app.click(app.wait_for_control("Add a tool"))
        app.click(app.wait_for("page tab", "Insert"))
        app.click(app.wait_for_control("Add Callout"))
        app.wait_for_control("Callout")
    steps.pick_tool(app, "Callout")
    arrow, corner = visible.at(0.55, 0.3), visible.at(0.75, 0.4)
    app.drag([(arrow[0] + (corner[0] - arrow[0]) * i // 20, arrow[1] + (corner[1] - arrow[1]) * i // 20)
              for i in range(21)])
    alive(app, "the release of the callout's drag")
    type_into(app, CALLOUT_BOX, CALLED)
    journey.input.click(visible.at(0.85, 0.9))
    app.wait_for_gone(*CALLOUT_BOX, within=app.window())
    alive(app, "the click that ended the callout's typing")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(letter).st_mtime_ns != written_before and len(saved_boxes(letter)) == 3,
                   f"Letter.pdf saved with boxes holding {DRAGGED}, {TAPPED} and {CALLED}", timeout=SAVE_SECONDS)
    judge.check_pdf(letter)
    alive(app, "the save")
    boxes = saved_boxes(letter)
    if boxes[DRAGGED][1] or boxes[TAPPED][1]:
        raise JourneyFailure("a text box was saved with a callout's leader line")
    if not boxes[CALLED][1]:
        raise JourneyFailure(f"the callout holding {CALLED} was saved without its leader line (/CL)")

    # The saved page drawn at the screen's size: each text where the screen
    # shows it, once the page has drawn the last box added.
    drawn = likeness.render_as_shown(letter, 1, page)
    areas = {typed: text_area(annotation, page) for typed, (annotation, _) in boxes.items()}

    def letters_shown(typed):
        ink, shown = likeness.shown_share(journey.grab(), drawn, page, areas[typed], marked=LETTERS)
        return ink >= TEXT_PIXELS and shown >= ALIKE

    try:
        app.wait_until(lambda: all(letters_shown(typed) for typed in areas), "the screen to show the three texts")
    except JourneyFailure:
        pass  # what the screen lacks is named below
    screen = journey.grab()
    app.screenshot("text-box-and-callout-saved.png")
    for typed, area in areas.items():
        ink, shown = likeness.shown_share(screen, drawn, page, area, marked=LETTERS)
        if ink < TEXT_PIXELS or shown < ALIKE:
            raise JourneyFailure(f"the saved page draws {ink} pixels of {typed}, of which the screen shows "
                                 f"{shown:.0%}, not {ALIKE:.0%}")
        ink, drawn_too = likeness.drawn_share(screen, drawn, page, area, marked=LETTERS)
        if drawn_too < ALIKE:
            raise JourneyFailure(f"of the {ink} pixels of {typed} the screen shows, the saved page draws "
                                 f"{drawn_too:.0%}, not {ALIKE:.0%}")
