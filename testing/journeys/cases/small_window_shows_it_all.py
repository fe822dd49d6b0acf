"""A user works in a small window, 800 by 600: on the home screen the "Get
started" cards wrap, so "Combine documents" and "More options" show whole,
and so do the home screen's filters. A document open at its fit is fitted
again when the window grows. In full screen the title bar's "Create account"
has its corner to itself: no window buttons lie over it."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

SMALL = (800, 600)
LARGE = (1200, 900)
CARDS = ("Combine documents", "More options")
FILTERS = ("All", "On this device", "Cloud", "Shared by me", "Shared with me")
FRAME = ("Minimise", "Maximise", "Restore", "Close")


def window_size(app, size):
    app.place_window(0, 0, *size)

    def placed():
        box = accessible.extents(app.window())
        return box if abs(box.width - size[0]) <= 2 and abs(box.height - size[1]) <= 2 else None

    return app.wait_until(placed, f"the window at {size[0]} by {size[1]}")


def whole_in_window(app, node):
    box = accessible.extents(node)
    shown = app.visible_part(box)
    return box.width > 0 and (shown.width, shown.height) == (box.width, box.height)


def check_home_fits(app):
    for name in CARDS:
        app.wait_until(lambda: (lambda card: card is not None and whole_in_window(app, card))(app.find_control(name)),
                       f"the card \u201c{name}\u201d whole in the small window")
    # The built-in filters wrap rather than hide.
    for name in FILTERS:
        app.wait_until(lambda: (lambda chip: chip is not None and accessible.is_showing(chip)
                                and whole_in_window(app, chip))(app.find_control(name)),
                       f"the filter \u201c{name}\u201d whole in the small window")


def check_refitted(journey, app):
    steps.wait_for_drawn_page(app, 1)
    small = app.page_extents(1)
    window_size(app, LARGE)

    def grown():
        box = app.page_extents(1)
        shown = app.visible_part(box)
        return box if box.height > small.height * 1.2 and (shown.width, shown.height) == (box.width, box.height) else None

    try:
        app.wait_until(grown, "the page fitted again to the larger window, whole and larger")
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}: at {SMALL} the page was {small}, now {app.page_extents(1)}") from None
    app.screenshot("refitted-in-the-larger-window.png")


def check_full_screen(app):
    app.click(app.wait_for("push button", "Full screen"))
    app.wait_for("push button", "Exit full screen")
    account = app.wait_for("push button", "Create account")

    def free():
        box = accessible.extents(account)
        over = [accessible.name(node) for name in FRAME for node in app.find_all("push button", name)
                if accessible.is_showing(node) and accessible.extents(node).intersect(box).width > 0]
        return True if whole_in_window(app, account) and not over else None

    app.wait_until(free, "\u201cCreate account\u201d in full screen with no window button over it")
    app.screenshot("full-screen-account.png")
    app.click(app.wait_for("push button", "Exit full screen"))
    app.wait_for("push button", "Full screen")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "A page fitted to the window."], ["Page two"]])
    app = journey.start_app()
    steps.continue_without_an_account(app)
    steps.wait_for_home_screen(app)
    window_size(app, SMALL)
    check_home_fits(app)
    app.screenshot("home-in-a-small-window.png")

    journey.launch(report)
    check_refitted(journey, app)
    check_full_screen(app)
