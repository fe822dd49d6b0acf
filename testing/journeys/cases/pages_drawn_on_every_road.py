"""A user works with several files without ever scrolling, and every page
the window shows has its text drawn: after switching between two tabs a few
times, when a second start adds a third file as a tab (and for a while after),
in a second window opened from a tab's menu, and after a restart with the
desktop scaled to twice its size."""

import re
import time

from journeys import accessible, marks, pdf, steps
from journeys.app import App
from journeys import wait
from journeys.app import STATE_SECONDS
from journeys.wait import JourneyFailure

# Enough lines that any part of a page that shows holds some of its text.
LINES = 24
# A part of a page this small may fall between two lines.
SMALLEST_PART = 80
# Dark pixels of a part of a page that carries its text.
TEXT_PIXELS = 60
# How long a page must stay drawn after a second start added its tab: the
# blank came about 1.6 s after.
STAYS_DRAWN_SECONDS = 4


def write_document(journey, name):
    pages = [[f"{name} page {n}"] + [f"Line {k} of page {n} of {name}, text from side to side."
                                     for k in range(1, LINES)] for n in range(1, 4)]
    return journey.pdf(f"{name}.pdf", pages)


def scaled(box, factor):
    return accessible.Box(box.x * factor, box.y * factor, box.width * factor, box.height * factor)


def undrawn_pages(app, frame, factor=1):
    """The pages frame shows a good part of without their text's pixels.
    Under a scale factor the tree gives places in the app's own units,
    factor times smaller than the screen's pixels."""
    image = app.journey.grab()
    # What of the window the screen shows: a window restored larger than
    # the screen goes past its edges.
    window = scaled(accessible.extents(frame), factor).intersect(accessible.Box(0, 0, *image.size))
    blank, seen = [], 0
    for page in app.find_all("image", re.compile(r"^Page \d+$"), within=frame):
        part = scaled(accessible.extents(page), factor).intersect(window)
        if part.width < SMALLEST_PART or part.height < SMALLEST_PART:
            continue
        seen += 1
        if marks.dark_pixels(image, part) < TEXT_PIXELS:
            blank.append(accessible.name(page))
    return blank if seen else ["no page at all"]


def wait_all_drawn(app, frame, what, factor=1):
    app.wait_until(lambda: not undrawn_pages(app, frame, factor), f"every page shown {what} drawn")


def frames(app):
    return app.find_all("frame", re.compile(r"."))


def tab(app, name, within=None):
    return app.wait_for("page tab", name, within=within)


def close_keeping_documents(app, frame):
    """A window closed with its Close button, its documents kept for the next
    start; the last window's close ends the program."""
    windows = len(frames(app))
    app.click(app.wait_for("push button", "Close", within=frame))

    def closed():
        if app.process.poll() is not None:
            return True
        answer = app.find("push button", "Keep documents open")
        if answer is not None:
            app.click(answer)
        return len(frames(app)) < windows

    wait.wait_until(closed, STATE_SECONDS, "the window to close, its documents kept")


def run(journey):
    first, second, third = (write_document(journey, name) for name in ("First", "Second", "Third"))
    app = journey.start_app(first)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    window = app.window()

    # Tab switches.
    journey.launch(second)
    tab(app, "Second.pdf")
    for name in ("First.pdf", "Second.pdf", "First.pdf", "Second.pdf"):
        app.click(tab(app, name))
        app.wait_until(lambda: accessible.is_selected(tab(app, name)), f"{name} the tab shown")
        wait_all_drawn(app, window, f"after switching to {name}")
    app.screenshot("pages-after-tab-switches.png")

    # A second start hands its file on: the page drawn and staying drawn.
    journey.wait_for_exit(journey.launch(third), "the second start")
    app.wait_until(lambda: accessible.is_selected(tab(app, "Third.pdf")), "Third.pdf added and shown")
    wait_all_drawn(app, window, "after the second start added a tab")
    until = time.monotonic() + STAYS_DRAWN_SECONDS
    while time.monotonic() < until:
        blank = undrawn_pages(app, window)
        if blank:
            journey.screenshot("pages-blank-after-second-start.png")
            raise JourneyFailure(f"after the second start added a tab, {', '.join(blank)} went blank")
    app.screenshot("pages-after-second-start.png")

    # A second window, from the tab's menu.
    box = accessible.extents(tab(app, "Second.pdf"))
    journey.input.click(box.center, button=3)
    app.click(app.wait_for("menu item", "Open in new window"))
    app.wait_until(lambda: len(frames(app)) == 2, "a second window")
    other = app.wait_until(lambda: next((frame for frame in frames(app)
                                         if app.find("page tab", "Second.pdf", within=frame)
                                         and not app.find("page tab", "Third.pdf", within=frame)), None),
                           "Second.pdf in a window of its own")
    app.wait_for("image", "Page 1", within=other)
    wait_all_drawn(app, other, "in the second window")
    app.screenshot("pages-in-a-second-window.png")
    close_keeping_documents(app, other)
    if app.process.poll() is None:
        close_keeping_documents(app, window)
    journey.wait_for_exit(app.process, "the app after its windows closed")

    # A restart with the desktop at twice the size.
    process = journey.session.spawn("app-scaled", [journey.app_path], QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="2")
    restarted = App(journey, process)
    journey.apps.append(restarted)
    window = restarted.window()
    restarted.wait_for("page tab", re.compile(r"\.pdf$"))
    restarted.wait_for("image", "Page 1", within=window)
    wait_all_drawn(restarted, window, "after a restart at twice the scale", factor=2)
    restarted.screenshot("pages-at-twice-the-scale.png")
