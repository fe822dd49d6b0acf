"""A user opens a form with a list of three foods, "seal" chosen, and
picks "elephant" in the list. After Ctrl+S the saved file holds the new
value, and the page as other PDF tools draw it marks the row of "elephant"
as the chosen one, not the row of "seal"."""

import os

from journeys import judge, pdf, steps
from journeys.wait import JourneyFailure

# The list's place on the page, in points; 12-point rows from its top.
LIST = (72, 440, 272, 500)
OPTIONS = ["bread", "seal", "elephant"]
# Each row's band on the page drawn at 72 dpi (y down), inside its 13.4
# points: the second and the third row.
SEAL_ROW = (306, 317)
ELEPHANT_ROW = (326, 336)
SAVE_SECONDS = 30


def write_list_pdf(path):
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] "
           "/DR << /Font << /Helv 5 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
           "/Contents 6 0 R /Annots [4 0 R] >>",
        4: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /T (food) /Rect [%d %d %d %d] "
           "/Opt [(bread) (seal) (elephant)] /V (seal) /DA (/Helv 12 Tf 0 g) "
           "/MK << /BG [1 1 1] /BC [0 0 0] >> >>" % LIST,
        5: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        6: pdf.stream("BT /F1 24 Tf 72 700 Td (Lunch) Tj ET"),
    }
    return pdf.write_pdf_objects(path, objects)


def highlighted(image, rows):
    """Pixels of the chosen row's blue-grey inside the list, in a band of rows."""
    count = 0
    for y in range(*rows):
        for x in range(LIST[0] + 8, LIST[2] - 8):
            r, g, b = image.getpixel((x, y))[:3]
            if abs(r - 153) < 16 and abs(g - 191) < 16 and abs(b - 217) < 16:
                count += 1
    return count


def run(journey):
    path = write_list_pdf(journey.file("Lunch.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    left, bottom, right, top = LIST
    app.click_at(pdf.page_point(app.page_extents(1), (left + right) / 2, (bottom + top) / 2))
    app.click(app.wait_for("combo box", "food"))
    app.click(app.wait_for(None, "elephant"))
    app.wait_for(None, "elephant", within=app.wait_for("combo box", "food"))
    app.screenshot("list-picked.png")

    written_before = os.stat(path).st_mtime_ns
    app.key("Escape")
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(path).st_mtime_ns != written_before, "Lunch.pdf saved", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
    page = judge.render(path, 1, 72)
    page.save(journey.artifact("list-saved.png"))
    chosen, old = highlighted(page, ELEPHANT_ROW), highlighted(page, SEAL_ROW)
    if chosen < 500:
        raise JourneyFailure(f"the saved page marks the row of 'elephant' with {chosen} pixels, not as chosen")
    if old:
        raise JourneyFailure(f"the saved page still marks the row of 'seal' ({old} pixels)")
