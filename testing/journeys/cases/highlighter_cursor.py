"""A user picks tools one after another with the pointer over the page, and
each shows its own cursor there at once: the pen the plain arrow, the
highlighter its dotted square, Rectangle select a cross, and Pan (Space)
its open hand, without the pointer having to move first for the key. Back
on the highlighter, the dotted square shows again."""

import os

from journeys import accessible, cursor, steps
from journeys.wait import JourneyFailure

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "Source", "Kv.App", "Assets", "Cursors")
HIGHLIGHT = cursor.of_image(os.path.join(ASSETS, "Highlight.png"), (8, 9))
PAN_HAND = cursor.of_image(os.path.join(ASSETS, "PanHand.png"), (16, 15))


def rest_on(app, point):
    app.journey.session.run(["xdotool", "mousemove", "--sync", *map(str, point)])


def wait_for_cursor(app, expected, what):
    seen = []

    def shows():
        now = cursor.shown(app.journey.session.display)
        seen[:] = [now]
        return expected(now)

    try:
        app.wait_until(shows, what)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the pointer shows a {seen[0] if seen else 'no'} cursor") from failure
    return seen[0]


def pick_and_rest(app, name, point):
    steps.pick_tool(app, name)
    rest_on(app, point)


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "A line to mark up."]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))
    over = (page.x + page.width // 2, page.y + page.height // 2)

    pick_and_rest(app, "Pen", over)
    arrow = wait_for_cursor(app, lambda c: c not in (HIGHLIGHT, PAN_HAND), "the pen's arrow over the page")

    pick_and_rest(app, "Highlighter", over)
    wait_for_cursor(app, lambda c: c == HIGHLIGHT, "the highlighter's dotted square over the page")
    app.screenshot("highlighter-cursor.png")

    pick_and_rest(app, "Rectangle select", over)
    wait_for_cursor(app, lambda c: c not in (HIGHLIGHT, PAN_HAND, arrow), "Rectangle select's cross over the page")

    # By key, the pointer resting on the page: the hand at once. A click
    # there first, so the keys go to the page, not to the toolbar's button.
    app.journey.input.click(over)
    app.key("space")
    wait_for_cursor(app, lambda c: c == PAN_HAND, "the open hand after Space, the pointer still")

    # Back to the highlighter on the toolbar, from the key's hand.
    highlighter = app.find_control("Highlighter")
    app.click(highlighter)
    app.wait_until(lambda: accessible.is_checked(highlighter), "the Highlighter picked again")
    rest_on(app, over)
    wait_for_cursor(app, lambda c: c == HIGHLIGHT, "the dotted square again")
