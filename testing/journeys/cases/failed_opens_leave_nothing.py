"""A user opens files that are no readable PDF: a text file and an empty
file that are named ".pdf", a PDF whose pages are missing and one encrypted
for certificate holders, each from the command line and from the open
picker, and a folder and a path that does not exist from the command line.
Each time the app says it cannot open the file, naming it, and no tab stays
behind, nor comes back at the next start. A folder is said to be a folder,
a path with nothing there a file not found. With a document open, each of
them given to the running window leaves that document shown as it was: its
tab chosen, its page drawn, its page count and the tab bar's "+" there; from
the home screen the home screen stays."""

import os
import re

from journeys import accessible, steps
from journeys.pdf import write_pdf_objects
from journeys.wait import JourneyFailure

TITLE = "Kestrova can't open your file"


def bad_files(journey):
    text = journey.file("Shopping list.pdf")
    with open(text, "w") as file:
        file.write("Eggs\nMilk\nBread\n")
    empty = journey.file("Empty.pdf")
    open(empty, "wb").close()
    # A catalogue with no page tree at all: nothing to show.
    no_pages = write_pdf_objects(journey.file("No pages.pdf"),
                                 {1: "<< /Type /Catalog >>", 2: "<< /Producer (journey) >>"})
    # Encrypted for the holders of certificates, not with a password.
    sealed = write_pdf_objects(journey.file("Sealed.pdf"), {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        4: "<< /Filter /Adobe.PubSec /SubFilter /adbe.pkcs7.s5 /V 4 /Length 128 /Recipients [<3082>] "
           "/CF << /DefaultCryptFilter << /CFM /AESV2 /Recipients [<3082>] >> >> "
           "/StmF /DefaultCryptFilter /StrF /DefaultCryptFilter >>",
    })
    with open(sealed, "rb") as file:
        data = file.read()
    with open(sealed, "wb") as file:
        file.write(data.replace(b"/Root 1 0 R", b"/Root 1 0 R /Encrypt 4 0 R /ID [<01> <01>]"))
    return [text, empty, no_pages, sealed]


# What the message says of a folder and of a path with nothing there.
A_FOLDER = re.compile(r"is a folder, not a file")
NOT_FOUND = re.compile(r"no file at this place")


def says_cannot_open(app, name, reason=None):
    """The cannot-open message, naming the file (and why, when given); closed
    with its OK."""
    app.wait_for(None, TITLE)
    app.wait_for(None, re.compile(re.escape(f"\u201c{name}\u201d")))
    if reason is not None:
        app.wait_for(None, reason)
    app.journey.screenshot(f"cannot-open-{name}.png")
    app.click(app.wait_for("push button", "OK"))
    app.wait_for_gone(None, TITLE)


def no_tab_of(app, names):
    left = [node.name for node in app.find_all("page tab") if node.name in names]
    if left:
        raise JourneyFailure(f"tabs stayed behind: {left}")


def run(journey):
    files = bad_files(journey)
    names = [os.path.basename(path) for path in files]
    folder = journey.file("A folder.pdf")
    os.makedirs(folder)
    missing = journey.file("Gone.pdf")

    app = journey.start_app(files[0])
    steps.continue_without_an_account(app)
    says_cannot_open(app, names[0])
    no_tab_of(app, names)
    reasons = {folder: A_FOLDER, missing: NOT_FOUND}
    for path in files[1:] + [folder, missing]:
        journey.wait_for_exit(journey.launch(path), "the second start handing its file on")
        says_cannot_open(app, os.path.basename(path), reasons.get(path))
        no_tab_of(app, names + ["A folder.pdf", "Gone.pdf"])

    for path in files:
        app.key("ctrl+o")
        dialog = app.wait_for("dialog", None)
        name_field = app.wait_for("text", "File name:", within=dialog)
        app.click(name_field)
        app.key("ctrl+a")
        app.type(path)
        app.key("Return")
        app.wait_until(lambda: app.find("text", "File name:") is None, "the open picker closed")
        says_cannot_open(app, os.path.basename(path))
        no_tab_of(app, names)

    steps.close_window(app)
    app = journey.start_app()
    steps.wait_for_home_screen(app)
    app.screenshot("after-restart.png")
    no_tab_of(app, names + ["A folder.pdf", "Gone.pdf"])

    # A document open: each failed open given to the window leaves it shown.
    good = journey.pdf("Good.pdf", [["Good", "A file that opens."]])
    journey.wait_for_exit(journey.launch(good), "the second start handing its file on")
    app.wait_for("page tab", "Good.pdf")
    steps.wait_for_drawn_page(app, 1)
    for path in [files[0], files[1], folder, missing]:
        journey.wait_for_exit(journey.launch(path), "the second start handing its file on")
        says_cannot_open(app, os.path.basename(path), reasons.get(path))
        shows_as_it_was(app, "Good.pdf")
        no_tab_of(app, names + ["A folder.pdf", "Gone.pdf"])

    # The home screen: it stays.
    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    journey.wait_for_exit(journey.launch(files[0]), "the second start handing its file on")
    says_cannot_open(app, names[0])
    steps.wait_for_home_screen(app)
    no_tab_of(app, names)


def shows_as_it_was(app, name):
    """The document's tab chosen, its page drawn with its page count beside
    the page box, and the tab bar's "+" there."""
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", name)), f"the {name} tab chosen again")
    steps.wait_for_drawn_page(app, 1)
    app.wait_for(None, re.compile(r"of 1$"))
    app.wait_for_control("New document")
