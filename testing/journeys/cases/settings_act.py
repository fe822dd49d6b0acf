"""Settings a user chose act on what they see. With "Inverted page colours"
on, the page is drawn inverted: dark paper, light text. With the floating
zoom controls turned off, floating the utility bar brings back the undo and
redo but no zoom controls, and after a restart they are still not there."""

from PIL import ImageStat

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# A page drawn inverted: its paper dark, its text's pixels light.
DARK_PAPER = 80
LIGHT_TEXT_PIXELS = 150


def light_pixels(image, box):
    crop = image.crop((box.x, box.y, box.x + box.width, box.y + box.height)).convert("L")
    return crop.point(lambda value: 255 if value >= 170 else 0).histogram()[255]


def mean_brightness(image, box):
    crop = image.crop((box.x, box.y, box.x + box.width, box.y + box.height)).convert("L")
    return ImageStat.Stat(crop).mean[0]


def floating_zoom_shown(app):
    return app.find("push button", "Zoom in") is not None or app.find("spin button", "Zoom") is not None


def float_the_utilities(app):
    """The utility bar's own button floats its controls over the page."""
    if app.find("push button", "Dock on the utility bar") is None:
        app.click(app.wait_for("push button", "Float the utility bar"))
    app.wait_for("push button", "Dock on the utility bar")
    app.wait_for("push button", "Undo")


def run(journey):
    path = journey.pdf("Night.pdf", [["Night reading"] + [f"Line {n} of the page, light on dark." for n in range(1, 20)]])

    # Inverted page colours.
    journey.profile.write_setting("KeyInvertModeDocumentView", True, "roaming")
    app = journey.start_app(path)
    steps.continue_without_an_account(app)

    def inverted():
        box = app.visible_part(app.page_extents(1))
        if box.width < 100 or box.height < 100:
            return None
        image = journey.grab()
        return box if (mean_brightness(image, box) <= DARK_PAPER
                       and light_pixels(image, box) >= LIGHT_TEXT_PIXELS) else None

    app.wait_until(inverted, "the page drawn inverted: dark paper, light text")
    app.screenshot("page-inverted.png")
    steps.close_window(app, documents="Keep documents open")

    # The floating zoom controls turned off, by another user.
    other = journey.other_profile("no-zoom")
    other.write_setting("DisplayZoom", False, "roaming")
    app = journey.start_app(path, profile=other)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    float_the_utilities(app)
    app.screenshot("floating-without-zoom.png")
    if floating_zoom_shown(app):
        raise JourneyFailure("the floating zoom controls show although turned off")
    steps.close_window(app, documents="Keep documents open")

    app = journey.start_app(profile=other)
    steps.wait_for_drawn_page(app, 1)
    float_the_utilities(app)
    app.screenshot("floating-without-zoom-after-restart.png")
    if floating_zoom_shown(app):
        raise JourneyFailure("the floating zoom controls came back after a restart although turned off")
    if accessible.extents(app.wait_for("push button", "Undo")).width <= 0:
        raise JourneyFailure("the floating undo has no place on the screen")
