"""A user clicks a link without holding a key, first with Pan, then with
Rectangle select picked: each time the link's menu opens ("Edit the link"
and where it leads, "Page 2"), and the page stays where it was. The
setting's default says a plain click shows the link's menu."""

from journeys import pdf, steps
from journeys.wait import JourneyFailure

from cases.link_follows import LINK, shown_page, write_linked_pdf

MENU = ("push button", "Edit the link")


def click_shows_the_menu(app, point, tool):
    app.click_at(point)
    app.wait_for(*MENU)
    app.wait_for("push button", "Page 2")
    app.screenshot(f"plain-link-click-{tool.lower().replace(' ', '-')}.png")
    if shown_page(app) != 1:
        raise JourneyFailure(f"a plain click with {tool} followed the link instead of showing its menu")


def run(journey):
    path = write_linked_pdf(journey.file("Linked.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_until(lambda: shown_page(app) == 1, "page 1 shown at the start")

    left, bottom, right, top = LINK
    point = pdf.page_point(app.page_extents(1), (left + right) / 2, (bottom + top) / 2)
    for tool in ("Rectangle select", "Pan", "Rectangle select"):
        # Another tool picked closes the menu.
        steps.pick_tool(app, tool)
        app.wait_for_gone(*MENU)
        click_shows_the_menu(app, point, tool)
