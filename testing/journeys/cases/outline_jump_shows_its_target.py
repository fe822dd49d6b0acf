"""A user opens a file whose bookmark points at a spot near the top left of
its third page at 300 % (/XYZ 66 756 3), opens the bookmarks panel and
chooses the bookmark: page 3 shows, and the spot lies in the part of the
view that the open panel leaves visible, not behind the panel."""

from journeys import accessible, pdf, steps
from journeys.wait import JourneyFailure

from cases.link_follows import shown_page

TARGET = (66, 756)
TITLE = "The spot"


def write_pdf(path):
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /PageMode /UseOutlines >>",
        2: "<< /Type /Pages /Kids [6 0 R 8 0 R 10 0 R] /Count 3 >>",
        3: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        4: "<< /Type /Outlines /First 5 0 R /Last 5 0 R /Count 1 >>",
        5: f"<< /Title ({TITLE}) /Parent 4 0 R /Dest [10 0 R /XYZ {TARGET[0]} {TARGET[1]} 3] >>",
    }
    for index, number in enumerate((6, 8, 10), start=1):
        content = f"BT /F1 36 Tf 72 700 Td (Page {index}) Tj ET"
        objects[number] = pdf.text_page(2, number + 1, 3)
        objects[number + 1] = pdf.stream(content)
    return pdf.write_pdf_objects(path, objects)


def run(journey):
    path = write_pdf(journey.file("Outlined.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("Search, bookmarks and markup"))
    app.click(app.wait_for("push button", "Bookmarks"))
    row = app.wait_for(None, TITLE)
    app.click(row)
    app.wait_until(lambda: shown_page(app) == 3, "page 3 shown for the bookmark")
    panel = accessible.extents(row)
    panel_right = panel.x + panel.width
    window = accessible.extents(app.window())

    def target_in_view():
        point = pdf.page_point(app.page_extents(3), *TARGET)
        visible = accessible.Box(panel_right, window.y, window.x + window.width - panel_right, window.height)
        return point if visible.contains(point) else None

    try:
        app.wait_until(target_in_view, "the bookmark's spot in the visible part of the view, beside the panel",
                       timeout=10)
    except JourneyFailure as failure:
        point = pdf.page_point(app.page_extents(3), *TARGET)
        raise JourneyFailure(f"{failure}: it is at {point}, the panel ends at x {panel_right}, "
                             f"the window is {tuple(window)}") from None
    app.screenshot("outline-jump-target.png")
