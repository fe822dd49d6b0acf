"""A user opens the side bar's Help: its menu opens beside the button, not
at the far bottom of the window. In a window of 800 by 600 the user opens
the settings: their own close button shows clear of the window's buttons
and closes them."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# How far a menu may open from its button.
NEAR = 60


def overlaps(a, b):
    return a.intersect(b).width > 0 and a.intersect(b).height > 0


def run(journey):
    path = journey.pdf("Help.pdf", [["Help", "A page to read."]])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    help_button = accessible.extents(app.wait_for("push button", "Help"))
    app.click(app.wait_for("push button", "Help"))
    first = accessible.extents(app.wait_for("push button", "Report an issue"))
    app.screenshot("help-menu.png")
    if abs(first.y - help_button.y) > NEAR or first.x < help_button.x + help_button.width - 4 \
            or first.x - (help_button.x + help_button.width) > NEAR:
        raise JourneyFailure(f"the Help menu opens at {first}, far from its button at {help_button}")
    app.key("Escape")
    app.wait_for_gone("push button", "Report an issue")

    app.place_window(0, 0, 800, 600)
    app.wait_until(lambda: accessible.extents(app.window()).width <= 800, "the window at 800 by 600")
    window = app.window()
    app.click(app.wait_for("push button", "Settings"))
    app.wait_for(None, "Miscellaneous")
    app.screenshot("settings-at-800x600.png")
    caption = accessible.extents(app.wait_for("push button", "Close", within=window))
    # The window's Close is the first; the settings' own is the other.
    closers = [node for node in app.find_all("push button", "Close", within=window)
               if accessible.extents(node) != caption]
    if not closers:
        raise JourneyFailure("the settings have no close button a screen reader finds")
    own = accessible.extents(closers[0])
    if own.width <= 0 or overlaps(own, caption):
        raise JourneyFailure(f"the settings' close button at {own} lies under the window's Close at {caption}")
    app.click(closers[0])
    app.wait_for_gone(None, "Miscellaneous")
    steps.wait_for_drawn_page(app, 1)
