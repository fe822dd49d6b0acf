"""A user clicks a link of a page without holding a key: as the link
setting of a fresh start says, the link's menu opens beside it, where it
leads ("Page 2") readable in it beside "Edit the link", and the page stays
where it was; Ctrl and a click still follow the link."""

from journeys import accessible, pdf, steps
from journeys.wait import JourneyFailure

from cases.link_follows import LINK, shown_page, write_linked_pdf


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
    app.click_at(point)
    app.wait_for("push button", "Edit the link")
    # Where the link leads, readable in the menu.
    destination = app.wait_for("push button", "Page 2")
    if accessible.extents(destination).width < 60:
        raise JourneyFailure(f"the menu's destination has {accessible.extents(destination).width} pixels of room")
    app.screenshot("link-menu.png")
    if shown_page(app) != 1:
        raise JourneyFailure("a plain click followed the link instead of showing its menu")

    app.key("Escape")
    app.click_at(point, holding=("ctrl",))
    app.wait_until(lambda: shown_page(app) == 2, "page 2 shown after Ctrl and a click on the link")
