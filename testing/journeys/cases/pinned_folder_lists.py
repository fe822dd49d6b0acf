"""A user pins a folder of their own from the home screen: New, Pinned
folders, Pin a folder, and in the folder picker they type the folder's path
and choose it. The folder is listed among the pinned folders; picked, its
two PDFs are listed, each with a picture of its first page. A third PDF
copied into the folder from outside appears in the list with its picture,
without a restart."""

import os
import shutil

from journeys import steps

FOLDER = "Site plans"
FIRST = ["Elevations.pdf", "Survey.pdf"]
LATER = "Drainage.pdf"


def picture(name):
    return ("image", f"First page of {name}")


def run(journey):
    folder = journey.file(FOLDER)
    os.makedirs(folder)
    for name in FIRST:
        journey.pdf(os.path.join(FOLDER, name), [[name[:-4], "A drawing of the site"]])
    # Written beside the folder, copied in once the folder is shown.
    outside = journey.pdf(LATER, [[LATER[:-4], "Pipes and falls"]])

    app = journey.start_app()
    steps.continue_without_an_account(app)
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("push button", "New"))
    app.click(app.wait_for("list item", "Pinned folders"))
    pin = app.wait_for_control("Pin a folder")
    journey.screenshot("pinned-explorer.png")
    app.click(pin)

    dialog = app.wait_for("dialog", None)
    name_field = app.wait_for("text", "Directory:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(folder)
    journey.screenshot("pinned-folder-picker.png")
    app.key("Return")
    app.wait_until(lambda: app.find("text", "Directory:") is None, "the folder picker closed")

    app.click(app.wait_for("list item", FOLDER))
    for name in FIRST:
        app.wait_for("list item", name)
    for name in FIRST:
        app.wait_for(*picture(name))
    journey.screenshot("pinned-folder-listed.png")

    shutil.copyfile(outside, os.path.join(folder, LATER))
    app.wait_for("list item", LATER)
    app.wait_for(*picture(LATER))
    journey.screenshot("pinned-folder-third.png")
