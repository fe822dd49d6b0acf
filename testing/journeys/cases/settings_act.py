"""Settings a user chose act on what they see. With "Inverted page colours"
on, the page is drawn inverted: dark paper, light text. With the floating
zoom controls turned off, floating the utility bar brings back the undo and
redo but no zoom controls, and after a restart they are still not there.
With the page indicator turned off, the utility bar shows no page number.
With pressure-sensitive ink off in the settings the user's devices share
and on in this device's own, turning "Use the same settings on all my
devices" off makes the pen a pressure pen at once, as the settings page then
shows, and the next stroke is drawn with it."""

from PIL import ImageStat

from journeys import accessible, judge, marks, steps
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


def pen_style(app):
    """The pen style its options show chosen."""
    app.click(app.wait_for_control("Tool options"))
    app.wait_for(*steps.TOOL_OPTIONS)
    chosen = next((name for name in ("Standard", "Pressure", "Calligraphy")
                   if accessible.is_checked(app.wait_for("radio button", name))), None)
    app.key("Escape")
    app.wait_for_gone(*steps.TOOL_OPTIONS)
    return chosen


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

    steps.close_window(app, documents="Keep documents open")

    # The page indicator turned off: the utility bar's page number goes.
    fourth = journey.other_profile("no-page-indicator")
    fourth.write_setting("DisplayPageIndicator", False, "roaming")
    app = journey.start_app(path, profile=fourth)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("push button", "Next page")
    app.screenshot("utility-bar-without-page-indicator.png")
    if app.find("spin button", "Page number") is not None or app.find("label", "of 1") is not None:
        raise JourneyFailure("the utility bar shows the page number although the page indicator is turned off")
    steps.close_window(app, documents="Keep documents open")

    # The roaming switch: pressure off in the shared store, on in this device's.
    third = journey.other_profile("roaming")
    third.write_setting("EnablePressureSensitiveInk", False, "roaming")
    third.write_setting("EnablePressureSensitiveInk", True, "local")
    app = journey.start_app(path, profile=third)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Pen")
    if pen_style(app) != "Standard":
        raise JourneyFailure("with pressure off in the shared settings the pen is not a standard pen")

    app.click(app.wait_for("push button", "Settings"))
    app.click(app.wait_for(None, "Miscellaneous"))
    switch = app.wait_for_control("Use the same settings on all my devices")
    if accessible.is_checked(switch):
        app.click(switch)
    app.wait_until(lambda: not accessible.is_checked(app.wait_for_control("Use the same settings on all my devices")),
                   "the roaming switch off")
    app.click(app.wait_for(None, "Annotation"))
    app.wait_until(lambda: accessible.is_checked(app.wait_for_control("Pressure-sensitive ink")),
                   "the settings page showing this device's pressure-sensitive ink on")
    app.screenshot("roaming-off-pressure-on.png")
    app.key("Escape")
    app.wait_for_gone(None, "Miscellaneous")

    if pen_style(app) != "Pressure":
        raise JourneyFailure("after the roaming switch the pen still draws with the shared settings' standard pen")
    steps.pick_tool(app, "Pen")
    page = app.visible_part(app.page_extents(1))
    points = marks.wavy(page, 0.7)
    paper = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(paper, journey.grab(), marks.around(points)) >= 100,
                   "the pressure pen's stroke on the page")
