"""A user draws a rectangle and an ellipse, selects both with a rubber band
and presses the selection menu's "Save to library": the markup library tool
joins the toolbar with its panel open on the new saved markup. Selected
again, the two go to the library a second time from the page's menu ("Save
to markup library"). After a restart the markup library lists both saved
markups; each, placed on the page with a drag, draws a rectangle and an
ellipse, and the saved file holds them."""

import os

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
LIBRARY = "Markup library"
SAVE_FROM_THE_MENU = ("push button", "Save to library")
SAVE_FROM_THE_PAGE_MENU = ("menu item", "Save to markup library")
EDIT = ("push button", "Edit")


def saved_markup(number):
    return ("list item", f"Saved markup {number}")


def shapes_saved(app, path, squares, circles, what):
    before = os.stat(path).st_mtime_ns
    app.key("ctrl+s")
    found = {}

    def saved():
        if os.stat(path).st_mtime_ns == before:
            return False
        found["squares"] = len(judge.annotations(path, "/Square"))
        found["circles"] = len(judge.annotations(path, "/Circle"))
        return found["squares"] == squares and found["circles"] == circles

    try:
        app.wait_until(saved, what, timeout=SAVE_SECONDS)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}; the file holds {found}") from None
    judge.check_pdf(path)


def unselect(app):
    unselect_button = app.find_control("Unselect")
    if unselect_button is not None and accessible.is_showing(unselect_button):
        app.click(unselect_button)
        app.wait_for_gone(*EDIT)


def select_both(app, page):
    """A rubber band around the rectangle and the ellipse."""
    steps.pick_tool(app, "Rectangle select")
    app.drag([page.at(0.12 + 0.66 * i / 20, 0.22 + 0.26 * i / 20) for i in range(21)])
    app.wait_for(*SAVE_FROM_THE_MENU)


def open_library(app):
    """The markup library tool picked and its panel open."""
    steps.pick_tool(app, LIBRARY)
    tool = app.wait_for_control(LIBRARY)
    app.click(app.wait_for("push button", "Tool options", within=tool))


def close_panel(app, page, entry):
    """A press on an empty part of the page closes the panel and draws nothing."""
    app.journey.input.click(page.at(0.1, 0.9))
    app.wait_for_gone(*entry)


def place(app, page, number, top):
    """Saved markup number chosen in the panel and dragged onto the page."""
    open_library(app)
    entry = app.wait_for(*saved_markup(number))
    app.click(entry)
    app.wait_until(lambda: accessible.is_selected(entry), f"saved markup {number} to be the one chosen")
    close_panel(app, page, saved_markup(number))
    app.drag([page.at(0.2 + 0.5 * i / 20, top + 0.15 * i / 20) for i in range(21)])


def run(journey):
    sketch = journey.pdf("Library.pdf", [["Library", "Shapes go below."]])
    app = journey.start_app(sketch)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Rectangle")
    app.drag([page.at(0.2 + 0.01 * i, 0.28 + 0.005 * i) for i in range(21)])
    unselect(app)
    steps.pick_tool(app, "Ellipse")
    app.drag([page.at(0.5 + 0.01 * i, 0.28 + 0.005 * i) for i in range(21)])
    unselect(app)
    shapes_saved(app, sketch, 1, 1, "Library.pdf saved with the rectangle and the ellipse")

    # The selection menu's road: the library tool joins the toolbar, its
    # panel open on the new entry.
    select_both(app, page)
    app.click(app.wait_for(*SAVE_FROM_THE_MENU))
    app.wait_for_gone(*SAVE_FROM_THE_MENU)
    app.wait_for(*saved_markup(1))
    app.wait_for_control(LIBRARY)
    app.screenshot("saved-from-the-selection-menu.png")
    close_panel(app, page, saved_markup(1))

    # The page menu's road, over the same two shapes.
    select_both(app, page)
    app.journey.input.click(page.at(0.25, 0.3), button=3)
    app.click(app.wait_for(*SAVE_FROM_THE_PAGE_MENU))
    app.wait_for_gone(*SAVE_FROM_THE_MENU)
    open_library(app)
    app.wait_for(*saved_markup(2))
    close_panel(app, page, saved_markup(2))

    steps.close_window(app, documents="Close all documents")

    # The next start lists both, and each draws its two shapes.
    app = journey.start_app(sketch)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))
    open_library(app)
    app.wait_for(*saved_markup(1))
    app.wait_for(*saved_markup(2))
    app.screenshot("library-after-a-restart.png")
    close_panel(app, page, saved_markup(1))
    place(app, page, 1, 0.55)
    shapes_saved(app, sketch, 2, 2, "Library.pdf saved with the first saved markup placed")
    unselect(app)
    place(app, page, 2, 0.75)
    shapes_saved(app, sketch, 3, 3, "Library.pdf saved with the second saved markup placed")
