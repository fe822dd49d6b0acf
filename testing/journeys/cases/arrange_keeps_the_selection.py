"""A user draws three rectangles that overlap, selects the one drawn first
(the lowest) and presses Ctrl+] twice without touching the page between:
it stays selected, and each press brings it one step forward, so the saved
page lists it last. Ctrl+[ twice then sends it back down to the bottom."""

from journeys import steps
from journeys.wait import JourneyFailure

from cases.arrange_by_keyboard import rectangle, save_and_read

EDIT = ("push button", "Edit")


def run(journey):
    shapes = journey.pdf("Shapes.pdf", [["Shapes", "Three boxes that overlap."]])
    app = journey.start_app(shapes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Rectangle")
    for number, left in enumerate((0.2, 0.3, 0.4), start=1):
        rectangle(app, page, left, 0.3 + 0.05 * number, left + 0.3, 0.5 + 0.05 * number)
        drawn = save_and_read(app, shapes, f"Shapes.pdf saved with {number} rectangles",
                              lambda found, number=number: len(found) == number)
        unselect = app.find_control("Unselect")
        if unselect is not None:
            app.click(unselect)
            app.wait_for_gone(*EDIT)
    if drawn != sorted(drawn):
        raise JourneyFailure(f"the rectangles are not listed in the order drawn: {drawn}")
    first, second, third = drawn

    # A rubber band across the first one's left edge alone.
    steps.pick_tool(app, "Rectangle select")
    app.drag([page.at(0.17 + 0.05 * i / 10, 0.37 + 0.05 * i / 10) for i in range(11)])
    app.wait_for(*EDIT)

    for press, wanted in ((1, [second, first, third]), (2, [second, third, first])):
        app.key("ctrl+bracketright")
        save_and_read(app, shapes, f"Shapes.pdf saved after Ctrl+] number {press}", lambda found, w=wanted: found == w)
        app.wait_for(*EDIT)
    app.screenshot("arrange-kept-selected.png")
    for press, wanted in ((1, [second, first, third]), (2, [first, second, third])):
        app.key("ctrl+bracketleft")
        save_and_read(app, shapes, f"Shapes.pdf saved after Ctrl+[ number {press}", lambda found, w=wanted: found == w)
        app.wait_for(*EDIT)
