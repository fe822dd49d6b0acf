"""A user opens a contract signed the way PAdES signers write it (a first
revision with an object stream and a cross-reference stream, an update with
a classic table, and the signature in a third, classic one, covering the
whole file), writes on its page with the pen and saves with Ctrl+S: the file
grows by the new ink only, so it still begins with the signed bytes, and
every signature still reads as valid."""

import os

from journeys import judge, signing, steps
from journeys.wait import JourneyFailure

STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.6) for i in range(STEPS + 1)]
SAVE_SECONDS = 30


def run(journey):
    key, cert = signing.make_signer(journey)
    contract = signing.hybrid_signed_pdf(journey.file("Contract.pdf"), key, cert)
    signed = open(contract, "rb").read()
    valid, report = signing.all_valid(contract)
    if not valid:
        raise JourneyFailure("the journey's own signed file does not read as valid:\n" + report)
    inks_before = len(judge.annotations(contract, "/Ink"))

    app = journey.start_app(contract)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Pen")
    page = app.page_extents(1)
    app.drag([app.visible_part(page).at(fx, fy) for fx, fy in STROKE])

    written_before = os.stat(contract).st_mtime_ns
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(contract).st_mtime_ns != written_before
                   and len(judge.annotations(contract, "/Ink")) > inks_before,
                   "Contract.pdf saved with the stroke", timeout=SAVE_SECONDS)
    journey.screenshot("hybrid-signed-file-saved.png")

    judge.check_pdf(contract)
    saved = open(contract, "rb").read()
    if not saved.startswith(signed):
        raise JourneyFailure("the saved file no longer begins with the signed file's bytes: it was rewritten")
    valid, report = signing.all_valid(contract)
    if not valid:
        raise JourneyFailure("after the save pdfsig no longer reads every signature as valid:\n" + report)
