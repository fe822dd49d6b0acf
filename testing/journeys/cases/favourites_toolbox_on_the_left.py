"""A left-handed user sets "Favourites toolbox side" to Left on the settings
screen's View & Layout page: the toolbar with her favourite tools moves to
the window's left edge at once. She closes the window and starts the app
again: the toolbar is still on the left, and the setting still says Left."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

SIDE = "Favourites toolbox side"


def toolbar_side(app):
    """Which half of the window the toolbar's Pan stands in."""
    window = accessible.extents(app.window())
    pan = accessible.extents(app.wait_for("push button", "Pan"))
    return "left" if pan.center[0] < window.x + window.width // 2 else "right"


def on_side(app, side, what):
    app.wait_until(lambda: toolbar_side(app) == side, f"the toolbar on the {side} {what}")
    if side == "left":
        # Clear of the side bar at the window's left edge, not under it.
        rail = accessible.extents(app.wait_for("push button", "Settings", within=app.window()))
        pan = accessible.extents(app.wait_for("push button", "Pan"))
        if pan.x < rail.x + rail.width:
            raise JourneyFailure(f"the toolbar's Pan at {tuple(pan)} lies under the side bar at {tuple(rail)}")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"], ["Second page"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    on_side(app, "right", "at the first start")

    app.click(app.wait_for("push button", "Settings"))
    app.click(app.wait_for("page tab", "View & Layout"))
    # Below the fold of the page: the wheel brings it up.
    side = app.wait_for("combo box", SIDE)
    before = accessible.extents(side)
    app.wheel_over(app.wait_for("heading", "Layout"), 10)
    app.wait_until(lambda: accessible.extents(app.wait_for("combo box", SIDE)).y < before.y, "the page scrolled")
    app.click(app.wait_for("combo box", SIDE))
    app.click(app.wait_for_control("Left"))
    app.wait_until(lambda: accessible.name(app.wait_for("combo box", SIDE)) == SIDE
                   and app.find("text", "Left", within=app.wait_for("combo box", SIDE)) is not None,
                   "the setting showing Left")
    app.key("Escape")
    app.wait_for_gone("page tab", "View & Layout")
    on_side(app, "left", "after the setting")
    journey.screenshot("toolbox-left.png")
    steps.close_window(app, documents="Keep documents open")

    app = journey.start_app()
    steps.wait_for_drawn_page(app, 1)
    on_side(app, "left", "after a restart")
    journey.screenshot("toolbox-left-after-restart.png")
    app.click(app.wait_for("push button", "Settings"))
    app.click(app.wait_for("page tab", "View & Layout"))
    app.wait_until(lambda: app.find("text", "Left", within=app.wait_for("combo box", SIDE)) is not None,
                   "the setting still showing Left after a restart")
