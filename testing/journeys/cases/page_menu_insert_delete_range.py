"""A user opens a five-page file, opens More options, docks it and opens its Pages menu,
inserts two blank pages after page 1, then deletes pages 4 to 5 from the
same menu and answers its question. Closed and opened again, the menu still
shows the range typed. Saved, the file has five pages: the first, the two
blank ones, then the old fourth and fifth."""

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


def open_pages_menu(app):
    app.click(pages_menu_button(app))
    return app.wait_for("text", "Delete from page")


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


def page_texts(path, count):
    texts = []
    for number in range(1, count + 1):
        code, out, err = judge._tool(["pdftotext", "-f", str(number), "-l", str(number), path, "-"])
        if code != 0:
            raise JourneyFailure(f"pdftotext page {number} failed ({code}): {err.strip()}")
        texts.append(" ".join(out.split()))
    return texts


def run(journey):
    path = journey.pdf("Letters.pdf", [[word, f"The {word.lower()} page."] for word in WORDS])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # Docked, the options stay beside the page while the menu is used.
    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for("push button", "Dock the menu"))
    open_pages_menu(app)

    # Two pages after page 1, the page the menu starts on.
    enter_number(app, "Pages", 2)
    app.click(app.wait_for("push button", "Insert"))
    wait_for_page_count(app, 7)

    # Pages 4 to 5, asked first.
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

    # Closed and opened again: the range typed is still there.
    if app.find("text", "Delete from page") is not None:
        app.key("Escape")
    app.wait_for_gone("text", "Delete from page")
    open_pages_menu(app)
    for name, value in (("Delete from page", "4"), ("Delete to page", "5")):
        box = app.wait_for("text", name)
        app.wait_until(lambda: box_text(box) == value, f"the {name} box to keep {value}")
    app.screenshot("page-menu-reopened.png")
    app.key("Escape")
    app.wait_for_gone("text", "Delete from page")

    app.key("ctrl+s")
    app.wait_until(lambda: judge.page_count(path) == 5, "the saved file to have five pages", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
    texts = page_texts(path, 5)
    expected = [WORDS[0], "", "", WORDS[3], WORDS[4]]
    for number, (text, word) in enumerate(zip(texts, expected), start=1):
        if (word and not text.startswith(word)) or (not word and text):
            raise JourneyFailure(f"saved page {number} reads {text!r}, expected {word or 'a blank page'!r}")
