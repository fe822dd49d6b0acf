"""A user makes a new blank document from the home screen and picks its
page colour with the mouse: first a standard colour (Charcoal), then, in
the Custom section, the first of the custom colours. Each pick closes the
picker. The document made is saved with Save as, and its page is drawn in the
custom colour."""

import os
import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

COLOUR_BUTTON = re.compile(r"^Page colour: ")
STANDARD = "Charcoal"
CUSTOM_TILE = re.compile(r"^Colour \d+$")
# A rendered colour is within this of the one asked for, per channel.
TOLERANCE = 3
SAVE_SECONDS = 60
FOLDER = "Coloured"
NAME = "Green pages"


def open_picker(app):
    app.click(app.wait_for("push button", COLOUR_BUTTON))
    return app.wait_for("page tab", re.compile(r"."))


def wait_picker_closed(app, what):
    app.wait_until(lambda: app.find("page tab", re.compile(r".")) is None, f"the colour picker to close after {what}")
    app.wait_for("push button", COLOUR_BUTTON)


def run(journey):
    folder = journey.file(FOLDER)
    os.makedirs(folder)
    saved = os.path.join(folder, NAME + ".pdf")

    app = journey.start_app()
    steps.continue_without_an_account(app)
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("push button", "New"))
    app.click(app.wait_for("list item", "Blank document"))

    # A standard colour, with the mouse.
    open_picker(app)
    app.click(app.wait_for("radio button", STANDARD))
    wait_picker_closed(app, STANDARD)
    app.wait_until(lambda: accessible.name(app.find("push button", COLOUR_BUTTON)) == f"Page colour: {STANDARD}",
                   f"the dialog to name {STANDARD}")
    journey.screenshot("page-colour-standard.png")

    # A custom colour, picked with the mouse.
    open_picker(app)
    app.click(app.wait_for("page tab", "Custom"))
    tile = app.wait_for("radio button", CUSTOM_TILE)
    # The colour the tile shows, from the screen, to find on the page.
    custom = journey.grab().convert("RGB").getpixel(accessible.extents(tile).center)
    journey.screenshot("page-colour-custom.png")
    app.click(tile)
    wait_picker_closed(app, "the custom colour")
    journey.screenshot("page-colour-custom-picked.png")
    if app.process.poll() is not None:
        raise JourneyFailure("the app ended after the picks")

    app.click(app.wait_for("push button", "Create"))
    app.wait_for("page tab", "New Document")
    app.page(1)
    journey.screenshot("page-colour-document.png")

    app.key("ctrl+shift+s")
    dialog = app.wait_for("dialog", "Save As")
    save = app.wait_for("push button", "Save", within=dialog)
    name_field = app.wait_for("text", "File name:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(folder)
    app.key("Return")
    app.wait_for("combo box", folder, within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(NAME)
    app.click(save)
    app.wait_for_gone("dialog", "Save As")
    app.wait_until(lambda: os.path.exists(saved) and judge.page_count(saved) == 1,
                   f"{NAME}.pdf written in {FOLDER}", timeout=SAVE_SECONDS)
    judge.check_pdf(saved)

    image = judge.render(saved, 1, 36)
    # The page's own colour: the one most of its pixels have (its ruled
    # lines are thin).
    _, ground = max(image.getcolors(image.size[0] * image.size[1]))
    if any(abs(got - wanted) > TOLERANCE for got, wanted in zip(ground, custom)):
        raise JourneyFailure(f"the page is drawn in {ground}, not in the custom colour {custom}")
