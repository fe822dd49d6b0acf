"""A user opens each popup of the title bar and of the strip under the
document with the mouse and closes it with Esc: the new-document menu,
the documents manager, the zoom levels, the page settings and a tab's
menu. The new-document menu and the documents manager also close with a
press outside them and with their own button again."""

from journeys import accessible, steps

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


def run(journey):
    first = journey.pdf("First.pdf", [["First", "One line."]])
    second = journey.pdf("Second.pdf", [["Second", "Another line."]])
    app = journey.start_app(first, second)
    steps.continue_without_an_account(app)
    app.wait_for("page tab", "First.pdf")
    app.wait_for("page tab", "Second.pdf")
    steps.wait_for_drawn_page(app, 1)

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
    steps.wait_for_drawn_page(app, 1)
    app.screenshot("popups-closed.png")
