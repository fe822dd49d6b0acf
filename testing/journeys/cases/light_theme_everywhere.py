"""A user chooses the Light theme on the settings screen while the app runs.
Everything she opens afterwards is light, as the window's pixels show: the
side bar's Help menu, the keys of "Keyboard shortcuts" on Settings' Help
page, the frame of the settings screen, of the shortcut sheet and of the
report form, which has one close button, not two. The preview of "Use the
desktop's setting" shows the light desktop's look, not a dark one."""

import re

from PIL import ImageStat

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# A median grey above this is a light surface; the dark theme's are near black.
LIGHT_GREY = 180
HELP_ITEMS = ("Report an issue", "What's new", "Make a suggestion", "Support centre", "Keyboard shortcuts")


def union(boxes):
    left, top = min(b.x for b in boxes), min(b.y for b in boxes)
    right, bottom = max(b.x + b.width for b in boxes), max(b.y + b.height for b in boxes)
    return accessible.Box(left, top, right - left, bottom - top)


def median_grey(app, box):
    picture = app.journey.grab().convert("L").crop((box.x, box.y, box.x + box.width, box.y + box.height))
    return ImageStat.Stat(picture).median[0]


def light(app, box, what):
    try:
        app.wait_until(lambda: median_grey(app, box) > LIGHT_GREY, f"{what} drawn light", timeout=10)
    except JourneyFailure:
        app.journey.screenshot(f"light-{re.sub(r'[^a-z]+', '-', what.lower())}.png")
        raise JourneyFailure(f"{what} is drawn dark in the Light theme (median grey {median_grey(app, box):.0f})") from None


def frame_band(app):
    """The top edge of the open dialog's frame, inside its border."""
    frame = accessible.extents(app.wait_for("dialog", None, within=app.window()))
    return accessible.Box(frame.x + 3, frame.y + 3, frame.width - 6, 5)


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"], ["Second page"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # The Light theme, chosen while the app runs.
    app.key("ctrl+k")
    app.click(app.wait_for("page tab", "View & Layout"))
    app.click(app.wait_for("combo box", "Theme"))
    app.click(app.wait_for_control("Light"))
    light(app, frame_band(app), "the settings screen's frame")
    app.click(app.wait_for("combo box", "Theme"))
    app.click(app.wait_for_control("Use the desktop's setting"))
    # This desktop is light: so is following it, and its preview.
    preview = accessible.extents(app.wait_for("image", "Theme preview"))
    light(app, accessible.Box(preview.x + 4, preview.y + 4, preview.width - 8, 8), "the preview of the desktop's setting")
    app.click(app.wait_for("combo box", "Theme"))
    app.click(app.wait_for_control("Light"))
    journey.screenshot("light-settings.png")

    # Settings' Help page: its keys.
    app.click(app.wait_for("page tab", "Help"))
    keys = accessible.extents(app.wait_for("label", re.compile(r"^Shift\+")))
    light(app, keys, "the keys on Settings' Help page")
    app.key("Escape")
    app.wait_for_gone("page tab", "Help")

    # The side bar's Help menu.
    app.click(app.wait_for_control("Help"))
    items = [accessible.extents(app.wait_for("push button", name)) for name in HELP_ITEMS]
    menu = union(items)
    light(app, accessible.Box(menu.x - 2, menu.y - 2, menu.width + 4, menu.height + 4), "the Help menu")
    journey.screenshot("light-help-menu.png")

    # Its shortcut sheet.
    app.click(app.wait_for("push button", "Keyboard shortcuts"))
    app.wait_for("heading", "Keyboard shortcuts")
    light(app, frame_band(app), "the shortcut sheet's frame")
    journey.screenshot("light-shortcut-sheet.png")
    app.key("Escape")
    app.wait_for_gone("heading", "Keyboard shortcuts")

    # The report form, after its question.
    app.click(app.wait_for_control("Help"))
    app.click(app.wait_for("push button", "Report an issue"))
    app.click(app.wait_for("push button", "Nothing"))
    app.wait_for("combo box", re.compile("."))
    light(app, frame_band(app), "the report form's frame")
    closes = app.find_all("push button", "Close", within=app.wait_for("dialog", None, within=app.window()))
    if len(closes) != 1:
        raise JourneyFailure(f"the report form has {len(closes)} close buttons: "
                             + "; ".join(accessible.describe(node) for node in closes))
    journey.screenshot("light-report-form.png")
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("combo box", re.compile("."))
