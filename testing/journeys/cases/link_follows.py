"""A user opens a file whose first page carries a link to its second page.
Holding Ctrl (the key a fresh start's settings give for following a link)
and clicking the link shows page 2; the page box then reads 2."""

from journeys import pdf, steps
from journeys.wait import JourneyFailure

# The link's box on page 1, in PDF points (it frames the line "See page two").
LINK = (72, 600, 320, 640)


def write_linked_pdf(path):
    """Two text pages; on the first, a link with a border to the second."""
    first = "BT /F1 36 Tf 72 700 Td (Page 1) Tj /F1 24 Tf 10 -88 Td (See page two) Tj ET"
    second = "BT /F1 36 Tf 72 700 Td (Page 2) Tj /F1 16 Tf 0 -40 Td (The link's target.) Tj ET"
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [4 0 R 6 0 R] /Count 2 >>",
        3: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        4: pdf.text_page(2, 5, 3, " /Annots [8 0 R]"),
        5: pdf.stream(first),
        6: pdf.text_page(2, 7, 3),
        7: pdf.stream(second),
        8: "<< /Type /Annot /Subtype /Link /Rect [%d %d %d %d] /Border [0 0 2] /C [0 0 1] "
           "/Dest [6 0 R /XYZ 0 792 null] >>" % LINK,
    }
    return pdf.write_pdf_objects(path, objects)


def shown_page(app):
    """The number the page box shows, as a screen reader reads it."""
    box = app.wait_for("spin button", "Page number")
    try:
        return int(box.queryValue().currentValue)
    except (NotImplementedError, ValueError):
        try:
            return int(box.queryText().getText(0, -1))
        except (NotImplementedError, ValueError):
            return None


def run(journey):
    path = write_linked_pdf(journey.file("Linked.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_until(lambda: shown_page(app) == 1, "page 1 shown at the start")

    left, bottom, right, top = LINK
    point = pdf.page_point(app.page_extents(1), (left + right) / 2, (bottom + top) / 2)
    if not app.visible_part(app.page_extents(1)).contains(point):
        raise JourneyFailure(f"the link at {point} is not on the screen")
    app.click_at(point, holding=("ctrl",))
    app.wait_until(lambda: shown_page(app) == 2, "page 2 shown after following the link")
    app.screenshot("link-followed.png")
