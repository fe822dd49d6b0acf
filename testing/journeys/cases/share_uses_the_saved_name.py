"""A user saves the open document under a new name with Save as, then shares
it on a desktop where no mail program is set up: the file put on the
clipboard is named after the new file, not the old one."""

import os

from journeys import judge, steps
from journeys.wait import JourneyFailure

from .share_says_what_it_did import SAID, clipboard_files

NEW_NAME = "Minutes signed off"


def run(journey):
    minutes = journey.pdf("Minutes draft.pdf", [["Minutes", "Everyone agreed."]])
    app = journey.start_app(minutes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("ctrl+shift+s")
    dialog = app.wait_for("dialog", "Save As")
    save = app.wait_for("push button", "Save", within=dialog)
    name_field = app.wait_for("text", "File name:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(os.path.join(os.path.dirname(minutes), NEW_NAME + ".pdf"))
    app.click(save)
    app.wait_for_gone("dialog", "Save As")
    saved = os.path.join(os.path.dirname(minutes), NEW_NAME + ".pdf")
    app.wait_until(lambda: os.path.exists(saved) and judge.page_count(saved) == 1, f"{NEW_NAME}.pdf written")
    app.wait_for("page tab", NEW_NAME + ".pdf")

    app.key("ctrl+shift+h")
    app.wait_for("label", SAID)
    files = app.wait_until(lambda: clipboard_files(journey), "a file on the clipboard")
    journey.screenshot("shared-after-save-as.png")
    names = [os.path.basename(path) for path in files]
    if names != [NEW_NAME + ".pdf"]:
        raise JourneyFailure(f"the clipboard holds {names}, not the saved file's name {NEW_NAME}.pdf")
    judge.check_pdf(files[0])
