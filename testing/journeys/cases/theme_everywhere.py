"""A user who chose the Light theme, and one who chose the Dark theme, reads
every part of the window: the toolbar, a tool's options, the main menu with
its search results, and a tab's tool tip. Each text there stands out from
what is behind it at least 4.5 to 1, as readable text must. Before either
is chosen, a first start's classic look keeps the main menu's panels dark
as the chrome around them."""

import re

from journeys import accessible, marks, steps, wait
from journeys.wait import JourneyFailure

THEMES = {"Light": 1, "Dark": 2}
READABLE = 4.5
SETTLE_SECONDS = 5
LINES = ["The quick brown fox jumps.", "A fox in the second line."]


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = colour[:3]
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def contrast(image, box):
    """The text's contrast in box: the commonest colour there is what is
    behind it, the colour that stands out most (seen at least a few times)
    is the text's."""
    left, top = max(box.x, 0), max(box.y, 0)
    right, bottom = min(box.x + box.width, image.size[0]), min(box.y + box.height, image.size[1])
    if right - left < 4 or bottom - top < 4:
        raise JourneyFailure(f"{box} has no room on the screen to read")
    colours = image.crop((left, top, right, bottom)).convert("RGB").getcolors(1 << 20)
    colours.sort(reverse=True)
    background = colours[0][1]
    seen = [colour for count, colour in colours if count >= 3] or [colours[-1][1]]
    return max(ratio(colour, background) for colour in seen), background


def check(journey, app, theme, what, box, failures):
    """Text readable in box once it has settled (a panel may still be
    fading in when it is first found)."""
    try:
        wait.wait_until(lambda: contrast(journey.grab(), box)[0] >= READABLE, SETTLE_SECONDS, what)
    except JourneyFailure:
        pass
    value, background = contrast(journey.grab(), box)
    if value < READABLE:
        journey.screenshot(f"theme-{theme}-unreadable-{re.sub(r'[^a-z]+', '-', what.lower())}.png")
        failures.append(f"{theme}: {what} at {value:.1f}:1 over {background}")


def hover(journey, node):
    x, y = accessible.extents(node).center
    marks.xdotool(journey, "mousemove", x, y)


def read_theme(journey, theme, value, path, failures):
    # A first start picks the classic look: the theme is the user's choice
    # of a later run.
    profile = journey.other_profile(theme.lower())
    app = journey.start_app(path, profile=profile)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    # That classic look keeps the main menu's panels dark as the chrome
    # around them.
    app.click(app.wait_for_control("More options"))
    def behind():
        button = accessible.extents(app.wait_for("push button", "Save as template"))
        return journey.grab().getpixel((max(button.x - 6, 0), button.y + button.height // 2))

    try:
        wait.wait_until(lambda: luminance(behind()) <= 0.2, SETTLE_SECONDS, "the options panel dark")
    except JourneyFailure:
        pass
    if luminance(behind()) > 0.2:
        journey.screenshot("theme-classic-light-panel.png")
        failures.append(f"classic: the main menu's options panel is light ({behind()}) in the dark chrome")
    app.key("Escape")
    steps.close_window(app, documents="Keep documents open")
    profile.write_setting("CurrentTheme", value, "roaming", kind="int32")
    app = journey.start_app(profile=profile)
    steps.wait_for_drawn_page(app, 1)
    app.screenshot(f"theme-{theme}.png")

    # The toolbar: its add button's glyph.
    add = app.wait_for_control("Add a tool")
    check(journey, app, theme, "the toolbar", accessible.extents(add), failures)

    # A tool's options, behind the picked tool's own button.
    steps.pick_tool(app, "Pen")
    app.click(app.wait_for_control("Tool options"))
    keep = accessible.extents(app.wait_for(*steps.TOOL_OPTIONS))
    # Its words, right of the switch.
    label = accessible.Box(keep.x + 48, keep.y, max(keep.width - 48, 0), keep.height)
    check(journey, app, theme, "a tool's options", label, failures)
    app.screenshot(f"theme-{theme}-tool-options.png")
    app.key("Escape")
    app.wait_for_gone(*steps.TOOL_OPTIONS)

    # The main menu and its search results.
    app.click(app.wait_for_control("Search, bookmarks and markup"))
    app.click(app.wait_for("push button", "Search"))
    box = app.wait_for("text", "Search the document")
    app.click(box)
    app.type("fox")
    app.key("Return")
    result = app.wait_until(lambda: app.find(None, re.compile(r"^Page \d+: ")), "the search results listed")
    check(journey, app, theme, "the search results", accessible.extents(result), failures)
    match = accessible.extents(app.wait_for("check box", "Match case"))
    check(journey, app, theme, "the main menu",
          accessible.Box(match.x + 24, match.y, max(match.width - 24, 0), match.height), failures)
    app.screenshot(f"theme-{theme}-search.png")
    app.key("Escape")

    # A tab's tool tip, shown while the pointer rests on the tab.
    tab = app.wait_for("page tab", "Fox.pdf")
    hover(journey, tab)
    tip = app.wait_for("tool tip", re.compile(r".*"))
    app.wait_until(lambda: accessible.extents(tip).width > 20, "the tab's tool tip on the screen")
    check(journey, app, theme, "a tab's tool tip", accessible.extents(tip), failures)
    app.screenshot(f"theme-{theme}-tab-tip.png")
    steps.close_window(app, documents="Keep documents open")


def run(journey):
    path = journey.pdf("Fox.pdf", [["Foxes"] + LINES])
    failures = []
    for theme, value in THEMES.items():
        read_theme(journey, theme, value, path, failures)
    if failures:
        raise JourneyFailure("out of its theme: " + "; ".join(failures))
