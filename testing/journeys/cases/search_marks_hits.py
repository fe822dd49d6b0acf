"""A user searches a two-page file for a word that is on every line: the
list shows every match, and before any is chosen every match on the page
in view is marked on the page. Next makes the first one the current match,
marked apart from the others."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

LINES = ["The quick brown fox jumps.", "A fox in the second line.", "Third line: fox again."]
PAGES = [["Foxes"] + LINES, ["More foxes"] + LINES]
# A mark over a word: some hundreds of its pixels.
MARKED_PIXELS = 3 * 150


def marks(journey, app):
    """Pixels in the match marks' colours, the others' yellow and the current
    one's blue, over the page's upper third, where its lines are."""
    box = app.visible_part(app.page_extents(1))
    image = journey.grab().crop((box.x, box.y, box.x + box.width, box.y + box.height // 3))
    yellow = blue = 0
    for r, g, b in image.getdata():
        if r > 200 and g > 170 and b < 190:
            yellow += 1
        elif b > r + 40:
            blue += 1
    return yellow, blue


def run(journey):
    path = journey.pdf("Foxes.pdf", PAGES)
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("Search, bookmarks and markup"))
    app.click(app.wait_for("push button", "Search"))
    box = app.wait_for("text", "Search the document")
    app.click(box)
    app.type("fox")
    app.key("Return")
    app.wait_until(lambda: len(app.find_all(None, re.compile(r"^Page \d+: "))) >= 6, "six matches listed")
    app.wait_until(lambda: marks(journey, app)[0] >= MARKED_PIXELS, "the matches of page 1 marked before one is chosen")
    if marks(journey, app)[1] > 40:
        raise JourneyFailure("a match is marked as the current one before any was chosen")

    app.click(app.wait_for_control("Next"))
    app.wait_until(lambda: marks(journey, app)[1] > 40 and marks(journey, app)[0] >= 2 * 150,
                   "the current match marked apart, the others still marked")
    app.screenshot("search-hits.png")
