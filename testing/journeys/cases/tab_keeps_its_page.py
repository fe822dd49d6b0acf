"""A user with two files open reads the longer one on its third page, picks
the other file's tab, and comes back at once: the document is on page 3 at
the zoom it had. Then the user tears that tab off the strip into a window of
its own: the new window shows it on page 3 at that zoom too."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

from cases.tab_tear_off_opens_a_window import drag_tab_down, frames

LONG = "Long report.pdf"
OTHER = "Other.pdf"


def shown_page(app, within=None):
    """The number the page box shows, as a screen reader reads it."""
    box = app.find("spin button", "Page number", within=within)
    if box is None:
        return None
    try:
        return int(box.queryValue().currentValue)
    except (NotImplementedError, ValueError):
        try:
            return int(box.queryText().getText(0, -1))
        except (NotImplementedError, ValueError):
            return None


def zoom_text(app, within=None):
    """What the zoom box says, as a screen reader reads it."""
    box = app.find("spin button", "Zoom", within=within)
    if box is None:
        return None
    try:
        return box.queryValue().currentValue
    except NotImplementedError:
        return box.queryText().getText(0, -1)


def pick_tab(app, name, window):
    app.click(app.wait_for("page tab", name, within=window))
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", name, within=window)),
                   f"the {name} tab chosen")


def run(journey):
    long = journey.pdf(LONG, [[f"Report page {n}", f"Line of page {n}."] for n in range(1, 6)])
    other = journey.pdf(OTHER, [["Other", "A file of one page."]])
    app = journey.start_app(long, other)
    steps.continue_without_an_account(app)
    app.place_window(0, 0, 1000, 700)
    window = app.window()
    app.wait_for("page tab", OTHER, within=window)
    pick_tab(app, LONG, window)
    steps.wait_for_drawn_page(app, 1)

    box = app.wait_for("spin button", "Page number", within=window)
    app.click(box)
    app.key("ctrl+a")
    app.type("3")
    app.key("Return")
    app.wait_until(lambda: shown_page(app, window) == 3, "page 3 shown after typing it")
    steps.wait_for_drawn_page(app, 3)
    zoom = app.wait_until(lambda: zoom_text(app, window), "the zoom box to read a zoom")

    pick_tab(app, OTHER, window)
    steps.wait_for_drawn_page(app, 1)
    app.wait_until(lambda: shown_page(app, window) == 1, "the other file on its page 1")
    pick_tab(app, LONG, window)
    app.wait_until(lambda: shown_page(app, window) is not None, "the page box back")
    try:
        app.wait_until(lambda: shown_page(app, window) == 3, "page 3 again after the other tab")
    except JourneyFailure:
        raise JourneyFailure(f"back on {LONG}, the page box reads {shown_page(app, window)}, not 3") from None
    steps.wait_for_drawn_page(app, 3)
    if zoom_text(app, window) != zoom:
        raise JourneyFailure(f"the zoom was {zoom} and is {zoom_text(app, window)} after the other tab")
    journey.screenshot("back-on-page-3.png")

    drag_tab_down(app, LONG, 300)
    app.wait_until(lambda: len(frames(app)) == 2, "a second window after the tab was dragged off the strip")
    torn = app.wait_until(lambda: next((frame for frame in frames(app)
                                        if app.find("page tab", LONG, within=frame)), None),
                          f"{LONG} in the tab of a window")
    app.wait_until(lambda: accessible.name(torn) == LONG, "the new window named after its document")
    try:
        app.wait_until(lambda: shown_page(app, torn) == 3, "the torn-off document on page 3")
    except JourneyFailure:
        raise JourneyFailure(f"the torn-off window shows page {shown_page(app, torn)}, not 3") from None
    app.wait_for("image", "Page 3", within=torn)
    if zoom_text(app, torn) != zoom:
        raise JourneyFailure(f"the zoom was {zoom} and is {zoom_text(app, torn)} in the torn-off window")
    journey.screenshot("torn-off-on-page-3.png")
