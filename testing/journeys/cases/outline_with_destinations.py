"""A user opens a file whose outline names its destinations in the forms
real files use: an item's own /Dest array, a /Dest naming a destination
of the document's Dests names, and a GoTo action. The bookmarks panel lists
every item, and choosing one shows its page, the destination's point
beside the panel and not under it."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

TITLES = ["Introduction", "Methods", "Results"]
BODIES = ["Introduction text.", "A page between.", "Methods text.", "Results text."]


def write_outlined_pdf(path):
    """Four text pages and an outline of three items, one per destination form."""
    pages = 4
    first_page = 9
    page_ref = lambda n: f"{first_page + 2 * (n - 1)} 0 R"
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /Names << /Dests 5 0 R >> /PageMode /UseOutlines >>",
        2: "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(page_ref(n) for n in range(1, pages + 1)), pages),
        3: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        4: "<< /Type /Outlines /First 6 0 R /Last 8 0 R /Count 3 >>",
        5: f"<< /Names [(methods) [{page_ref(3)} /XYZ 0 792 null]] >>",
        6: f"<< /Title (Introduction) /Parent 4 0 R /Next 7 0 R /Dest [{page_ref(1)} /Fit] >>",
        7: "<< /Title (Methods) /Parent 4 0 R /Prev 6 0 R /Next 8 0 R /Dest (methods) >>",
        8: f"<< /Title (Results) /Parent 4 0 R /Prev 7 0 R /A << /S /GoTo /D [{page_ref(4)} /FitH 792] >> >>",
    }
    for n in range(1, pages + 1):
        content = f"BT /F1 36 Tf 72 700 Td (Page {n}) Tj /F1 16 Tf 0 -40 Td ({BODIES[n - 1]}) Tj ET"
        objects[first_page + 2 * (n - 1)] = (f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                                            f"/Resources << /Font << /F1 3 0 R >> >> /Contents {first_page + 2 * n - 1} 0 R >>")
        objects[first_page + 2 * n - 1] = f"<< /Length {len(content)} >>\nstream\n{content}\nendstream"
    out = bytearray(b"%PDF-1.7\n")
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += f"{number} 0 obj\n{objects[number]}\nendobj\n".encode("latin-1")
    xref = len(out)
    count = max(objects) + 1
    out += f"xref\n0 {count}\n0000000000 65535 f \n".encode()
    for number in range(1, count):
        out += f"{offsets[number]:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {count} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    with open(path, "wb") as file:
        file.write(out)
    return path


def run(journey):
    path = write_outlined_pdf(journey.file("Outlined.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("Search, bookmarks and markup"))
    app.click(app.wait_for("push button", "Bookmarks"))
    rows = {title: app.wait_for(None, title) for title in TITLES}
    panel_right = max(accessible.extents(row).x + accessible.extents(row).width for row in rows.values())
    app.screenshot("outline.png")

    # Each item shows its page (the page box reads its number) with the
    # page's left edge, where the destinations point, beside the panel.
    for title, number in (("Methods", 3), ("Results", 4), ("Introduction", 1)):
        app.click(app.wait_for(None, title))
        app.wait_until(lambda: shown_page(app) == number, f"page {number} shown for {title}")
        app.wait_until(lambda: page_left(journey, app) is not None, f"page {number} on the screen")
        left = page_left(journey, app)
        if left < panel_right:
            raise JourneyFailure(f"{title}'s page {number} begins at x {left}, under the bookmarks panel "
                                 f"(to x {panel_right})")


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


def page_left(journey, app):
    """Where the page's white begins across the window's middle row, as
    the screen shows it: the first run of 100 white pixels."""
    window = accessible.extents(app.window())
    image = journey.grab()
    y = min(window.y + window.height // 2, image.size[1] - 1)
    run = 0
    for x in range(max(0, window.x), min(window.x + window.width, image.size[0])):
        r, g, b = image.getpixel((x, y))
        run = run + 1 if min(r, g, b) >= 250 else 0
        if run == 100:
            return x - 99
    return None
