"""A user adds the Note tool from the toolbar's catalogue, taps on the page
and types a note with spaces in it straight away, without clicking into
the form first: the note's field has the keys (none reach the workspace,
where a Space would act on the toolbar). Saved, the file holds the note
with its text."""

import os

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
TYPED = "Call the printer"


def notes(path):
    return [annotation for _, annotation in judge.annotations(path, "/Text")]


def note_texts(path):
    texts = []
    for annotation in notes(path):
        value = str(annotation.get("/Contents", ""))
        texts.append(value[2:] if value.startswith("u:") else value)
    return texts


def field_text(field):
    text = field.queryText()
    return text.getText(0, -1) if text else ""


def form_button(app, field, name):
    """The form's own button of that name, under its field (the window's
    side bar has a Save of its own)."""
    box = accessible.extents(field)

    def below():
        for button in app.find_all("push button", name):
            place = accessible.extents(button)
            if box.x <= place.x < box.x + box.width and box.y + box.height <= place.y < box.y + box.height + 80:
                return button
        return None

    return app.wait_until(below, f"the form's {name} button")


def type_into_form(app, title, typed, expected):
    field = app.wait_for("text", title)
    tools_before = len(app.find_all("push button", "Note"))
    app.type(typed)
    app.wait_until(lambda: field_text(field) == expected,
                   f"the note's field to hold {expected!r} (it holds {field_text(field)!r})")
    tools = len(app.find_all("push button", "Note"))
    if tools != tools_before:
        raise JourneyFailure(f"typing into the note changed the toolbar's Note tools from {tools_before} to {tools}")
    app.screenshot("note-typed.png")


def run(journey):
    letter = journey.pdf("Letter.pdf", [["Letter", "A note goes here."]])
    app = journey.start_app(letter)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    page = app.visible_part(app.page_extents(1))
    spot = page.at(0.5, 0.6)
    # The note is on the catalogue's Insert page.
    if app.find_control("Note") is None:
        app.click(app.wait_for_control("Add a tool"))
        app.click(app.wait_for("page tab", "Insert"))
        app.click(app.wait_for_control("Add Note"))
        app.wait_for_gone("page tab", "Insert")
    steps.pick_tool(app, "Note")
    journey.input.click(spot)
    type_into_form(app, "Add note", TYPED, TYPED)

    written_before = os.stat(letter).st_mtime_ns
    app.click(form_button(app, app.wait_for("text", "Add note"), "Save"))
    app.wait_for_gone("text", "Add note")
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(letter).st_mtime_ns != written_before and TYPED in note_texts(letter),
                   f"Letter.pdf saved with the note {TYPED!r}", timeout=SAVE_SECONDS)
    judge.check_pdf(letter)
