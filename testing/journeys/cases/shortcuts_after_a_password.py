"""A user opens a document protected by a password: the prompt takes the
password she types and Enter opens the document. Without a click anywhere,
her keyboard shortcuts work in that tab at once: Shift+? shows the shortcut
sheet, and Escape closes it again."""

import subprocess

import pyatspi

from journeys import accessible, steps

PASSWORD = "kestrel-7"


def run(journey):
    plain = journey.pdf("Plain.pdf", [["Locked report", "First line"]])
    locked = journey.file("Locked.pdf")
    subprocess.run(["qpdf", "--encrypt", PASSWORD, PASSWORD, "256", "--", plain, locked], check=True)
    app = journey.start_app(locked)
    steps.continue_without_an_account(app)

    field = app.wait_for("password text", None)
    app.wait_until(lambda: accessible.has_state(field, pyatspi.STATE_FOCUSED), "the password field to have the keys")
    app.type(PASSWORD)
    app.key("Return")
    steps.wait_for_drawn_page(app, 1)
    journey.screenshot("password-opened.png")

    app.key("shift+question")
    app.wait_for("heading", "Keyboard shortcuts")
    journey.screenshot("password-shortcut-sheet.png")
    app.key("Escape")
    app.wait_for_gone("heading", "Keyboard shortcuts")
