"""A user opens a file whose first page carries a link and picks the Link
tool: the page's link is marked in yellow, so she sees where links already
are. Going back to the Pan tool takes the marking away."""

from journeys import pdf, steps
from journeys.accessible import Box

from cases.link_follows import LINK, write_linked_pdf
from cases.link_hover_tells_its_page import pick_link_tool


def yellow_share(image, box):
    """The share of box's pixels that are yellowish: red and green high,
    blue clearly lower (paper under a light yellow wash, not white paper)."""
    pixels = image.crop((box.x, box.y, box.x + box.width, box.y + box.height)).getdata()
    yellow = sum(1 for r, g, b in pixels if r >= 200 and g >= 200 and r - b >= 40)
    return yellow / max(1, box.width * box.height)


def run(journey):
    path = write_linked_pdf(journey.file("Linked.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    left, bottom, right, top = LINK
    extents = app.page_extents(1)
    x0, y0 = pdf.page_point(extents, left, top)
    x1, y1 = pdf.page_point(extents, right, bottom)
    # The link's area, a little inside its edges.
    area = Box(x0 + 3, y0 + 3, max(1, x1 - x0 - 6), max(1, y1 - y0 - 6))
    app.wait_until(lambda: yellow_share(journey.grab(), area) < 0.1, "the link unmarked under the Pan tool")

    pick_link_tool(app)
    app.wait_until(lambda: yellow_share(journey.grab(), area) > 0.5, "the link marked in yellow under the Link tool")
    app.screenshot("link-tool-marks-the-links.png")

    steps.pick_tool(app, "Pan")
    app.wait_until(lambda: yellow_share(journey.grab(), area) < 0.1, "the marking gone with the Pan tool back")
