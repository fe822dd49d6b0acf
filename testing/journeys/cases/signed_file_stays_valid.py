"""A user opens a contract that someone signed, writes on its page with the
pen and saves with Ctrl+S: the file grows by the new ink only, so it still
begins with the signed bytes and the signature still reads as valid for the
revision it signed."""

import os
import subprocess

from journeys import judge, steps
from journeys.pdf import LETTER
from journeys.wait import JourneyFailure

# Room for the signature's DER in the /Contents placeholder, as hex digits.
SIGNATURE_HEX_DIGITS = 16384
STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.6) for i in range(STEPS + 1)]
SAVE_SECONDS = 30


def make_signer(journey):
    """A throw-away self-signed certificate and its key."""
    key, cert = journey.file("signer-key.pem"), journey.file("signer-cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "30", "-subj", "/CN=Journey Signer"], check=True, capture_output=True)
    return key, cert


def write_signed_pdf(path, key, cert):
    """A one-page PDF whose signature field holds a detached CAdES signature
    over the whole file, made by openssl."""
    content = "BT /F1 36 Tf 72 700 Td (Contract) Tj /F1 16 Tf 0 -28 Td (Signed below.) Tj ET"
    placeholder = "<" + "0" * SIGNATURE_HEX_DIGITS + ">"
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] /SigFlags 3 >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {LETTER[0]} {LETTER[1]}] "
           "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R /Annots [6 0 R] >>",
        4: f"<< /Length {len(content)} >>\nstream\n{content}\nendstream",
        5: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        6: "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Approval) /Rect [0 0 0 0] /F 132 /P 3 0 R /V 7 0 R >>",
        7: "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /M (D:20270101000000Z) "
           "/ByteRange [0 0000000000 0000000000 0000000000] /Contents " + placeholder + " >>",
    }
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += f"{number} 0 obj\n{objects[number]}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    for number in sorted(objects):
        out += f"{offsets[number]:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()

    start = out.index(placeholder.encode())
    end = start + len(placeholder)
    ranges = b"[0 %010d %010d %010d]" % (start, end, len(out) - end)
    at = out.index(b"[0 0000000000 0000000000 0000000000]")
    out[at:at + len(ranges)] = ranges
    der = subprocess.run(["openssl", "cms", "-sign", "-binary", "-cades", "-outform", "DER",
                          "-signer", cert, "-inkey", key],
                         input=bytes(out[:start] + out[end:]), capture_output=True, check=True).stdout
    digits = der.hex().encode()
    if len(digits) > SIGNATURE_HEX_DIGITS:
        raise JourneyFailure("the test signature does not fit its placeholder")
    out[start + 1:start + 1 + len(digits)] = digits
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
    key, cert = make_signer(journey)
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
