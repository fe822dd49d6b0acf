"""Steps many journeys take, written once."""

import time

from . import accessible, judge

# Ink pixels that tell a drawn page from a blank one: a line of its text.
DRAWN_PAGE_PIXELS = 200
# A first start: the welcome waits behind the splash.
WELCOME_SECONDS = 60


def continue_without_an_account(app):
    """The first start's sign-up step, passed as a user without an account does."""
    skip = app.wait_for("push button", "Continue without an account", timeout=WELCOME_SECONDS)
    app.click(skip)
    app.wait_for_gone("push button", "Continue without an account")


def wait_for_drawn_page(app, number=1):
    """A page on the screen with its content drawn (text's pixels inside its place)."""
    def drawn():
        box = app.visible_part(app.page_extents(number))
        return box if judge.ink_pixels(app.journey.grab(), box) >= DRAWN_PAGE_PIXELS else None

    return app.wait_until(drawn, f"page {number} drawn on the screen")


def wait_for_home_screen(app):
    """The home screen: its Home switch on, its Open and New buttons there."""
    def shown():
        home = app.find("check box", "Home")
        return (home is not None and accessible.is_checked(home)
                and app.find("push button", "Open") is not None and app.find("push button", "New") is not None)

    app.wait_until(shown, "the home screen (Home on, with Open and New)", timeout=WELCOME_SECONDS)


def close_window(app, documents=None):
    """Closes the window with its title bar's Close button, as a user does, and
    waits for the program to end. With documents open the app asks whether
    to keep them for the next start; documents is the answer's button."""
    app.click(app.wait_for("push button", "Close", within=app.window()))
    if documents is not None:
        app.click(app.wait_for("push button", documents))
    return app.journey.wait_for_exit(app.process, "the app after its window closed")


# What every tool's options panel holds: a sign that it is open.
TOOL_OPTIONS = ("check box", "Keep tool selected")


def pick_tool(app, name):
    """Picks a tool on the toolbar by its name, its options panel closed
    after. A tool not there is added from the toolbar's catalogue first ("Add
    a tool", then the tool's own "Add ..."), as a user does."""
    tool = app.find_control(name)
    if tool is None:
        app.click(app.wait_for_control("Add a tool"))
        app.click(app.wait_for_control(f"Add {name}"))
        tool = app.wait_for_control(name)
    if not accessible.is_checked(tool):
        app.click(tool)
    app.wait_until(lambda: accessible.is_checked(tool), f"the {name} tool to be the one picked")
    if app.find(*TOOL_OPTIONS) is not None:
        app.key("Escape")
        app.wait_for_gone(*TOOL_OPTIONS)
    return tool


# A user's own industry, asked once after the first sign-in.
INDUSTRY = "Engineering"


def sign_in_at_the_welcome(app, cloud, email, password):
    """A first start's welcome answered with Sign in: the desktop's browser
    opens the service's page, the person types their e-mail address and
    password there, and the app asks for their industry once. Ends on the
    home screen."""
    cloud.at_the_keyboard(email, password)
    app.click(app.wait_for("push button", "Sign in", timeout=WELCOME_SECONDS))
    app.click(app.wait_for("list item", INDUSTRY, timeout=WELCOME_SECONDS))
    app.click(app.wait_for("push button", "Get started"))
    wait_for_home_screen(app)


def _shown_list_item(app, title):
    node = app.find("list item", title)
    return node if node is not None and accessible.extents(node).width > 0 else None


def open_listed_document(app, title):
    """A document of the home screen's list, scrolled to with the wheel where
    it lies below the fold (a small window's start tiles take the room), and
    opened with a double click on it."""
    deadline = time.monotonic() + WELCOME_SECONDS
    item = _shown_list_item(app, title)
    while item is None and time.monotonic() < deadline:
        shown = [node for node in app.find_all("list item") if accessible.extents(node).width > 0]
        if shown:
            app.wheel_over(shown[-1], 1)
        time.sleep(0.5)
        item = _shown_list_item(app, title)
    if item is None:
        item = app.wait_for("list item", title, timeout=1)
    app.scroll_into_window(item)
    app.double_click(item)
    return wait_for_drawn_page(app, 1)
