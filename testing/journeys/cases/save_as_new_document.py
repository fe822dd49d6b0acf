"""A user makes a new blank document from the home screen, draws on it with
the pen and saves it with Save as: the save dialog opens (in the home folder,
as there is no Documents folder), the user goes to a folder of their own and
types a name without its extension, and presses Save. The file is there as
<name>.pdf, a sound PDF with the stroke, the tab takes its name, and the
stroke is still on the page in view."""

import os
import re

from journeys import judge, steps
from journeys.accessible import Box

# A straight stroke across the page's middle, in small steps as a hand moves.
STEPS = 40
STROKE = [(0.3 + 0.4 * i / STEPS, 0.45) for i in range(STEPS + 1)]
STROKE_PIXELS = 100
SAVE_SECONDS = 60
FOLDER = "Meetings"
NAME = "Board minutes"


def around(points, margin=8):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Box(int(min(xs)) - margin, int(min(ys)) - margin,
               int(max(xs) - min(xs)) + 2 * margin, int(max(ys) - min(ys)) + 2 * margin)


def run(journey):
    folder = journey.file(FOLDER)
    os.makedirs(folder)
    saved = os.path.join(folder, NAME + ".pdf")

    app = journey.start_app()
    steps.continue_without_an_account(app)
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("push button", "New"))
    app.click(app.wait_for("list item", "Blank document"))
    app.click(app.wait_for("push button", "Create"))
    app.wait_for("page tab", "New Document")
    page = app.visible_part(app.page_extents(1))

    steps.pick_tool(app, "Pen")
    points = [page.at(fx, fy) for fx, fy in STROKE]
    before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the new page")

    app.key("ctrl+shift+s")
    dialog = app.wait_for("dialog", "Save As")
    save = app.wait_for("push button", "Save", within=dialog)
    name_field = app.wait_for("text", "File name:", within=dialog)
    # To the folder: its path typed into the name field and Enter, as a
    # person does who knows where it is.
    app.click(name_field)
    app.key("ctrl+a")
    app.type(folder)
    app.key("Return")
    app.wait_for("combo box", folder, within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(NAME)
    journey.screenshot("save-as.png")
    app.click(save)
    app.wait_for_gone("dialog", "Save As")

    app.wait_until(lambda: os.path.exists(saved) and judge.page_count(saved) == 1,
                   f"{NAME}.pdf written in {FOLDER}", timeout=SAVE_SECONDS)
    judge.check_pdf(saved)
    if not judge.annotations(saved, "/Ink"):
        raise judge.JourneyFailure(f"{NAME}.pdf holds no ink annotation: the stroke was not saved")
    # The tab is the file now.
    app.wait_for("page tab", re.compile("^" + re.escape(NAME)))
    # And the stroke is still on the page in view, without a scroll.
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke still on the page after Save as")
