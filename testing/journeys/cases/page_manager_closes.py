"""A user opens a four-page file in the page manager, drags the last page to
the front, deletes the new third page, turns the new second page right,
closes the manager with its Close button and saves with Ctrl+S at once: the
app goes on, and the saved file holds the pages in the new order, the
turned one turned, one page fewer."""

import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
TITLES = ["First", "Second", "Third", "Fourth"]


def rotations(path):
    _, output, _ = judge._tool(["pdfinfo", "-f", "1", "-l", "9", path])
    return [int(angle) for angle in re.findall(r"Page\s+\d+ rot:\s+(\d+)", output)]


def tile(app, number):
    return app.wait_for("list item", f"Page {number}")


def tile_pixels(journey, app, number):
    box = accessible.extents(tile(app, number))
    image = journey.grab()
    return image.crop((box.x, box.y, box.x + box.width, box.y + box.height)).tobytes()


def run(journey):
    path = journey.pdf("Chapters.pdf", [[title, f"The {title.lower()} chapter."] for title in TITLES])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.click(app.wait_for_control("Page manager"))
    edit = app.wait_for("check box", "Edit")
    for number in range(1, 5):
        tile(app, number)

    # Edit mode, then the last page dragged before the first.
    if not accessible.is_checked(edit):
        app.click(edit)
    app.wait_until(lambda: accessible.is_checked(edit), "edit mode")
    first, last = accessible.extents(tile(app, 1)), accessible.extents(tile(app, 4))
    start, end = last.center, (first.x + first.width // 4, first.y + first.height // 2)
    app.drag([(start[0] + (end[0] - start[0]) * i // 40, start[1] + (end[1] - start[1]) * i // 40) for i in range(41)])

    # A tap on a tile in edit mode selects its page: the new third page
    # deleted, after its question...
    app.click(tile(app, 3))
    toolbar_delete = app.wait_for("push button", "Delete")
    app.click(toolbar_delete)

    def answer():
        for node in app.find_all("push button", re.compile(r"^(Delete|Yes|OK)$")):
            if tuple(accessible.extents(node)) != tuple(accessible.extents(toolbar_delete)):
                return node
        return None

    app.click(app.wait_until(answer, "the question whether to delete the page"))
    app.wait_until(lambda: app.find("list item", "Page 4") is None, "three pages left in the manager")
    # ... then the second page turned right.
    app.click(tile(app, 2))
    before = tile_pixels(journey, app, 2)
    app.click(app.wait_for("push button", "Rotate right"))
    app.wait_until(lambda: tile_pixels(journey, app, 2) != before, "page 2's tile to turn")

    # The manager's Close, not the window's.
    window_close = app.find("push button", "Close", within=app.window())
    closes = [node for node in app.find_all("push button", "Close")
              if accessible.extents(node).y > accessible.extents(window_close).y + accessible.extents(window_close).height]
    if not closes:
        raise JourneyFailure("the page manager's Close button is not there")
    app.click(closes[0])
    app.wait_for_gone("check box", "Edit")
    app.key("ctrl+s")

    app.wait_until(lambda: judge.page_count(path) == 3, "Chapters.pdf saved with three pages", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
    pages = [page for page in judge.text(path).split("\f") if page.strip()]
    found = [next((title for title in TITLES if title in page), "?") for page in pages]
    if found != ["Fourth", "First", "Third"]:
        raise JourneyFailure(f"the saved pages are {found}, not Fourth, First, Third")
    turned = rotations(path)
    if turned[:3] != [0, 90, 0]:
        raise JourneyFailure(f"the saved pages are turned {turned}, not 0, 90, 0")
    steps.wait_for_drawn_page(app, 1)
