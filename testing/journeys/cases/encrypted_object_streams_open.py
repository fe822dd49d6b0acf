"""A user opens a report locked with a password whose pages are packed into
encrypted object streams (as qpdf writes AES-256 files): the app asks for
the password before anything else, shows the pages once she types it,
takes a pen stroke, and Ctrl+S writes a file qpdf checks clean with the
password."""

import os
import subprocess

import pyatspi

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

PASSWORD = "kestrel-7"
OWNER = "owner-9"
STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.6) for i in range(STEPS + 1)]
SAVE_SECONDS = 30


def inks(path):
    """The ink annotations qpdf finds once the password opened the file."""
    out = subprocess.run(["qpdf", f"--password={PASSWORD}", "--json=2", "--json-key=qpdf", path],
                         capture_output=True, text=True).stdout
    return out.count('"/Subtype": "/Ink"')


def run(journey):
    plain = journey.pdf("Plain.pdf", [["Locked report", "First line"], ["Page two"]])
    locked = journey.file("Locked.pdf")
    subprocess.run(["qpdf", "--encrypt", PASSWORD, OWNER, "256", "--", "--object-streams=generate", plain, locked],
                   check=True)
    os.remove(plain)
    app = journey.start_app(locked)
    steps.continue_without_an_account(app)

    field = app.wait_for("password text", None)
    app.wait_until(lambda: accessible.has_state(field, pyatspi.STATE_FOCUSED), "the password field to have the keys")
    journey.screenshot("encrypted-asks-its-password.png")
    app.type(PASSWORD)
    app.key("Return")
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("image", "Page 2")
    journey.screenshot("encrypted-pages-shown.png")

    steps.pick_tool(app, "Pen")
    page = app.page_extents(1)
    app.drag([app.visible_part(page).at(fx, fy) for fx, fy in STROKE])
    written_before = os.stat(locked).st_mtime_ns
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(locked).st_mtime_ns != written_before and inks(locked) > 0,
                   "Locked.pdf saved with the stroke", timeout=SAVE_SECONDS)

    result = subprocess.run(["qpdf", f"--password={PASSWORD}", "--check", locked], capture_output=True, text=True)
    if result.returncode != 0:
        raise JourneyFailure(f"qpdf --check with the password failed ({result.returncode}): "
                             f"{(result.stdout + result.stderr).strip()}")
    if "R = 6" not in result.stdout:
        raise JourneyFailure("the saved file is no longer locked with AES-256:\n" + result.stdout)
