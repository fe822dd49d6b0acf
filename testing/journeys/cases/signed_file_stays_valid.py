"""A user opens a contract that someone signed, writes on its page with the
pen and saves with Ctrl+S: the file grows by the new ink only, so it still
begins with the signed bytes and the signature still reads as valid for the
revision it signed."""

import os
import subprocess

from journeys import judge, signing, steps
from journeys.pdf import LETTER, write_pdf_objects
from journeys.wait import JourneyFailure

STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.6) for i in range(STEPS + 1)]
SAVE_SECONDS = 30


def write_signed_pdf(path, key, cert):
    """A one-page PDF whose signature field holds a detached CAdES signature
    over the whole file, made by openssl."""
    content = "BT /F1 36 Tf 72 700 Td (Contract) Tj /F1 16 Tf 0 -28 Td (Signed below.) Tj ET"
    write_pdf_objects(path, {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] /SigFlags 3 >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {LETTER[0]} {LETTER[1]}] "
           "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R /Annots [6 0 R] >>",
        4: f"<< /Length {len(content)} >>\nstream\n{content}\nendstream",
        5: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        6: "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Approval) /Rect [0 0 0 0] /F 132 /P 3 0 R /V 7 0 R >>",
        7: signing.signature_value(),
    })
    out = signing.sign(bytearray(open(path, "rb").read()), key, cert)
    with open(path, "wb") as file:
        file.write(out)
    return path


def first_signature(path):
    """pdfsig's lines about the file's first signature."""
    report = subprocess.run(["pdfsig", path], capture_output=True, text=True).stdout
    first = report.split("Signature #1:", 1)
    if len(first) < 2:
        raise JourneyFailure(f"pdfsig finds no signature in {os.path.basename(path)}:\n{report}")
    return first[1].split("Signature #2:", 1)[0]


def run(journey):
    key, cert = signing.make_signer(journey)
    contract = write_signed_pdf(journey.file("Contract.pdf"), key, cert)
    signed = open(contract, "rb").read()
    if "Signature is Valid" not in first_signature(contract):
        raise JourneyFailure("the journey's own signed file does not read as valid:\n" + first_signature(contract))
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
    app.screenshot("signed-file-saved.png")

    judge.check_pdf(contract)
    saved = open(contract, "rb").read()
    if not saved.startswith(signed):
        raise JourneyFailure("the saved file no longer begins with the signed file's bytes: it was rewritten")
    report = first_signature(contract)
    if "Signature is Valid" not in report:
        raise JourneyFailure("after the save pdfsig no longer reads the signature as valid:\n" + report)
