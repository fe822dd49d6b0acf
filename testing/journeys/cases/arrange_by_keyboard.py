"""A user draws two rectangles that overlap, selects the one drawn first
(the lower one) and presses Ctrl+Shift+] to bring it to the front: the
saved page lists it after the other, above it. Ctrl+Shift+[ then sends it
to the back again."""

import os

from journeys import judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30


def rectangle(app, page, left, top, right, bottom):
    app.drag([page.at(left + (right - left) * i / 20, top + (bottom - top) * i / 20) for i in range(21)])


def order(path):
    """The page's rectangles in the order of its annotation list, by left edge."""
    return [round(min(float(annotation["/Rect"][0]), float(annotation["/Rect"][2])))
            for _, annotation in judge.annotations(path, "/Square")]


def save_and_read(app, path, what, wanted):
    before = os.stat(path).st_mtime_ns
    app.key("ctrl+s")
    found = {}

    def saved():
        if os.stat(path).st_mtime_ns == before:
            return False
        found["order"] = order(path)
        return wanted(found["order"])

    try:
        app.wait_until(saved, what, timeout=SAVE_SECONDS)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the page lists the rectangles at {found.get('order')}") from None
    judge.check_pdf(path)
    return found["order"]


def select_by_its_left_edge(app, page):
    """A rubber band across the left edge of the first rectangle only."""
    steps.pick_tool(app, "Rectangle select")
    app.drag([page.at(0.17 + 0.06 * i / 10, 0.32 + 0.06 * i / 10) for i in range(11)])
    app.wait_for("push button", "Edit")


def run(journey):
    shapes = journey.pdf("Shapes.pdf", [["Shapes", "Two boxes that overlap."]])
    app = journey.start_app(shapes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Rectangle")
    rectangle(app, page, 0.2, 0.3, 0.5, 0.5)
    # Saved, the first one is on the page; a press on it while it is
    # selected would move it rather than draw the second.
    save_and_read(app, shapes, "Shapes.pdf saved with the first rectangle", lambda found: len(found) == 1)
    unselect = app.find_control("Unselect")
    if unselect is not None:
        app.click(unselect)
        app.wait_for_gone("push button", "Edit")
    rectangle(app, page, 0.35, 0.4, 0.65, 0.6)
    drawn = save_and_read(app, shapes, "Shapes.pdf saved with both rectangles", lambda found: len(found) == 2)
    if drawn[0] >= drawn[1]:
        raise JourneyFailure(f"the rectangle drawn first is not the lower one: {drawn}")

    select_by_its_left_edge(app, page)
    app.screenshot("arrange-selected.png")
    app.key("ctrl+shift+bracketright")
    save_and_read(app, shapes, "Shapes.pdf saved with the first rectangle in front",
                  lambda found: found == [drawn[1], drawn[0]])
    app.screenshot("arrange-brought-to-front.png")

    # It stays selected after the arrange key; a rubber band picks it again
    # only when it is not.
    if app.find("push button", "Edit") is None:
        select_by_its_left_edge(app, page)
    app.key("ctrl+shift+bracketleft")
    save_and_read(app, shapes, "Shapes.pdf saved with the first rectangle at the back again",
                  lambda found: found == drawn)
