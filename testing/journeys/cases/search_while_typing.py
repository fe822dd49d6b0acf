"""A user opens the search side menu of a two-page file and types a word
without pressing Enter: once they pause, every match of the word is listed.
They delete the word again: the list empties."""

import re

from journeys import steps

LINES = ["The quick brown fox jumps.", "A fox in the second line.", "Third line: fox again."]
PAGES = [["Foxes"] + LINES, ["More foxes"] + LINES]
MATCH = re.compile(r"^Page \d+: ")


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
    app.wait_until(lambda: len(app.find_all(None, MATCH)) >= 6, "six matches listed after a pause, with no Enter")
    journey.screenshot("search-while-typing.png")

    for _ in range(3):
        app.key("BackSpace")
    app.wait_until(lambda: not app.find_all(None, MATCH), "the matches cleared with the word")
    journey.screenshot("search-cleared.png")
