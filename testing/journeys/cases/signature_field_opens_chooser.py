"""A user opens a form with an unsigned signature field. A click on the
field shows its SIGN box; pressing the box opens the signature chooser, and
closing the chooser without a choice leaves the box as it was."""

from journeys import pdf, steps
from journeys.wait import JourneyFailure

SIGN = (300, 600, 450, 660)


def write_signature_pdf(path):
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] "
           "/DR << /Font << /Helv 5 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
           "/Contents 6 0 R /Annots [4 0 R] >>",
        4: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Sig /T (sign) /Rect [%d %d %d %d] "
           "/MK << /BG [1 1 1] /BC [0 0 0] >> >>" % SIGN,
        5: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        6: pdf.stream("BT /F1 24 Tf 72 700 Td (Sign here) Tj ET"),
    }
    return pdf.write_pdf_objects(path, objects)


def run(journey):
    path = write_signature_pdf(journey.file("Unsigned.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    left, bottom, right, top = SIGN
    app.click_at(pdf.page_point(app.page_extents(1), (left + right) / 2, (bottom + top) / 2))
    box = app.wait_for("push button", "sign")
    app.screenshot("sign-box.png")
    app.click(box)
    app.wait_for("push button", "New signature")
    app.wait_for("push button", "Insert")
    app.screenshot("chooser.png")
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("push button", "New signature")
    if app.find("push button", "sign") is None:
        raise JourneyFailure("the SIGN box went with the chooser")
