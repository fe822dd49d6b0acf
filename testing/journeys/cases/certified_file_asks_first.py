"""A user opens a contract its author certified with "no changes allowed",
writes on its page with the pen and saves with Ctrl+S: the app asks first
whether to save a copy instead, naming the signature. She cancels, and the
file is byte for byte as it was."""

import os

from journeys import signing, steps
from journeys.wait import JourneyFailure

STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.6) for i in range(STEPS + 1)]
QUESTION = "Saving will invalidate the signature of \u201cAuthor\u201d: save a copy instead?"


def run(journey):
    key, cert = signing.make_signer(journey)
    contract = signing.certified_pdf(journey.file("Certified.pdf"), key, cert, permission=1)
    certified = open(contract, "rb").read()
    valid, report = signing.all_valid(contract)
    if not valid:
        raise JourneyFailure("the journey's own certified file does not read as valid:\n" + report)
    written = os.stat(contract).st_mtime_ns

    app = journey.start_app(contract)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Pen")
    page = app.page_extents(1)
    app.drag([app.visible_part(page).at(fx, fy) for fx, fy in STROKE])

    app.key("ctrl+s")
    app.wait_for("heading", QUESTION)
    journey.screenshot("certified-file-asks-first.png")
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("heading", QUESTION)

    if open(contract, "rb").read() != certified or os.stat(contract).st_mtime_ns != written:
        raise JourneyFailure("Cancel left the certified file changed")
    valid, report = signing.all_valid(contract)
    if not valid:
        raise JourneyFailure("after Cancel pdfsig no longer reads the certification as valid:\n" + report)
