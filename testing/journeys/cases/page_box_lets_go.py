"""A user types a page number into the page box and presses Enter: that
page shows, and the keyboard is the document's again at once. "." shows
the next page, Ctrl+End the last one, and after another number and Enter,
PageDown moves on down the document; with the pen picked, Esc after a typed
number picks Pan, as it does anywhere in the document window."""

from journeys import accessible, steps

from cases.link_follows import shown_page

PAGES = 6


def go_to(app, number):
    box = app.wait_for("spin button", "Page number")
    app.click(box)
    app.key("ctrl+a")
    app.type(str(number))
    app.key("Return")
    app.wait_until(lambda: shown_page(app) == number, f"page {number} shown after typing it into the page box")


def run(journey):
    path = journey.pdf("Pages.pdf", [[f"Page {n}", f"The text of page {n}."] for n in range(1, PAGES + 1)])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    go_to(app, 2)
    app.key("period")
    app.wait_until(lambda: shown_page(app) == 3, "page 3 shown after '.' pressed right after the page box's Enter")
    go_to(app, 2)
    app.key("ctrl+End")
    app.wait_until(lambda: shown_page(app) == PAGES, "the last page shown after Ctrl+End")
    go_to(app, 3)
    app.key("Next")
    app.wait_until(lambda: (shown_page(app) or 0) > 3, "the document moved on down after PageDown")

    pan = steps.pick_tool(app, "Pan")
    steps.pick_tool(app, "Pen")
    go_to(app, 2)
    app.key("Escape")
    app.wait_until(lambda: accessible.is_checked(pan), "Pan picked by Esc after the page box's Enter")
