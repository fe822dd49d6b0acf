"""A user zooms with the strip's - and + buttons and picks "Fit page" from the
zoom box's levels: the page's size on the screen changes each time and the
box reads a new zoom. From the page settings (behind "More view options")
each layout is reached by its name: two pages side by side, the cover page
alone before them, one page at a time without continuous scrolling."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

PAGES = [[f"Page {n} title", f"Line of page {n}."] for n in range(1, 5)]


def page_box(app, number):
    return accessible.extents(app.page(number))


def page_width_on_screen(journey, app):
    """The longest run of the page's white across the window's middle row,
    as the screen shows it."""
    window = accessible.extents(app.window())
    image = journey.grab()
    y = min(window.y + window.height // 2, image.size[1] - 1)
    longest = run = 0
    for x in range(max(0, window.x), min(window.x + window.width, image.size[0])):
        r, g, b = image.getpixel((x, y))
        run = run + 1 if min(r, g, b) >= 250 else 0
        longest = max(longest, run)
    return longest


def zoom_text(app):
    """What the zoom box says, as a screen reader reads it."""
    box = app.wait_for("spin button", "Zoom")
    try:
        return box.queryValue().currentValue
    except NotImplementedError:
        return box.queryText().getText(0, -1)


def open_page_settings(app):
    """The page settings, behind the strip's "More view options"."""
    if app.find("radio button", "Double page") is None:
        if app.find("push button", "More view options") is not None:
            app.click(app.wait_for("push button", "More view options"))
            app.wait_for("push button", "Fewer view options")
            # The drawer opens sideways: the button once it is all out.
            strip = accessible.extents(app.wait_for("push button", "Fewer view options"))
            app.wait_until(lambda: accessible.extents(app.find("push button", "Page settings")).x > strip.x + strip.width,
                           "the drawer open")
        app.click(app.wait_for("push button", "Page settings"))
    app.wait_for("radio button", "Double page")


def choose(app, role, name, check, what):
    open_page_settings(app)
    app.click(app.wait_for(role, name) if role else app.wait_for_control(name))
    app.wait_until(check, what)


def side_by_side(app, first, second):
    a, b = app.find("image", f"Page {first}"), app.find("image", f"Page {second}")
    return a is not None and b is not None and abs(accessible.extents(a).y - accessible.extents(b).y) < 4 \
        and accessible.extents(b).x > accessible.extents(a).x


def run(journey):
    path = journey.pdf("Layouts.pdf", PAGES)
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    def on_screen():
        return page_width_on_screen(journey, app)

    width, zoom = on_screen(), zoom_text(app)
    app.click(app.wait_for("push button", "Zoom in"))
    app.wait_until(lambda: on_screen() > width * 1.05, "+ to make the page larger")
    app.wait_until(lambda: zoom_text(app) != zoom, "the zoom box to read the new zoom")
    width, zoom = on_screen(), zoom_text(app)
    app.click(app.wait_for("push button", "Zoom out"))
    app.click(app.wait_for("push button", "Zoom out"))
    app.wait_until(lambda: on_screen() < width * 0.95, "- to make the page smaller")
    app.wait_until(lambda: zoom_text(app) != zoom, "the zoom box to read the new zoom")

    width, zoom = on_screen(), zoom_text(app)
    app.click(app.wait_for("push button", "Zoom levels"))
    app.click(app.wait_for("push button", "Fit page"))
    app.wait_until(lambda: abs(on_screen() - width) > 8, "Fit page to change the page's size")
    app.wait_until(lambda: zoom_text(app) != zoom, "the zoom box to read the fitted zoom")
    steps.wait_for_drawn_page(app, 1)

    width, zoom = on_screen(), zoom_text(app)
    choose(app, "radio button", "Double page", lambda: side_by_side(app, 1, 2), "pages 1 and 2 side by side")
    steps.wait_for_drawn_page(app, 1)
    steps.wait_for_drawn_page(app, 2)
    # The layout's own fit zooms too: the box follows it.
    if abs(on_screen() - width) > width * 0.05:
        app.wait_until(lambda: zoom_text(app) != zoom, "the zoom box to read the layout's zoom")
    app.screenshot("layouts.png")
    choose(app, "radio button", "Cover page", lambda: side_by_side(app, 2, 3) and not side_by_side(app, 1, 2),
           "the cover alone, then pages 2 and 3 side by side")
    choose(app, "radio button", "Single page", lambda: not side_by_side(app, 1, 2) and not side_by_side(app, 2, 3),
           "one page a row")
    choose(app, None, "Continuous", lambda: app.find("image", "Page 2") is None,
           "one page at a time without continuous scrolling")
    app.key("Escape")
    app.wait_for_gone("radio button", "Double page")
    steps.wait_for_drawn_page(app, 1)
