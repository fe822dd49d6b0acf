"""A user opens a file with notes by three people, opens the Markup side menu
and sorts its list by author. They close the app, keeping the document open;
the next start opens the file again, and its Markup menu is still sorted by
author, Ann's note first, then Bob's and Zed's. (The menu has no search box and no groups:
its sort order is all the document's view settings keep for it.)"""

import re

from journeys import accessible, pdf, steps
from journeys.wait import JourneyFailure

NAME = "Notes.pdf"
BY_AUTHOR = "Author (A to Z)"
# An entry of the list, as a screen reader reads it: "Ann, page 2, 1 markups, ...".
ENTRY = re.compile(r"^(Ann|Bob|Zed), page \d+,")


# One note a page: (author, year). Sorted by author, by date either way and
# by page, the list's order differs each time.
NOTES = [("Bob", 2026), ("Zed", 2024), ("Ann", 2025)]
BY_AUTHOR_ORDER = ["Ann", "Bob", "Zed"]


def write_noted_pdf(path):
    """A text page per note, the note on it."""
    count = len(NOTES)
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(f"{10 + 3 * i} 0 R" for i in range(count)), count),
        3: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    }
    for i, (author, year) in enumerate(NOTES):
        page = 10 + 3 * i
        objects[page] = pdf.text_page(2, page + 1, 3, f" /Annots [{page + 2} 0 R]")
        objects[page + 1] = pdf.stream(f"BT /F1 36 Tf 72 700 Td (Page {i + 1}) Tj ET")
        objects[page + 2] = (f"<< /Type /Annot /Subtype /Text /Rect [300 600 320 620] /T ({author}) "
                             f"/Contents (From {author}) /M (D:{year}0102100000Z) /C [1 1 0] >>")
    return pdf.write_pdf_objects(path, objects)


def open_markup_menu(app):
    """The side bar's Markup button, in the drawer its Search, bookmarks and markup button opens."""
    if app.find_control("Markup") is None:
        app.click(app.wait_for_control("Search, bookmarks and markup", enabled=True))
    app.click(app.wait_for_control("Markup", enabled=True))
    return app.wait_for("combo box", "Sort markups")


def shows(app, combo, text):
    """Whether the combo box shows the text as its choice."""
    for node in accessible.walk(combo):
        if accessible.name(node) == text:
            return True
        try:
            if node.queryText().getText(0, -1) == text:
                return True
        except NotImplementedError:
            pass
    return False


def authors_in_order(app):
    """The authors of the list's entries, top to bottom, as they show."""
    entries = [node for node in app.find_all(None, ENTRY) if accessible.is_showing(node)]
    return [node.name.split(",")[0] for node in sorted(entries, key=lambda node: accessible.extents(node).y)]


def run(journey):
    path = write_noted_pdf(journey.file(NAME))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    combo = open_markup_menu(app)
    app.wait_until(lambda: not shows(app, combo, BY_AUTHOR), "the list sorted by date at first")
    app.click(combo)
    choices = lambda: [node for node in app.find_all(None, BY_AUTHOR)
                       if accessible.is_showing(node) and accessible.role(node) != "combo box"]
    app.wait_until(lambda: bool(choices()), f"{BY_AUTHOR} offered")
    app.click(choices()[0])
    app.wait_until(lambda: shows(app, combo, BY_AUTHOR), "the list sorted by author")
    app.wait_until(lambda: authors_in_order(app) == BY_AUTHOR_ORDER, "the notes in their authors' order")
    app.screenshot("sorted-by-author.png")

    # The window closed with its document kept: the next start opens it again.
    steps.close_window(app, "Keep documents open")

    app = journey.start_app()
    app.wait_for("page tab", NAME)
    steps.wait_for_drawn_page(app, 1)
    combo = open_markup_menu(app)
    app.wait_until(lambda: shows(app, combo, BY_AUTHOR), "the list sorted by author again")
    app.wait_until(lambda: authors_in_order(app) == BY_AUTHOR_ORDER, "the notes in their authors' order again")
    app.screenshot("still-sorted-by-author.png")
    if shows(app, combo, "Newest first"):
        raise JourneyFailure("the sort shows its default")
