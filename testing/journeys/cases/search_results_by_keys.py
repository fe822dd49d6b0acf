"""A user who works with the keyboard alone searches a document: Ctrl+F
opens the search panel with the focus in its box, Tab reaches the list of
results (a screen reader is told it is a list of results), Down walks to
the match on the second page and Enter shows that page. Escape closes the
panel."""

import pyatspi

from journeys import accessible, steps
from journeys.wait import JourneyFailure

TAB_LIMIT = 40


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


def run(journey):
    path = journey.pdf("Fox.pdf", [["Foxes", "The quick brown fox jumps."], ["A fox in the second line."]])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("ctrl+f")
    app.wait_until(lambda: focused(app) is not None and accessible.matches(focused(app), "text", "Search the document"),
                   f"the focus in the search box (it is on {describe_focus(app)})")
    app.type("fox")
    app.wait_for("list", "Search results")
    app.wait_for("list item", "Page 2: A fox in the second line.")
    press_until(app, "Tab", "list item")
    press_until(app, "Down", "list item", "Page 2: A fox in the second line.", limit=4)
    app.key("Return")
    app.wait_until(lambda: int(app.wait_for("spin button", "Page number").queryValue().currentValue) == 2,
                   "the second page shown after Enter on its result")
    journey.screenshot("search-by-keys.png")
    app.key("Escape")
    app.wait_for_gone("text", "Search the document")
