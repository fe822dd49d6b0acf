"""A user opens a portrait and a landscape file with the default page fit,
"Fit page": each opens with the whole of its first page in view, its bottom
line drawn, without a scroll, and the zoom box reads the page's scale (50 %
for a page shown at its own size). With "Fit width" chosen in an earlier run
the page opens filling the document area from side to side."""

import re

from journeys import accessible, marks, pdf, steps
from journeys.wait import JourneyFailure

PORTRAIT = (612, 792)
LANDSCAPE = (792, 612)
# The document area around the pages (Light theme).
BACKGROUND = (0xE6, 0xE6, 0xE6)
FIT_WIDTH = 1


def write_page(path, size, title):
    """One page of the size, a title at its top and a line at its very bottom."""
    width, height = size
    content = (f"BT /F1 36 Tf 72 {height - 90} Td ({title}) Tj ET "
               f"BT /F1 24 Tf 72 40 Td (The bottom line of {title}) Tj ET")
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        3: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        4: (f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {width} {height}] "
            f"/Resources << /Font << /F1 3 0 R >> >> /Contents 5 0 R >>"),
        5: pdf.stream(content),
    }
    return pdf.write_pdf_objects(path, objects)


def zoom_figure(app):
    """The whole percent the zoom box shows, as a screen reader reads it."""
    box = app.wait_for("spin button", "Zoom")
    try:
        text = str(box.queryValue().currentValue)
    except NotImplementedError:
        text = box.queryText().getText(0, -1)
    found = re.search(r"\d+", text)
    return int(found.group()) if found else None


def near(colour, wanted, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def background_beside(image, box, shown):
    """Whether the document area's background shows left and right of the
    page, along the middle row of the part of it in the window."""
    y = shown.y + shown.height // 2
    left = image.getpixel((max(box.x - 4, 0), y))
    right = image.getpixel((min(box.x + box.width + 3, image.size[0] - 1), y))
    return near(left, BACKGROUND), near(right, BACKGROUND)


def check_fitted(journey, app, size, what):
    """The page whole in the window, its bottom line drawn, the zoom box
    reading 50 x its scale."""
    steps.wait_for_drawn_page(app, 1)

    def whole():
        box = app.page_extents(1)
        shown = app.visible_part(box)
        if (shown.width, shown.height) != (box.width, box.height):
            return None
        bottom = accessible.Box(box.x, box.y + box.height * 85 // 100, box.width, box.height * 15 // 100)
        return box if marks.dark_pixels(journey.grab(), bottom) >= 40 else None

    box = app.wait_until(whole, f"the whole of {what} in view with its bottom line drawn")
    scale = box.height / size[1]
    app.wait_until(lambda: zoom_figure(app) is not None and abs(zoom_figure(app) - round(50 * scale)) <= 1,
                   f"the zoom box of {what} to read {round(50 * scale)} %")
    return box


def wait_for_landscape(app):
    """The landscape file's tab added and its page shown."""
    def shown():
        box = app.page_extents(1)
        return box.height > 0 and abs(box.width / box.height - LANDSCAPE[0] / LANDSCAPE[1]) < 0.02

    app.wait_until(shown, "the landscape page shown")


def check_width_filled(journey, app, size, what):
    steps.wait_for_drawn_page(app, 1)

    def filled():
        box = app.page_extents(1)
        left, right = background_beside(journey.grab(), box, app.visible_part(box))
        return box if not left and not right else None

    box = app.wait_until(filled, f"{what} to fill the document area's width")
    app.wait_until(lambda: abs(zoom_figure(app) - round(50 * box.width / size[0])) <= 1,
                   f"the zoom box of {what} to read the fitted width's scale")


def run(journey):
    portrait = write_page(journey.file("Portrait.pdf"), PORTRAIT, "Portrait")
    landscape = write_page(journey.file("Landscape.pdf"), LANDSCAPE, "Landscape")

    app = journey.start_app(portrait)
    steps.continue_without_an_account(app)
    box = check_fitted(journey, app, PORTRAIT, "the portrait page")
    app.screenshot("portrait-fit-page.png")
    # Fit page in a wide window: the page's height is what fits.
    if box.height / PORTRAIT[1] >= 0.999 and zoom_figure(app) == 50:
        raise JourneyFailure("the portrait page shows at its own size, not fitted")

    journey.launch(landscape)
    wait_for_landscape(app)
    check_fitted(journey, app, LANDSCAPE, "the landscape page")
    app.screenshot("landscape-fit-page.png")
    steps.close_window(app, documents="Keep documents open")

    # Another user, who chose Fit width in an earlier run.
    other = journey.other_profile("fit-width")
    other.write_setting("DefaultPageViewMode", FIT_WIDTH, "roaming", kind="int32")
    app = journey.start_app(portrait, profile=other)
    steps.continue_without_an_account(app)
    check_width_filled(journey, app, PORTRAIT, "the portrait page")
    app.screenshot("portrait-fit-width.png")
    journey.launch(landscape, profile=other)
    wait_for_landscape(app)
    check_width_filled(journey, app, LANDSCAPE, "the landscape page")
    app.screenshot("landscape-fit-width.png")
