"""A user opens a four-page report, right-clicks its first page and picks
Extract pages, types "2-3" over the proposed page without a click on the
field, and confirms. The extract dialog shows the two pages; Save makes them
a new tab, which the user saves with Save as under a name of their own. The
file holds two pages: the report's second and third, with their text."""

import os
import re

import pyatspi

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

TITLES = ["Summary", "Findings", "Methods", "Appendix"]
NAME = "Findings and methods"
SAVE_SECONDS = 60


def run(journey):
    report = journey.pdf("Report.pdf", [[title, f"The {title.lower()} part."] for title in TITLES])
    saved = journey.file(NAME + ".pdf")
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    page = app.visible_part(app.page_extents(1))
    journey.input.click(page.at(0.5, 0.3), button=3)
    app.click(app.wait_for("menu item", re.compile(r"^Extract pages")))
    # The field has the keys as the prompt opens: no click is needed to type.
    field = app.wait_for("text", "Extract pages")
    app.wait_until(lambda: accessible.has_state(field, pyatspi.STATE_FOCUSED), "the pages field to have the keys")
    app.key("ctrl+a")
    app.type("2-3")
    journey.screenshot("extract-pages-typed.png")
    app.click(app.wait_for("push button", "Extract"))

    app.wait_for("list item", "Page 2 of Report.pdf")
    if app.find("list item", "Page 3 of Report.pdf") is None or app.find("list item", "Page 1 of Report.pdf"):
        raise JourneyFailure("the extract dialog does not show pages 2 and 3 alone")
    # The dialog's Save, not the side bar's.
    dialog_save = max(app.find_all("push button", "Save"), key=lambda node: accessible.extents(node).x)
    app.click(dialog_save)
    app.wait_until(lambda: len(app.find_all("page tab", re.compile(r"."))) >= 2, "the extracted pages' new tab")

    app.key("ctrl+shift+s")
    dialog = app.wait_for("dialog", "Save As")
    name_field = app.wait_for("text", "File name:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(saved[:-4])
    app.click(app.wait_for("push button", "Save", within=dialog))
    app.wait_for_gone("dialog", "Save As")

    app.wait_until(lambda: os.path.exists(saved) and judge.page_count(saved) == 2,
                   f"{NAME}.pdf written with two pages", timeout=SAVE_SECONDS)
    judge.check_pdf(saved)
    texts = [page for page in judge.text(saved).split("\f") if page.strip()]
    found = [next((title for title in TITLES if title in text), "?") for text in texts]
    if found != ["Findings", "Methods"]:
        raise JourneyFailure(f"the new file's pages are {found}, not Findings, Methods")
