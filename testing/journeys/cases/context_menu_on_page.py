"""A user right-clicks the first page of a two-page local file: the page's
menu opens where the pointer is, with the clipboard row (Copy, Cut, Paste,
Delete) and every entry a page with nothing selected offers: paste special,
adding a page after this one, copying, duplicating, deleting and rotating
the page, inserting a picture, a note or text, a bookmark, and selecting all
annotations or all text. Entries for a selection (grouping, arranging,
flipping, aligning, applying to pages) are not there. Esc closes the menu,
and the next right click opens it again where the pointer is then."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# The menu opens with its corner at the pointer: its first button lies
# right of and below the pointer, inside the menu's padding.
AT_POINTER = 40

CLIPBOARD = ["Copy", "Cut", "Paste", "Delete"]
ENTRIES = [
    ("menu item", "Paste special"),
    ("menu item", "Add a page after page 1"),
    ("menu item", "Copy page"),
    ("menu item", "Duplicate page"),
    ("menu item", "Delete page 1"),
    ("menu item", "Rotate clockwise"),
    ("menu item", "Rotate counter-clockwise"),
    ("menu item", "Insert picture"),
    ("menu item", "Insert a note"),
    ("menu item", "Add bookmark"),
    ("menu item", "Add text"),
    ("menu item", "Select all annotations"),
    ("menu item", "Select all text"),
]
# Only for a selection, or only before the first page.
ABSENT = ["Add a page before page 1", "Group", "Ungroup", "Save to markup library", "Arrange", "Flip",
          "Align", "Text alignment", "Apply to pages", "Freeform selection", "Vertex selection"]


def shown(app, role, name):
    return next((node for node in app.find_all(role, name) if accessible.is_showing(node)), None)


def menu_open(app):
    return shown(app, "push button", "Copy") is not None and shown(app, "menu item", "Add bookmark") is not None


def open_at(app, at):
    app.journey.input.click(at, button=3)
    app.wait_until(lambda: menu_open(app), f"the page menu open after a right click at {at}")
    corner = accessible.extents(shown(app, "push button", "Copy"))
    if not (0 <= corner.x - at[0] <= AT_POINTER and 0 <= corner.y - at[1] <= AT_POINTER):
        raise JourneyFailure(f"the menu's first button is at {tuple(corner)}, not by the pointer at {at}")


def close_with_esc(app):
    app.key("Escape")
    app.wait_until(lambda: not menu_open(app), "the page menu closed by Esc")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First page."], ["Page two", "Second page."]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    page = app.visible_part(app.page_extents(1))
    # Near the page's top, so the whole menu fits below the pointer.
    open_at(app, (page.x + page.width // 3, page.y + 40))
    app.screenshot("page-menu.png")
    missing = [name for name in CLIPBOARD if shown(app, "push button", name) is None]
    missing += [name for role, name in ENTRIES if shown(app, role, name) is None]
    if missing:
        raise JourneyFailure("the page menu lacks " + ", ".join(missing))
    extra = [name for name in ABSENT if shown(app, "menu item", name) is not None]
    if extra:
        raise JourneyFailure("with nothing selected the page menu still offers " + ", ".join(extra))
    close_with_esc(app)

    open_at(app, (page.x + page.width // 2, page.y + 90))
    close_with_esc(app)
