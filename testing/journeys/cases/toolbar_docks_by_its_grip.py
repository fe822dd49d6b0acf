"""A user takes the toolbar by its grip ("Move the toolbar") and drags it with
the mouse from the right side of the window to the top edge of the document
area: held over it, the bar shows itself there; let go, it lies along the
top, its tools in a row."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# Past the drag's start, in small steps as a hand moves.
START_STEPS = (4, 8, 12, 16, 20, 24)


def in_a_row(app):
    first, last = app.find_control("Pan"), app.find_control("Add a tool")
    if first is None or last is None:
        return False
    a, b = accessible.extents(first), accessible.extents(last)
    return abs(a.y - b.y) < 4 and b.x > a.x + 100


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "A page to read."]])
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_for_control("Add a tool")
    if in_a_row(app):
        raise JourneyFailure("the toolbar starts along the top already")

    grip = app.wait_for(None, "Move the toolbar")
    x, y = accessible.extents(grip).center
    page = accessible.extents(app.page(1))
    target = (page.x + page.width // 2, page.y + 16)
    app.move_through([(x, y)])
    app.press_at((x, y))
    app.move_through([(x - step, y) for step in START_STEPS])
    sx, sy = x - START_STEPS[-1], y
    app.move_through([(sx + (target[0] - sx) * i // 20, sy + (target[1] - sy) * i // 20) for i in range(1, 21)])
    # Over a place it can go, the bar shows itself there before it is let go.
    app.wait_until(lambda: in_a_row(app), "the toolbar to show along the top while held over it")
    journey.screenshot("toolbar-over-the-top.png")
    app.release()

    app.wait_until(lambda: in_a_row(app), "the toolbar to lie along the top, its tools in a row")
    journey.screenshot("toolbar-docked-top.png")
