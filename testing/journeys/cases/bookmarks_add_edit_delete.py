"""A user opens a four-page file without an outline, shows its bookmarks
with the menu docked,
adds one on page 3, renames it, adds a bookmark inside it and deletes that
one again, answering its question. Saved, the file's outline holds the
renamed bookmark alone, pointing at page 3."""

import json
import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 60


def fill_form(app, title_box_name, title, page=None):
    """The bookmark form: its title, its page, then its submit."""
    box = app.wait_for("text", title_box_name)
    app.click(box)
    app.key("ctrl+a")
    app.type(title)
    if page is not None:
        page_box = app.wait_for("text", "Page")
        app.click(page_box)
        app.key("ctrl+a")
        app.type(str(page))
    app.click(app.wait_for("push button", re.compile(r"^(Add bookmark|Update Bookmark)$")))
    app.wait_for_gone("text", title_box_name)


def bookmark_menu(app, opener, entry):
    """A menu of the bookmarks' bar, opened once its button takes a press
    (it stays off until the outline is read), and one of its entries once it
    does (those for the selected bookmark wait for the selection)."""
    app.click(app.wait_for_control(opener, enabled=True))
    app.click(app.wait_for_control(entry, enabled=True))


def row(app, title):
    return app.wait_for(None, title)


def outline(path):
    """Each outline item's title and page, from qpdf's reading of the file."""
    code, out, err = judge._tool(["qpdf", "--json", "--json-key=outlines", path])
    if code != 0:
        raise JourneyFailure(f"qpdf --json failed ({code}): {err.strip()}")
    items = []

    def walk(nodes, depth):
        for node in nodes:
            items.append((depth, node.get("title"), node.get("destpageposfrom1")))
            walk(node.get("kids", []), depth + 1)
    walk(json.loads(out).get("outlines", []), 0)
    return items


def run(journey):
    path = journey.pdf("Chapters.pdf", [[f"Chapter {n}", f"Text of chapter {n}."] for n in range(1, 5)])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.click(app.wait_for_control("Search, bookmarks and markup"))
    app.click(app.wait_for("push button", "Bookmarks"))
    # Docked, the menu stays open while a chosen bookmark shows its page.
    app.click(app.wait_for("push button", "Dock the menu"))
    # The menu moves into its docked place: its bar is pressed once there.
    app.wait_for("push button", "Undock the menu")

    # Added on page 3, then renamed.
    bookmark_menu(app, "Add", "Add at the top")
    fill_form(app, "New bookmark", "Draft", page=3)
    app.click(row(app, "Draft"))
    bookmark_menu(app, "More bookmark actions", "Edit")
    fill_form(app, "Edit Bookmark", "Results")
    app.click(row(app, "Results"))

    # A bookmark inside it, then deleted after its question.
    bookmark_menu(app, "Add", "Add inside the selected")
    fill_form(app, "New bookmark", "Detail", page=3)
    # The bookmark is written before its row shows, and its parent opens to
    # show it: the row is waited for, never looked for once.
    app.click(row(app, "Detail"))
    bookmark_menu(app, "More bookmark actions", "Delete")
    app.click(app.wait_for("push button", re.compile(r"^(Yes|OK)$")))
    app.wait_for_gone(None, "Detail")
    row(app, "Results")
    app.screenshot("bookmarks.png")

    app.key("ctrl+s")
    app.wait_until(lambda: [title for _, title, _ in outline(path)] == ["Results"],
                   "the saved outline to hold Results alone", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
    items = outline(path)
    if items != [(0, "Results", 3)]:
        raise JourneyFailure(f"the saved outline reads {items}, expected Results on page 3 alone")
