"""A user who works with the keyboard alone, from the first start: Tab and
Enter through the welcome, the home screen's Open and the open picker to a
file; the side bar's Help menu opened with Enter and its items walked with
the arrow keys; the main menu and its print form; the shortcut sheet; the
new-document dialog, where a page template and a page colour are reached
with Tab and the arrow keys and picked with Enter. While a dialog is open, Tab never reaches the title bar,
the rail or the toolbar behind it."""

import re

import pyatspi

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# More than every control of the window: a control Tab never reaches is a failure.
TAB_LIMIT = 120
# Tab steps taken inside an open dialog to prove it keeps the focus.
TRAP_STEPS = 25
# The page colour picked by keys, away from the first one.
COLOUR = "Beige"


def focused(app):
    """The control with the keyboard focus: of two that say so while a popup
    opens, the later in the tree (the popup's) is the one keys reach."""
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


def tab_to(app, role, name, backwards=False):
    """Tab (or Shift+Tab) until the control has the keyboard focus."""
    for _ in range(TAB_LIMIT):
        node = focused(app)
        if node is not None and accessible.matches(node, role, name):
            return node
        before = focus_key(node) if node is not None else None
        app.key("shift+Tab" if backwards else "Tab")
        moved_from(app, before)
    raise JourneyFailure(f"Tab never reached {role} '{name}'; last focus: "
                         f"{accessible.describe(focused(app)) if focused(app) else 'none'}")


def arrow_to(app, key, role, name, limit=12):
    """An arrow key pressed until the control has the focus."""
    for _ in range(limit):
        node = focused(app)
        if node is not None and accessible.matches(node, role, name):
            return node
        before = focus_key(node) if node is not None else None
        app.key(key)
        moved_from(app, before)
    raise JourneyFailure(f"{key} never reached {role} '{name}'; last focus: "
                         f"{accessible.describe(focused(app)) if focused(app) else 'none'}")


def wait_focus(app, role, name):
    return app.wait_until(lambda: (lambda n: n if n is not None and accessible.matches(n, role, name) else None)(focused(app)),
                          f"the focus on {role} '{name}'")


def behind(app):
    """What the window shows before a dialog opens: the title bar, the rail, the toolbar."""
    return {accessible.describe(node) for node in accessible.walk(app.window())}


def focus_stays_inside(app, background, what):
    """Tab and Shift+Tab round the dialog: no control they reach is one of those behind it."""
    for step in range(TRAP_STEPS):
        app.key("shift+Tab" if step % 5 == 4 else "Tab")
        node = app.wait_until(lambda: focused(app), f"a focused control in {what}")
        if accessible.describe(node) in background:
            raise JourneyFailure(f"Tab left {what} for {accessible.describe(node)} behind it")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"], ["Second page"]])
    app = journey.start_app()
    tab_to(app, "push button", "Continue without an account")
    app.key("Return")
    app.wait_for_gone("push button", "Continue without an account")
    steps.wait_for_home_screen(app)

    tab_to(app, "push button", "Open")
    app.key("Return")
    dialog = app.wait_for("dialog", None)
    app.wait_for("text", "File name:", within=dialog)
    app.key("ctrl+a")
    app.type(report)
    app.key("Return")
    app.wait_until(lambda: app.find("text", "File name:") is None, "the open picker closed")
    steps.wait_for_drawn_page(app, 1)
    journey.screenshot("keyboard-opened.png")

    # The side bar's Help: Enter opens it, the arrows walk it, Enter picks.
    tab_to(app, "push button", "Help")
    app.key("Return")
    wait_focus(app, "push button", "Report an issue")
    for _ in range(4):
        app.key("Down")
    wait_focus(app, "push button", "Keyboard shortcuts")
    background = behind(app)
    app.key("Return")
    app.wait_for("heading", "Keyboard shortcuts")
    journey.screenshot("keyboard-shortcut-sheet.png")
    focus_stays_inside(app, background, "the shortcut sheet")
    app.key("Escape")
    app.wait_for_gone("heading", "Keyboard shortcuts")

    # The main menu, then its Print: the print form keeps the focus.
    tab_to(app, "push button", "More options")
    app.key("Return")
    wait_focus(app, "push button", "Report an issue")
    tab_to(app, "push button", "Print")
    background = behind(app)
    app.key("Return")
    app.wait_for("check box", "Only pages with annotations")
    journey.screenshot("keyboard-print-form.png")
    focus_stays_inside(app, background, "the print form")
    tab_to(app, "push button", "Cancel")
    app.key("Return")
    app.wait_for_gone("check box", "Only pages with annotations")

    # The new-document dialog: its page template, then its page colour.
    tab_to(app, "push button", "New document")
    app.key("Return")
    tab_to(app, "push button", "New tab")
    app.key("Return")
    tab_to(app, None, "Blank document")
    background = behind(app)
    app.key("Return")
    template = app.wait_for("push button", re.compile("^Page template: "))
    journey.screenshot("keyboard-new-document.png")
    focus_stays_inside(app, background, "the new-document dialog")
    tab_to(app, "push button", re.compile("^Page template: "))
    app.key("Return")
    tile = tab_to(app, "list item", re.compile("."))
    # Down walks to the row below, not Tab by Tab.
    first = accessible.describe(tile)
    app.key("Down")
    tile = app.wait_until(lambda: (lambda n: n if n is not None and accessible.role(n) == "list item"
                                   and accessible.describe(n) != first
                                   and accessible.extents(n).y > accessible.extents(tile).y else None)(focused(app)),
                          "Down to walk to a template tile of the row below")
    picked = accessible.name(tile)
    journey.screenshot("keyboard-templates.png")
    app.key("Return")
    app.wait_for("push button", f"Page template: {picked}")
    tab_to(app, "push button", re.compile("^Page colour: "))
    app.key("Return")
    # A page colour is reached by keys, the arrows walk the colours; Enter
    # on one picks it as a click does.
    tab_to(app, "radio button", re.compile("."))
    journey.screenshot("keyboard-page-colours.png")
    arrow_to(app, "Right", "radio button", COLOUR)
    app.key("Return")
    app.wait_for("push button", f"Page colour: {COLOUR}")
    journey.screenshot("keyboard-page-colour-picked.png")
