"""A user who works with the keyboard alone opens the settings with Ctrl+K.
The menu of pages is walked with Up and Down and every page opens with
Enter (or Space); on each page with switches, Tab reaches one and Space
turns it off and on again, as the screen reader is told. On Help, "Open
the log folder" (this desktop has no file manager) says where the folder is. In the search
box she types "theme": its suggestion "Theme" is walked to with Down and
chosen with Enter, which opens View & Layout."""

import pyatspi

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# The menu, top to bottom, and the key that opens each entry.
PAGES = [
    ("View & Layout", "Return"),
    ("Templates", "space"),
    ("Annotation", "Return"),
    ("Touch", "space"),
    ("Account", "Return"),
    ("Miscellaneous", "Return"),
    ("Help", "Return"),
    ("About Kestrova PDF", "space"),
    ("About Halvenor", "Return"),
]
# A switch of each page that has switches, and a heading only that page shows.
SWITCHES = {
    "View & Layout": "Page indicator",
    "Annotation": "Snap annotations",
    "Touch": "Touch selects text",
    "Miscellaneous": "Always save as a new file",
}
HEADINGS = {
    "View & Layout": "Layout",
    "Annotation": "Annotation",
    "Touch": "Touch",
    "Account": "Account",
    "Miscellaneous": "Miscellaneous",
    "Help": "Help",
    "About Kestrova PDF": "About",
    "About Halvenor": "Discover Ferntack",
}
# Far more than the controls of one page.
TAB_LIMIT = 60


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


def wait_focus(app, role, name):
    return app.wait_until(lambda: (lambda n: n if n is not None and accessible.matches(n, role, name) else None)(focused(app)),
                          f"the focus on {role} '{name}' (it is on {describe_focus(app)})")


def press_until_focused(app, key, role, name, limit=TAB_LIMIT):
    for _ in range(limit):
        node = focused(app)
        if node is not None and accessible.matches(node, role, name):
            return node
        before = focus_key(node) if node is not None else None
        app.key(key)
        moved_from(app, before)
    raise JourneyFailure(f"{key} never reached {role} '{name}'; the focus is on {describe_focus(app)}")


def walk_menu_to(app, name):
    """Up or Down through the menu until the entry has the focus."""
    order = [page for page, _ in PAGES]
    at = focused(app)
    if at is None or accessible.role(at) != "page tab":
        raise JourneyFailure(f"the menu has not the focus: {describe_focus(app)}")
    key = "Down" if order.index(name) > order.index(accessible.name(at)) else "Up"
    return press_until_focused(app, key, "page tab", name, limit=len(order) + 2)


def shown_page(app, name):
    tab = app.wait_for("page tab", name)
    return accessible.is_selected(tab)


def toggle_by_space(app, journey, page, name):
    switch = press_until_focused(app, "Tab", "check box", name)
    before = accessible.is_checked(switch)
    for turn in (not before, before):
        app.key("space")
        app.wait_until(lambda: accessible.is_checked(wait_focus(app, "check box", name)) == turn,
                       f"'{name}' on {page} turned {'on' if turn else 'off'} by Space")
    journey.screenshot(f"settings-keys-{page.replace(' ', '-').replace('&', 'and')}.png")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"], ["Second page"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("ctrl+k")
    # It opens on About, with the menu holding the focus.
    wait_focus(app, "page tab", "About Kestrova PDF")
    for page, key in PAGES:
        walk_menu_to(app, page)
        app.key(key)
        app.wait_until(lambda: shown_page(app, page), f"{page} opened by {key}")
        if page in HEADINGS:
            app.wait_for("heading", HEADINGS[page])
        if page in SWITCHES:
            toggle_by_space(app, journey, page, SWITCHES[page])
            press_until_focused(app, "shift+Tab", "page tab", page)
        if page == "Help":
            # This desktop has no file manager: the log folder's place is told.
            press_until_focused(app, "Tab", "push button", "Open the log folder")
            app.key("Return")
            app.wait_for("heading", "The folder could not be opened")
            journey.screenshot("settings-keys-log-folder.png")
            app.key("Escape")
            app.wait_for_gone("heading", "The folder could not be opened")
            press_until_focused(app, "shift+Tab", "page tab", page)
        if focused(app) is None or accessible.role(focused(app)) != "page tab":
            raise JourneyFailure(f"after opening {page} the focus left the menu for {describe_focus(app)}")

    # The search: Shift+Tab from the menu reaches its box.
    press_until_focused(app, "shift+Tab", "text", "Search settings")
    app.type("theme")
    app.wait_for("list item", "Theme")
    app.key("Down")
    app.wait_until(lambda: accessible.is_selected(app.wait_for("list item", "Theme")),
                   "the suggestion 'Theme' walked to with Down")
    journey.screenshot("settings-keys-search.png")
    app.key("Return")
    app.wait_for_gone("list item", "Theme")
    app.wait_until(lambda: shown_page(app, "View & Layout"), "View & Layout opened by the suggestion 'Theme'")
    app.wait_for("combo box", "Theme")

    app.key("Escape")
    app.key("Escape")
    app.wait_for_gone("page tab", "View & Layout")
