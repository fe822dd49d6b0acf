"""A user opens a five-page file, inserts two blank pages after page 1 from
the Pages menu of More options, then deletes pages 4 and 5 (the old second
and third; a deletion cannot be undone) and presses Ctrl+Z, which takes back
the insertion. Three pages are left on screen: the first, the fourth and the
fifth. Saved with Ctrl+S, the file has those three pages: the undo did not
bring the document back to the file's state, so the save is not skipped."""

import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

WORDS = ["Alpha", "Bravo", "Charlie", "Delta", "Echo"]
SAVE_SECONDS = 60


def pages_menu_button(app):
    """The options panel's Pages button: the side bar has one of the same
    name further left, which shows the page manager."""
    def found():
        buttons = [node for node in app.find_all("push button", "Pages") if accessible.is_showing(node)]
        return max(buttons, key=lambda node: accessible.extents(node).x) if len(buttons) > 1 else None
    app.wait_until(lambda: found() is not None, "the options panel's Pages button")
    return found()


def box_text(box):
    try:
        return box.queryText().getText(0, -1).strip()
    except NotImplementedError:
        return ""


def enter_number(app, name, value):
    box = app.wait_for("text", name)
    app.click(box)
    app.key("ctrl+a")
    app.type(str(value))
    app.wait_until(lambda: box_text(box) == str(value), f"the {name} box to show {value}")


def wait_for_page_count(app, count):
    """The page count beside the page box, as a screen reader reads it."""
    app.wait_for(None, re.compile(rf"^of {count}$"))


def run(journey):
    path = journey.pdf("Letters.pdf", [[word, f"The {word.lower()} page."] for word in WORDS])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for("push button", "Dock the menu"))
    app.click(pages_menu_button(app))
    app.wait_for("text", "Delete from page")

    enter_number(app, "Pages", 2)
    app.click(app.wait_for("push button", "Insert"))
    wait_for_page_count(app, 7)

    # Pages 4 and 5: the old second and third.
    enter_number(app, "Delete from page", 4)
    enter_number(app, "Delete to page", 5)
    flyout_delete = app.wait_for("push button", "Delete")
    app.click(flyout_delete)

    def answer():
        for node in app.find_all("push button", re.compile(r"^(Delete|Yes|OK)$")):
            if accessible.is_showing(node) and tuple(accessible.extents(node)) != tuple(accessible.extents(flyout_delete)):
                return node
        return None
    app.wait_until(lambda: answer() is not None, "the delete question")
    app.click(answer())
    wait_for_page_count(app, 5)

    if app.find("text", "Delete from page") is not None:
        app.key("Escape")
    app.wait_for_gone("text", "Delete from page")

    # The insertion is taken back; the deletion stays.
    app.key("ctrl+z")
    wait_for_page_count(app, 3)
    steps.wait_for_drawn_page(app, 1)
    app.screenshot("undone-insertion.png")

    app.key("ctrl+s")
    app.wait_until(lambda: judge.page_count(path) == 3, "the saved file to have three pages", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
    for number, word in enumerate([WORDS[0], WORDS[3], WORDS[4]], start=1):
        code, out, err = judge._tool(["pdftotext", "-f", str(number), "-l", str(number), path, "-"])
        if code != 0:
            raise JourneyFailure(f"pdftotext page {number} failed ({code}): {err.strip()}")
        text = " ".join(out.split())
        if not text.startswith(word):
            raise JourneyFailure(f"saved page {number} reads {text!r}, expected {word!r}")
