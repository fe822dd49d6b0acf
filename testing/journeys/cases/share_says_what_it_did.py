"""A user shares the open document on a desktop where no mail program is set
up: the window says the document was copied to the clipboard, and it is
there, as a file another program can paste (a sound PDF named after the
document, with its pages)."""

import os
import re
from urllib.parse import unquote, urlparse

from journeys import judge, steps
from journeys.wait import JourneyFailure

PAGES = [["Minutes", "First page"], ["Second page"]]
# The start of what the window says; the rest tells where to paste it.
SAID = re.compile("^" + re.escape("No mail program took the document, so it was copied to the clipboard."))


def clipboard_files(journey):
    """The files on the clipboard, as a file manager or mail program reads them."""
    targets = journey.session.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], check=False)
    if "text/uri-list" not in targets.split():
        return []
    listed = journey.session.run(["xclip", "-selection", "clipboard", "-o", "-t", "text/uri-list"], check=False)
    return [unquote(urlparse(line.strip()).path) for line in listed.splitlines()
            if line.strip().startswith("file://")]


def run(journey):
    minutes = journey.pdf("Minutes.pdf", PAGES)
    app = journey.start_app(minutes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("ctrl+shift+h")
    app.wait_for("label", SAID)
    files = app.wait_until(lambda: clipboard_files(journey), "a file on the clipboard")
    if len(files) != 1 or os.path.basename(files[0]) != "Minutes.pdf":
        raise JourneyFailure(f"the clipboard holds {files}, not the one document Minutes.pdf")
    judge.check_pdf(files[0])
    if judge.page_count(files[0]) != len(PAGES):
        raise JourneyFailure(f"the shared copy has {judge.page_count(files[0])} pages, not {len(PAGES)}")
    if os.path.samefile(files[0], minutes):
        raise JourneyFailure("the clipboard holds the user's own file, not a copy")
    app.click(app.wait_for("push button", "OK"))
    app.wait_for_gone("label", SAID)
