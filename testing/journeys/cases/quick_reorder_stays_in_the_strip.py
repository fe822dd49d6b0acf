"""A user with three files open in one window drags the first tab quickly
along the tab strip, 290 pixels to the right in about half a second, the
pointer never leaving the strip, and lets go. The tab moves to its new place
in the strip; no window opens and all three files stay in this window."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NAMES = ["Alpha.pdf", "Beta.pdf", "Gamma.pdf"]
DISTANCE = 290
# A hand's quick drag: 0.6 s over the distance, in small moves.
MOVES = 24
SECONDS = 0.6


def frames(app):
    return app.find_all("frame", re.compile(r"."))


def tab_order(app, window):
    tabs = [node for node in app.find_all("page tab", within=window) if node.name in NAMES]
    return [node.name for node in sorted(tabs, key=lambda node: accessible.extents(node).x)]


def run(journey):
    files = [journey.pdf(name, [[name[:-4], "One page of text."]]) for name in NAMES]
    app = journey.start_app(*files)
    steps.continue_without_an_account(app)
    app.place_window(0, 0, 1200, 700)
    window = app.window()
    app.wait_until(lambda: tab_order(app, window) == NAMES, "three tabs in the order opened")
    steps.wait_for_drawn_page(app, 1)

    alpha = accessible.extents(app.wait_for("page tab", "Alpha.pdf", within=window))
    gamma = accessible.extents(app.wait_for("page tab", "Gamma.pdf", within=window))
    x, y = alpha.center
    if gamma.x + gamma.width < x + DISTANCE:
        raise JourneyFailure(f"the strip's tabs end at {gamma.x + gamma.width}, short of the drag's end")
    app.move_through([(x, y)])
    app.press_at((x, y))
    app.move_through([(x + DISTANCE * step // MOVES, y) for step in range(1, MOVES + 1)],
                     seconds=SECONDS)
    app.release()

    app.wait_until(lambda: tab_order(app, window)[-1] != "Gamma.pdf" or tab_order(app, window)[0] != "Alpha.pdf",
                   "the dragged tab moved along the strip")
    journey.screenshot("reordered.png")
    order = tab_order(app, window)
    if order[0] == "Alpha.pdf":
        raise JourneyFailure(f"the tabs read {order} after Alpha.pdf was dragged {DISTANCE} px right")
    if len(frames(app)) != 1:
        raise JourneyFailure(f"{len(frames(app))} windows after a drag along the strip")
    # The app has handled everything of the drop once it has handled a later click.
    app.click(app.wait_for("page tab", "Beta.pdf", within=window))
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", "Beta.pdf", within=window)),
                   "the Beta.pdf tab chosen")
    if len(frames(app)) != 1 or sorted(tab_order(app, window)) != sorted(NAMES):
        raise JourneyFailure(f"after the drag: {len(frames(app))} windows, tabs {tab_order(app, window)}")
