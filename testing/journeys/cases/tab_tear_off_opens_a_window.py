"""A user with two files open in one window drags the second file's tab off
the tab strip with the mouse. A short, quick drag just below the strip
leaves the tab where it was and opens no window. A drag of 300 pixels down
into the page, released at once, opens that file in a new window of its
own, its page drawn, while the first window keeps the other file."""

import re

from journeys import accessible, cursor, steps
from journeys.wait import JourneyFailure

# Past the tab's drag threshold, in small steps as a hand moves.
START_STEPS = (4, 8, 12, 16, 20, 24)


def frames(app):
    return app.find_all("frame", re.compile(r"."))


def drag_tab_down(app, name, distance):
    """The tab pressed, moved down until the platform's drag has it (the X
    server shows the drag's cursor), then on to distance pixels below the
    press and released at once."""
    box = accessible.extents(app.wait_for("page tab", name, within=app.window()))
    x, y = box.center
    app.move_through([(x, y)])
    resting = cursor.shown()
    app.press_at((x, y))
    app.move_through([(x, y + step) for step in START_STEPS])
    app.wait_until(lambda: cursor.shown() != resting, f"the drag of the tab {name} to begin", timeout=10)
    app.move_through([(x, y + distance // 2), (x, y + distance)])
    app.release()


def run(journey):
    first = journey.pdf("First.pdf", [["First", "Stays in its window."]])
    second = journey.pdf("Second.pdf", [["Second", "Torn off into a window of its own."]])
    app = journey.start_app(first, second)
    steps.continue_without_an_account(app)
    app.place_window(0, 0, 1000, 700)
    window = app.window()
    app.wait_for("page tab", "First.pdf", within=window)
    app.wait_for("page tab", "Second.pdf", within=window)
    steps.wait_for_drawn_page(app, 1)

    # Short and quick: an accidental drag.
    drag_tab_down(app, "Second.pdf", 60)
    # The app has handled the drop once it has handled a later click.
    app.click(app.wait_for("page tab", "First.pdf", within=window))
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", "First.pdf", within=window)),
                   "the First.pdf tab chosen")
    steps.wait_for_drawn_page(app, 1)
    if len(frames(app)) != 1 or app.find("page tab", "Second.pdf", within=window) is None:
        raise JourneyFailure("a drag of 60 px released at once took the tab out of its window")
    journey.screenshot("short-drag.png")

    drag_tab_down(app, "Second.pdf", 300)
    app.wait_until(lambda: len(frames(app)) == 2, "a second window after the tab was dragged off the strip")
    torn = app.wait_until(lambda: next((frame for frame in frames(app)
                                        if app.find("page tab", "Second.pdf", within=frame)), None),
                          "Second.pdf in the tab of a window")
    app.wait_until(lambda: accessible.name(torn) == "Second.pdf", "the new window named after its document")
    page = app.wait_for("image", "Page 1", within=torn)
    if accessible.extents(page).width <= 0:
        raise JourneyFailure("the new window's page has no place on the screen")
    app.wait_for_gone("page tab", "Second.pdf", within=window)
    if app.find("page tab", "First.pdf", within=window) is None:
        raise JourneyFailure("the first window lost its other file")
    if len(frames(app)) != 2:
        raise JourneyFailure(f"{len(frames(app))} windows after one tear-off")
    journey.screenshot("torn-off.png")
