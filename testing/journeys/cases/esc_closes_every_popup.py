"""A user opens each popup of the title bar and of the strip under the
document with the mouse and closes it with Esc: the new-document menu,
the documents manager, the zoom levels, the page settings and a tab's
menu, and a thumbnail's page menu, which opens inside the window at its
bottom edge. The new-document menu, the documents manager and the page menu
also close with a press outside them, the first two with their own button
again. First the user
chooses the dark theme in the settings screen, which closes with Esc too:
its frame and the new-document menu are drawn dark, not white."""

from PIL import ImageStat

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# A median grey under this is a dark surface; the light theme's are near white.
DARK_GREY = 100

# The most a menu's frame reaches below its last entry.
MENU_MARGIN = 24

POPUPS = [
    # (what opens it, a control of the popup that shows while it is open)
    (("push button", "New document"), ("push button", "New tab")),
    (("push button", "Documents manager"), ("push button", "Close all")),
    (("push button", "Zoom levels"), ("push button", "Fit page")),
    (("push button", "Page settings"), ("radio button", "Double page")),
]


def open_it(app, opener, shown):
    if opener[1] == "Page settings" and app.find("push button", "More view options") is not None:
        app.click(app.wait_for("push button", "More view options"))
        strip = accessible.extents(app.wait_for("push button", "Fewer view options"))
        app.wait_until(lambda: accessible.extents(app.find("push button", "Page settings")).x > strip.x + strip.width,
                       "the drawer open")
    app.click(app.wait_for(*opener))
    return app.wait_for(*shown)


def press_outside(app):
    """A press on the page, away from every popup, where a user would press."""
    page = app.visible_part(app.page_extents(1))
    app.journey.input.click((page.x + page.width * 3 // 4, page.y + page.height * 3 // 4))


def union(*boxes):
    left, top = min(b.x for b in boxes), min(b.y for b in boxes)
    right, bottom = max(b.x + b.width for b in boxes), max(b.y + b.height for b in boxes)
    return accessible.Box(left, top, right - left, bottom - top)


def median_grey(app, box):
    picture = app.journey.grab().convert("L").crop((box.x, box.y, box.x + box.width, box.y + box.height))
    return ImageStat.Stat(picture).median[0]


def wait_for_dark(app, box, what):
    app.wait_until(lambda: median_grey(app, box) < DARK_GREY, f"{what} drawn dark")


def choose_dark_theme(app):
    """The settings screen (Ctrl+K), its View & Layout page, Theme: Dark. The screen's
    frame turns dark with it; Esc closes the screen."""
    before = {accessible.extents(node) for node in app.find_all("push button", "Close")}

    def frame_close():
        return next((node for node in app.find_all("push button", "Close")
                     if accessible.is_showing(node) and accessible.extents(node) not in before), None)

    app.key("ctrl+k")
    close = accessible.extents(app.wait_until(frame_close, "the settings screen's Close"))
    app.click(app.wait_for("page tab", "View & Layout"))
    app.click(app.wait_for("combo box", "Theme"))
    app.click(app.wait_for_control("Dark"))
    # The frame's row of buttons, left of its Close.
    wait_for_dark(app, accessible.Box(close.x - 160, close.y, 150, close.height), "the settings screen's frame")
    app.key("Escape")
    app.wait_until(lambda: frame_close() is None, "the settings screen closed by Esc")


def check_dark_menus(app):
    app.click(app.wait_for("push button", "New document"))
    menu = union(accessible.extents(app.wait_for("push button", "New tab")),
                 accessible.extents(app.wait_for("push button", "New window"))).inset(-2)
    wait_for_dark(app, menu, "the new-document menu")
    app.screenshot("dark-menus.png")
    app.key("Escape")
    app.wait_for_gone("push button", "New tab")


def inside(box, frame):
    return (box.x >= frame.x and box.y >= frame.y and box.x + box.width <= frame.x + frame.width
            and box.y + box.height <= frame.y + frame.height)


def open_page_menu(app):
    """A right click on the lowest thumbnail of the pages menu, at the window's
    bottom edge: the page's menu opens whole inside the window."""
    window = accessible.extents(app.window())
    bottom = window.y + window.height
    thumbnails = [node for node in app.find_all("list item") if node.name.startswith("Page ")
                  and accessible.is_showing(node) and accessible.extents(node).y < bottom - 40]
    lowest = accessible.extents(max(thumbnails, key=lambda node: accessible.extents(node).y))
    app.journey.input.click((lowest.x + lowest.width // 2, bottom - 20), button=3)
    for name in ("Copy page", "Delete page"):
        app.wait_until(lambda: inside(accessible.extents(app.wait_for("push button", name)), window),
                       f"the page menu's {name} inside the window")
    # The menu's frame ends with its last entry: no empty block below it.
    last = app.wait_for("push button", "Delete page")
    frame, entry = accessible.extents(last.parent), accessible.extents(last)
    if frame.y + frame.height > entry.y + entry.height + MENU_MARGIN:
        raise JourneyFailure(f"the page menu's frame {frame} reaches far below its last entry {entry}")


def check_page_menu(app):
    app.click(app.wait_for("push button", "Pages"))
    app.wait_for("list item", "Page 1")
    open_page_menu(app)
    app.key("Escape")
    app.wait_for_gone("push button", "Delete page")
    open_page_menu(app)
    press_outside(app)
    app.wait_for_gone("push button", "Delete page")


def run(journey):
    first = journey.pdf("First.pdf", [["First", "One line."]])
    # Pages enough for the pages menu's thumbnails to reach the window's bottom.
    second = journey.pdf("Second.pdf", [["Second", "Another line."]] + [[f"Page {n}"] for n in range(2, 13)])
    app = journey.start_app(first, second)
    steps.continue_without_an_account(app)
    app.wait_for("page tab", "First.pdf")
    app.wait_for("page tab", "Second.pdf")
    steps.wait_for_drawn_page(app, 1)
    choose_dark_theme(app)
    check_dark_menus(app)

    for opener, shown in POPUPS:
        open_it(app, opener, shown)
        app.key("Escape")
        app.wait_for_gone(*shown)
    for opener, shown in POPUPS[:2]:
        open_it(app, opener, shown)
        press_outside(app)
        app.wait_for_gone(*shown)
        open_it(app, opener, shown)
        app.click(app.wait_for(*opener))
        app.wait_for_gone(*shown)

    # A tab's menu, from a right click on the tab.
    tab = accessible.extents(app.wait_for("page tab", "First.pdf"))
    app.journey.input.click((tab.x + 20, tab.y + tab.height // 2), button=3)
    app.wait_for("menu item", "Open in new window")
    app.key("Escape")
    app.wait_for_gone("menu item", "Open in new window")

    check_page_menu(app)
    steps.wait_for_drawn_page(app, 1)
    app.screenshot("popups-closed.png")
