"""A user who works with the keyboard alone opens a document she read
before from the home screen: Tab reaches the grid of recent files, where
the arrows walk the tiles (each one a screen reader is told has the focus)
and Enter opens the one walked to. In the document, the side bar's Pages
opens the page thumbnails; Tab reaches them, Down walks them and Enter
shows the page walked to."""

import pyatspi

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# More than every control of the window.
TAB_LIMIT = 120


def focused(app):
    """The control with the keyboard focus: of two that say so, the later in the tree."""
    found = None
    for node in accessible.walk(app.application()):
        try:
            if accessible.has_state(node, pyatspi.STATE_FOCUSED) and accessible.role(node) not in ("frame", "application"):
                found = node
        except Exception:  # noqa: BLE001 - gone meanwhile
            continue
    return found


def focus_key(node):
    try:
        return (accessible.role(node), accessible.name(node), node.getIndexInParent())
    except Exception:  # noqa: BLE001 - gone meanwhile
        return None


def moved_from(app, before, timeout=5):
    """Waits, boundedly, for a key to move the focus off the control it was
    on: a second press before the first has landed walks past the control
    looked for. Where the focus stays (the only stop), the next press is tried."""
    try:
        app.wait_until(lambda: (lambda n: n is not None and focus_key(n) != before)(focused(app)),
                       "the focus to move", timeout=timeout)
    except JourneyFailure:
        pass


def describe_focus(app):
    node = focused(app)
    return accessible.describe(node) if node is not None else "nothing"


def press_until(app, key, role, name=None, limit=TAB_LIMIT):
    for _ in range(limit):
        node = focused(app)
        if node is not None and accessible.matches(node, role, name):
            return node
        before = focus_key(node) if node is not None else None
        app.key(key)
        moved_from(app, before)
    raise JourneyFailure(f"{key} never reached {role} '{name}'; the focus is on {describe_focus(app)}")


def wait_focus(app, role, name, what):
    return app.wait_until(lambda: (lambda n: n if n is not None and accessible.matches(n, role, name) else None)(focused(app)),
                          f"{what} (the focus is on {describe_focus(app)})")


def shown_page(app):
    return int(app.wait_for("spin button", "Page number").queryValue().currentValue)


def run(journey):
    first = journey.pdf("Atlas.pdf", [["Atlas", "North"], ["South"], ["East"]])
    second = journey.pdf("Journal.pdf", [["Journal", "Monday"]])
    # Both read once: the home screen lists them, the later one first.
    app = journey.start_app(first)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.close_window(app, documents="Close all documents")
    app = journey.start_app(second)
    steps.wait_for_drawn_page(app, 1)
    steps.close_window(app, documents="Close all documents")

    app = journey.start_app()
    steps.wait_for_home_screen(app)
    tile = press_until(app, "Tab", "list item")
    journey.screenshot("keys-home-grid.png")
    if accessible.name(tile) != "Journal.pdf":
        press_until(app, "Right", "list item", "Journal.pdf", limit=6)
    # Right walks to the next tile.
    press_until(app, "Right", "list item", "Atlas.pdf", limit=6)
    app.key("Return")
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("page tab", "Atlas.pdf")
    journey.screenshot("keys-opened-from-home.png")

    # The page thumbnails.
    press_until(app, "Tab", "push button", "Pages")
    app.key("Return")
    app.wait_for("list item", "Page 1")
    press_until(app, "Tab", "list item", "Page 1")
    app.key("Down")
    wait_focus(app, "list item", "Page 2", "Down walked to the second thumbnail")
    app.key("Down")
    wait_focus(app, "list item", "Page 3", "Down walked to the third thumbnail")
    journey.screenshot("keys-thumbnails.png")
    app.key("Return")
    app.wait_until(lambda: shown_page(app) == 3, "the third page shown after Enter on its thumbnail")
