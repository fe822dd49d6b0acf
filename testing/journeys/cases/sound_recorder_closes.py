"""A user on a machine without a microphone picks the sound note tool, taps
the page and chooses Record: the recorder shows. They close it with its
Close button, open it again, press Start (the app says there is no
microphone, and the user answers OK) and close it again. The app goes on, and the page still takes a pen stroke that is
saved with the file."""

import os

from journeys import judge, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

RECORDER = "Sound recorder"
SAVE_SECONDS = 30
STEPS = 30
STROKE = [(0.3 + 0.4 * i / STEPS, 0.6) for i in range(STEPS + 1)]
STROKE_PIXELS = 100


def around(points, margin=8):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Box(int(min(xs)) - margin, int(min(ys)) - margin,
               int(max(xs) - min(xs)) + 2 * margin, int(max(ys) - min(ys)) + 2 * margin)


def show_recorder(journey, app, at):
    """The sound note tool's tap on the page, and Record in its choice."""
    page = app.visible_part(app.page_extents(1))
    journey.input.click(page.at(*at))
    app.click(app.wait_for_control("Record"))
    return app.wait_for(None, RECORDER)


def close_recorder(app, recorder):
    app.click(app.wait_for("push button", "Close", within=recorder))
    app.wait_for_gone(None, RECORDER)


def run(journey):
    report = journey.pdf("Notes.pdf", [["Notes", "Say something here."]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # The sound note is in the catalogue's Insert group.
    app.click(app.wait_for_control("Add a tool"))
    app.click(app.wait_for_control("Insert"))
    app.click(app.wait_for_control("Add Sound note"))
    steps.pick_tool(app, "Sound note")

    recorder = show_recorder(journey, app, (0.2, 0.2))
    app.wait_for("push button", "Start", within=recorder)
    journey.screenshot("recorder-shown.png")
    close_recorder(app, recorder)
    journey.screenshot("recorder-closed.png")

    # A closed recorder hands the page back to the tool before it.
    steps.pick_tool(app, "Sound note")
    recorder = show_recorder(journey, app, (0.25, 0.3))
    app.click(app.wait_for("push button", "Start", within=recorder))
    # Without a microphone the start says so; the user answers it.
    app.wait_for("label", "No sound input was found. Connect a microphone and try again.")
    journey.screenshot("recorder-started.png")
    app.click(app.wait_for("push button", "OK"))
    app.wait_for_gone("push button", "OK")
    recorder = app.wait_for(None, RECORDER)
    close_recorder(app, recorder)
    if app.process.poll() is not None:
        raise JourneyFailure("the app ended when the recorder closed")

    # The page goes on taking ink: the pen, from the catalogue's Draw group.
    app.click(app.wait_for_control("Add a tool"))
    app.click(app.wait_for_control("Draw"))
    app.click(app.wait_for_control("Add Pen"))
    app.wait_for_control("Pen")
    steps.pick_tool(app, "Pen")
    page = app.visible_part(app.page_extents(1))
    points = [page.at(fx, fy) for fx, fy in STROKE]
    before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the page")
    journey.screenshot("page-after-recorder.png")
    saved_before = os.path.getmtime(report)
    app.key("ctrl+s")
    app.wait_until(lambda: os.path.getmtime(report) != saved_before and judge.annotations(report, "/Ink"),
                   "Notes.pdf saved with the stroke", timeout=SAVE_SECONDS)
    judge.check_pdf(report)
