"""A user draws a rectangle and an ellipse, selects both with a rubber band
and presses the selection menu's "Save to library": the markup library tool
joins the toolbar with its panel open on the new saved markup. Selected
again, the two go to the library a second time from the page's menu ("Save
to markup library"). After a restart the markup library lists both saved
markups; each, placed on the page with a drag, draws a rectangle and an
ellipse in the proportions they were saved in, and placed with a click,
the first draws them at the very size they were saved at; the saved file
holds them all."""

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


def rects(path):
    """Each kind's places in the file: (x1, y1, x2, y2) per annotation."""
    return {kind: [tuple(float(v) for v in annotation["/Rect"]) for _, annotation in judge.annotations(path, kind)]
            for kind in ("/Square", "/Circle")}


def size(rect):
    return abs(rect[2] - rect[0]), abs(rect[3] - rect[1])


def placed_sizes(before, after):
    """The size of the one rectangle and the one ellipse the last placing added."""
    sizes = {}
    for kind, places in after.items():
        new = [rect for rect in places if rect not in before[kind]]
        if len(new) != 1:
            raise JourneyFailure(f"the placing added {len(new)} {kind} annotations, not one: {new}")
        sizes[kind] = size(new[0])
    return sizes


def check_proportions(saved, placed, what):
    """The ellipse against the rectangle as they were saved: a drag scales both alike."""
    for axis, name in ((0, "width"), (1, "height")):
        was = saved["/Circle"][axis] / saved["/Square"][axis]
        now = placed["/Circle"][axis] / placed["/Square"][axis]
        if abs(now - was) > 0.02 * was:
            raise JourneyFailure(f"{what}: the ellipse's {name} is {now:.3f} of the rectangle's, "
                                 f"saved as {was:.3f} (saved {saved}, placed {placed})")


def check_sizes(saved, placed, what):
    """A click places the shapes at their own size."""
    for kind in saved:
        if any(abs(p - s) > 0.5 for p, s in zip(placed[kind], saved[kind])):
            raise JourneyFailure(f"{what}: {kind} placed {placed[kind][0]:.1f} x {placed[kind][1]:.1f}, "
                                 f"saved {saved[kind][0]:.1f} x {saved[kind][1]:.1f}")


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


def choose(app, page, number):
    """Saved markup number chosen in the panel, the panel closed again."""
    open_library(app)
    entry = app.wait_for(*saved_markup(number))
    app.click(entry)
    app.wait_until(lambda: accessible.is_selected(entry), f"saved markup {number} to be the one chosen")
    close_panel(app, page, saved_markup(number))


def place(app, page, number, top):
    """Saved markup number dragged onto the page."""
    choose(app, page, number)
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
    drawn = rects(sketch)
    saved = {kind: size(places[0]) for kind, places in drawn.items()}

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
    check_proportions(saved, placed_sizes(drawn, rects(sketch)), "the first saved markup dragged out")
    unselect(app)
    before = rects(sketch)
    place(app, page, 2, 0.75)
    shapes_saved(app, sketch, 3, 3, "Library.pdf saved with the second saved markup placed")
    check_proportions(saved, placed_sizes(before, rects(sketch)), "the second saved markup dragged out")
    unselect(app)

    # A click places the markup as it was saved, at its own size.
    before = rects(sketch)
    choose(app, page, 1)
    app.journey.input.click(page.at(0.1, 0.06))
    shapes_saved(app, sketch, 4, 4, "Library.pdf saved with the first saved markup placed by a click")
    check_sizes(saved, placed_sizes(before, rects(sketch)), "the first saved markup placed by a click")
