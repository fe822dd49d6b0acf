"""A user searches a file for a word that comes late in a long line: each
row of the list shows the word itself, bold, between the text before and
after it; the text around it gives way at its ends instead of the word
being cut off the row's end."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

WORD = "zebra"
LINES = [
    "A long line of words that goes on for a while before the zebra shows up.",
    "Another long line that runs on and on and on, and only then names a zebra.",
]


def run(journey):
    path = journey.pdf("Animals.pdf", [["Animals"] + LINES])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("Search, bookmarks and markup"))
    app.click(app.wait_for("push button", "Search"))
    box = app.wait_for("text", "Search the document")
    app.click(box)
    app.type(WORD)
    app.key("Return")
    rows = app.wait_until(lambda: (found := app.find_all(None, re.compile(r"^Page \d+: "))) and len(found) >= 2
                          and found, "both matches listed")
    app.screenshot("search-snippets.png")
    for row in rows:
        place = accessible.extents(row)
        hits = [node for node in app.find_all("label", WORD, within=row) if accessible.extents(node).width > 0]
        if not hits:
            raise JourneyFailure(f"the row {accessible.name(row)!r} shows no '{WORD}' of its own")
        shown = accessible.extents(hits[0])
        if not (place.x <= shown.x and shown.x + shown.width <= place.x + place.width):
            raise JourneyFailure(f"'{WORD}' at {tuple(shown)} lies outside its row at {tuple(place)}")
