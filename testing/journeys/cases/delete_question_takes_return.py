"""A user deletes pages 2 and 3 of a four-page file from the Pages menu of
More options. The question asks whether to go on, its Yes drawn as the
button Return presses: Return deletes the pages, two are left. Asked again
for page 2, Escape answers No and the pages stay."""

import re

from journeys import steps

from cases.undo_past_a_page_deletion_saves import enter_number, pages_menu_button, wait_for_page_count

QUESTION = re.compile(r"cannot be undone", re.IGNORECASE)


def run(journey):
    path = journey.pdf("Four.pdf", [[f"Page {n}", f"The text of page {n}."] for n in range(1, 5)])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for("push button", "Dock the menu"))
    app.click(pages_menu_button(app))
    app.wait_for("text", "Delete from page")

    enter_number(app, "Delete from page", 2)
    enter_number(app, "Delete to page", 3)
    app.click(app.wait_for("push button", "Delete"))
    app.wait_for(None, QUESTION)
    app.wait_for("push button", "Yes")
    journey.screenshot("delete-question.png")
    app.key("Return")
    app.wait_for_gone(None, QUESTION)
    wait_for_page_count(app, 2)

    # The menu goes back to its list after a deletion.
    if app.find("text", "Delete from page") is None:
        app.click(pages_menu_button(app))
    enter_number(app, "Delete from page", 2)
    enter_number(app, "Delete to page", 2)
    app.click(app.wait_for("push button", "Delete"))
    app.wait_for(None, QUESTION)
    app.key("Escape")
    app.wait_for_gone(None, QUESTION)
    wait_for_page_count(app, 2)
