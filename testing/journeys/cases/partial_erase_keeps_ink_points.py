"""A user draws a pen stroke across the page, takes the eraser, sets it to
erase only the part it touches ("Partial" in its options) and rubs out the
middle of the stroke. The two ends stay on the screen, the middle goes.
Saved, every ink annotation of the file carries its points (a non-empty
/InkList) on both sides of the rubbed-out middle and none in it, and the
saved page, as the PDF tools draw it, shows what the screen shows."""

import os

from journeys import accessible, judge, likeness, marks, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
STEPS = 60
# The stroke across the visible page's white middle, and the eraser's rub
# down through its middle.
STROKE = [(0.25 + 0.5 * i / STEPS, 0.5) for i in range(STEPS + 1)]
RUB = [(0.5, 0.44 + 0.12 * i / 30) for i in range(31)]
STROKE_PIXELS = 150
# Around the middle: what the rub leaves of the stroke there on the screen.
GAP_HALF_WIDTH = 2
GAP_PIXELS = 3
# The share of ink the screen and the saved page have in common.
ALIKE = 0.8


def inks(path):
    return [annotation for page, annotation in judge.annotations(path, "/Ink") if page == 1]


def numbers(values):
    return [float(value) for value in values]


def pick_partial_erase(app):
    eraser = steps.pick_tool(app, "Eraser")
    app.click(app.wait_for_control("Tool options", within=eraser))
    app.wait_for(*steps.TOOL_OPTIONS)
    partial = app.wait_for("push button", "Partial")
    if not accessible.is_checked(partial):
        app.click(partial)
    app.wait_until(lambda: accessible.is_checked(partial), "the eraser to erase only what it touches")
    app.key("Escape")
    app.wait_for_gone(*steps.TOOL_OPTIONS)


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "Write in the space below."]])
    written_before = os.stat(notes).st_mtime_ns
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    steps.pick_tool(app, "Pen")
    page = app.page_extents(1)
    visible = app.visible_part(page)
    points = [visible.at(fx, fy) for fx, fy in STROKE]
    region = marks.around(points, margin=16)
    screen_before = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(screen_before, journey.grab(), region) >= STROKE_PIXELS,
                   "the stroke to show on the page")

    pick_partial_erase(app)
    middle = visible.at(0.5, 0.5)
    gap = Box(middle[0] - GAP_HALF_WIDTH, middle[1] - 12, 2 * GAP_HALF_WIDTH + 1, 25)
    ends = [Box(x - 20, y - 12, 40, 25) for x, y in (visible.at(0.3, 0.5), visible.at(0.7, 0.5))]
    app.drag([visible.at(fx, fy) for fx, fy in RUB])
    app.wait_until(lambda: judge.new_ink(screen_before, journey.grab(), gap) <= GAP_PIXELS,
                   "the stroke's middle to be rubbed out")
    screen = journey.grab()
    for end in ends:
        if judge.new_ink(screen_before, screen, end) < 20:
            raise JourneyFailure(f"the stroke's end at {tuple(end)} went with its middle")
    app.screenshot("partly-erased.png")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(notes).st_mtime_ns != written_before and inks(notes),
                   "Notes.pdf saved with the erased stroke's pieces", timeout=SAVE_SECONDS)
    judge.check_pdf(notes)

    # Every ink annotation keeps points: on both sides of the middle, none in it.
    to_pdf_x = lambda x: (x - page.x) * marks.PAGE_WIDTH / page.width
    cut = to_pdf_x(middle[0])
    xs = []
    for annotation in inks(notes):
        strokes = annotation.get("/InkList") or []
        if not strokes or any(len(stroke) < 2 for stroke in strokes):
            raise JourneyFailure(f"an ink annotation is saved with /InkList {strokes!r}")
        for stroke in strokes:
            xs += numbers(stroke)[0::2]
    if not (min(xs) < to_pdf_x(visible.at(0.3, 0.5)[0]) and max(xs) > to_pdf_x(visible.at(0.7, 0.5)[0])):
        raise JourneyFailure(f"the saved points span x {min(xs):.0f}..{max(xs):.0f}, not both ends of the stroke")
    inside = [x for x in xs if abs(x - cut) < 1]
    if inside:
        raise JourneyFailure(f"the saved points keep {len(inside)} points in the rubbed-out middle (x {cut:.0f})")

    # The saved page drawn at the screen's size shows what the screen shows.
    drawn = likeness.render_as_shown(notes, 1, page)
    screen = journey.grab()
    ink, shown = likeness.shown_share(screen, drawn, page, region)
    if ink < STROKE_PIXELS or shown < ALIKE:
        raise JourneyFailure(f"the saved page draws {ink} pixels of ink by the stroke, of which the screen shows "
                             f"{shown:.0%}, not {ALIKE:.0%}")
    ink, drawn_too = likeness.drawn_share(screen, drawn, page, region)
    if drawn_too < ALIKE:
        raise JourneyFailure(f"of the {ink} pixels of ink the screen shows by the stroke, the saved page draws "
                             f"{drawn_too:.0%}, not {ALIKE:.0%}")
    in_gap = judge.ink_pixels(drawn, Box(gap.x - page.x, gap.y - page.y, gap.width, gap.height))
    if in_gap > GAP_PIXELS:
        raise JourneyFailure(f"the saved page draws {in_gap} pixels of ink in the rubbed-out middle")
