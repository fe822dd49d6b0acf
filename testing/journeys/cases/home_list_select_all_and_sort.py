"""A user with three documents on the home screen turns to the list layout.
The header's select-all check box selects every row, and pressed again
clears them. Each column title sorts by its column: the sorted column shows
its arrow (pressed again, the other way) while every other title shows both
arrows unlit; by name the rows come in name order and then in reverse."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NAMES = ["Beta.pdf", "Alpha.pdf", "Gamma.pdf"]
COLUMNS = ["Name", "Location", "Author", "Last opened"]
SORTED = "Sorted by this column"
REVERSED = "Sorted by this column, reversed"
UNSORTED = "Not sorted by this column"
SORT_TITLE = re.compile(r"^Sort by ")


def rows(app):
    found = [node for node in app.find_all("list item") if accessible.name(node) in NAMES]
    return sorted(found, key=lambda node: accessible.extents(node).y)


def row_names(app):
    return [accessible.name(node) for node in rows(app)]


def arrows_show(app, column, wanted):
    """The column's own arrow as wanted and every other title unlit (one walk of the tree)."""
    headers = {accessible.name(node): node for node in app.find_all("push button", SORT_TITLE)}
    for other in COLUMNS:
        node = headers.get(f"Sort by {other}")
        if node is None:
            return False
        expected = wanted if other == column else UNSORTED
        if node.description != expected:
            return False
    return True


def run(journey):
    files = [journey.pdf(name, [[name[:-4], "A document for the list"]]) for name in NAMES]
    app = journey.start_app(files[0])
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    for count, path in enumerate(files[1:], start=2):
        journey.wait_for_exit(journey.launch(path), "a start that hands the file on")
        app.wait_until(lambda: len(app.find_all("page tab")) == count, f"{count} documents open")
    # Wide enough for every column of the list.
    app.place_window(0, 0, 1280, 900)

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("radio button", "List"))
    app.wait_until(lambda: sorted(row_names(app)) == sorted(NAMES), "the three documents as rows of the list")

    # Select all, then clear.
    app.click(app.wait_for("check box", "Select all"))
    app.wait_until(lambda: len(rows(app)) == 3 and all(accessible.is_selected(node) for node in rows(app)),
                   "every row selected by the header's select-all")
    journey.screenshot("home-list-all-selected.png")
    app.click(app.wait_for("check box", "Deselect all"))
    app.wait_until(lambda: not any(accessible.is_selected(node) for node in rows(app)), "no row selected any more")

    for column in COLUMNS:
        app.click(app.wait_for("push button", f"Sort by {column}"))
        app.wait_until(lambda: arrows_show(app, column, SORTED), f"only the {column} title lit, with its arrow")
        if column == "Name":
            app.wait_until(lambda: row_names(app) == sorted(NAMES), "the rows in name order")
        app.click(app.wait_for("push button", f"Sort by {column}"))
        app.wait_until(lambda: arrows_show(app, column, REVERSED), f"the {column} title's other arrow")
        if column == "Name":
            app.wait_until(lambda: row_names(app) == sorted(NAMES, reverse=True), "the rows in reverse name order")
            journey.screenshot("home-list-by-name-reversed.png")
    if app.process.poll() is not None:
        raise JourneyFailure("the app ended while sorting")
