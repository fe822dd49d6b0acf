"""A user drags the text box tool off the toolbar with the mouse. While it is
dragged, a bin shows at the end of the strip ("Remove from the toolbar");
let go over it, the text box leaves the toolbar and the bin hides again.
The favourites are kept: the next start's toolbar has no text box either."""

from PIL import ImageChops

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# Past the favourite's drag threshold, in small steps as a hand moves.
START_STEPS = (4, 8, 12, 16, 20, 24)
BIN = "Remove from the toolbar"


def changed_pixels(before, after, box):
    """Pixels of box that look different in after."""
    region = (box.x, box.y, box.x + box.width, box.y + box.height)
    difference = ImageChops.difference(before.crop(region).convert("RGB"), after.crop(region).convert("RGB"))
    return sum(1 for value in difference.convert("L").getdata() if value > 40)


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "A page to read."]])
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    tool = app.wait_for_control("Text box")
    if app.find(None, BIN) is not None:
        raise JourneyFailure("the bin shows before anything is dragged")
    x, y = accessible.extents(tool).center
    app.move_through([(x, y)])
    app.press_at((x, y))
    app.move_through([(x, y + step) for step in START_STEPS])
    bin_box = accessible.extents(app.wait_for(None, BIN))
    bx, by = bin_box.center
    sx, sy = x, y + START_STEPS[-1]
    bare_bin = journey.grab()
    app.move_through([(sx + (bx - sx) * i // 10, sy + (by - sy) * i // 10) for i in range(1, 11)])
    # What is dragged shows under the pointer, over the bin.
    app.wait_until(lambda: changed_pixels(bare_bin, journey.grab(), bin_box) >= 40,
                   "the dragged text box to show over the bin")
    journey.screenshot("over-the-bin.png")
    app.release()

    app.wait_until(lambda: app.find_control("Text box") is None, "the text box to leave the toolbar")
    app.wait_for_gone(None, BIN)
    app.wait_for_control("Highlighter")
    journey.screenshot("text-box-removed.png")

    steps.close_window(app, "Keep documents open")
    app = journey.start_app()
    steps.wait_for_drawn_page(app, 1)
    # The favourite after it shows, so the toolbar's favourites are there.
    app.wait_for_control("Highlighter")
    if app.find_control("Text box") is not None:
        raise JourneyFailure("the text box is back on the toolbar of the next start")
    journey.screenshot("next-start.png")
