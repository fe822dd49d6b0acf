"""A user has two reports open, Alpha (two pages) and Beta (three). In the
side bar's open documents they select both, and from the selection's More menu pick
Export: the combining dialog shows every page of both, in the order of the
tabs. Save makes them a new tab, which the user saves with Save as under a
name they type. The file holds the five pages, Alpha's then Beta's."""

import os
import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

DOCUMENTS = {"Alpha": ["Alpha first", "Alpha second"], "Beta": ["Beta first", "Beta second", "Beta third"]}
NAME = "Both reports"
SAVE_SECONDS = 60


def run(journey):
    paths = [journey.pdf(f"{name}.pdf", [[line, f"{line} in full."] for line in lines])
             for name, lines in DOCUMENTS.items()]
    saved = journey.file(NAME + ".pdf")
    app = journey.start_app(*paths)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    for name in DOCUMENTS:
        app.wait_for("page tab", re.compile("^" + name))
    tabs = sorted(DOCUMENTS, key=lambda name: accessible.extents(app.find("page tab", re.compile("^" + name))).x)

    app.click(app.wait_for("push button", "Open documents"))
    app.click(app.wait_for_control("Select documents"))
    # The shown document comes selected; a press on it would leave it out.
    shown = next(name for name in tabs if accessible.is_selected(app.find("page tab", re.compile("^" + name))))
    shown_item = app.wait_for("list item", re.compile("^" + shown))
    app.wait_until(lambda: accessible.is_selected(shown_item), f"{shown}, the shown document, selected at once")
    for name in tabs:
        item = app.wait_for("list item", re.compile("^" + name))
        if not accessible.is_selected(item):
            app.click(item)
        app.wait_until(lambda: accessible.is_selected(item), f"{name} selected in the open documents")
    app.click(app.wait_for_control("More for the selected"))
    app.click(app.wait_for("menu item", "Export"))

    for name, lines in DOCUMENTS.items():
        for number in range(1, len(lines) + 1):
            app.wait_for("list item", f"Page {number} of {name}.pdf")
    journey.screenshot("combine-dialog.png")
    # The dialog's Save, not the side bar's.
    app.click(max(app.find_all("push button", "Save"), key=lambda node: accessible.extents(node).x))
    app.wait_until(lambda: len(app.find_all("page tab", re.compile(r"."))) >= 3, "the combined pages' new tab")

    app.key("ctrl+shift+s")
    dialog = app.wait_for("dialog", "Save As")
    name_field = app.wait_for("text", "File name:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(saved[:-4])
    app.click(app.wait_for("push button", "Save", within=dialog))
    app.wait_for_gone("dialog", "Save As")

    wanted = [line for name in tabs for line in DOCUMENTS[name]]
    app.wait_until(lambda: os.path.exists(saved) and judge.page_count(saved) == len(wanted),
                   f"{NAME}.pdf written with {len(wanted)} pages", timeout=SAVE_SECONDS)
    judge.check_pdf(saved)
    texts = [page for page in judge.text(saved).split("\f") if page.strip()]
    found = [next((line for line in wanted if line in text), "?") for text in texts]
    if found != wanted:
        raise JourneyFailure(f"the combined file's pages are {found}, not {wanted}")
