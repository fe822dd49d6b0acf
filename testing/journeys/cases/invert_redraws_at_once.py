"""A user turns on "Invert colours" in the page settings: at once, without
a scroll, the page in view shows its text light on dark, read from the
window's pixels; turned off again, it shows dark text on white at once.
Before, the page stayed flat black or white until the user scrolled."""

import time

from PIL import ImageChops

from journeys import accessible, steps
from journeys.wait import JourneyFailure

from cases.esc_closes_every_popup import open_it

SWITCH = ("check box", "Invert colours")
# Redrawn at once: a person sees it within a second; a busy machine is
# given more, and a page left flat until a scroll never gets there.
REDRAW_SECONDS = 5.0
# Of the page's text band, this many pixels must be the text's own colour.
TEXT_PIXELS = 150


def counts(image, box):
    """(dark pixels, light pixels) of image within box."""
    red, green, blue = image.convert("RGB").crop((box.x, box.y, box.x + box.width, box.y + box.height)).split()
    brightest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    darkest = ImageChops.darker(ImageChops.darker(red, green), blue)
    dark = brightest.point(lambda v: 255 if v <= 80 else 0).histogram()[255]
    light = darkest.point(lambda v: 255 if v >= 175 else 0).histogram()[255]
    return dark, light


def inverted(dark, light):
    """Light text on a dark page: the page's band is mostly dark, with light letters."""
    return dark > light and light >= TEXT_PIXELS


def upright(dark, light):
    return light > dark and dark >= TEXT_PIXELS


def toggle_and_judge(app, switch, band, judge_state, what):
    app.click(switch)
    started = time.monotonic()
    seen = {}

    def drawn():
        seen["counts"] = counts(app.journey.grab(), band)
        return judge_state(*seen["counts"])

    try:
        app.wait_until(drawn, what, timeout=REDRAW_SECONDS)
    except JourneyFailure:
        raise JourneyFailure(f"{what}: not within {REDRAW_SECONDS} s of the switch; "
                             f"(dark, light) pixels of the text band: {seen.get('counts')}") from None
    return time.monotonic() - started


def run(journey):
    path = journey.pdf("Report.pdf", [["Report", "A line of text to read.", "Another line under it."]])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))
    # The title and the lines under it, the page's top fifth.
    band = accessible.Box(page.x, page.y, page.width, page.height // 5)
    if not upright(*counts(journey.grab(), band)):
        raise JourneyFailure(f"the page does not start dark on white: {counts(journey.grab(), band)}")

    switch = open_it(app, ("push button", "Page settings"), SWITCH)
    toggle_and_judge(app, switch, band, inverted, "the page drawn light on dark")
    app.screenshot("invert-on.png")
    toggle_and_judge(app, switch, band, upright, "the page drawn dark on white again")
    app.screenshot("invert-off.png")
