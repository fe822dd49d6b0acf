"""A user draws a signature from the signature tool's options ("Add
signature", "Draw", a few strokes on the pad, a name, "Save") and places it
with a tap close to the page's right edge: it shows there, whole, inside the
page. Saved, the file holds it as ink every reader shows: no opacity that
hides it, and drawn by another reader inside the page where it was placed."""

import os

import pyatspi

from journeys import accessible, judge, marks, steps
from journeys.accessible import Box
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
INK_PIXELS = 40
STROKE_SECONDS = 0.4
# The signature's strokes on the pad, as fractions of its size.
SIGNATURE = [
    [(0.12, 0.65), (0.2, 0.3), (0.28, 0.7), (0.36, 0.35)],
    [(0.36, 0.35), (0.45, 0.6), (0.55, 0.3), (0.62, 0.65)],
    [(0.62, 0.65), (0.72, 0.4), (0.82, 0.55), (0.9, 0.35)],
]


def pad_stroke(box, corners, steps_between=8):
    """A stroke through corners (fractions of box), in small moves."""
    points = []
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        for i in range(steps_between):
            t = i / steps_between
            points.append(box.at(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    points.append(box.at(*corners[-1]))
    return points


def draw_a_signature(app):
    tool = app.wait_for_control("Signature")
    if not accessible.is_checked(tool):
        app.click(tool)
    app.wait_until(lambda: accessible.is_checked(tool), "the signature tool to be the one picked")
    app.click(app.wait_for_control("Tool options"))
    app.click(app.wait_for_control("Add signature"))
    app.click(app.wait_for_control("Draw"))
    pad = accessible.extents(app.wait_for("canvas", "Signature pad"))
    for corners in SIGNATURE:
        # At a hand's pace: moves that reach a busy app at once are folded
        # into the last, and the stroke loses its turns.
        first, *rest = pad_stroke(pad, corners)
        app.move_through([first])
        app.press_at(first)
        app.move_through(rest, seconds=STROKE_SECONDS)
        app.release()
    app.click(app.wait_for("text", "Signature name"))
    app.type("Ada")
    # The pad's own Save, under it (the side bar has a Save of the document).
    def pads_save():
        for button in app.find_all("push button", "Save"):
            box = accessible.extents(button)
            if pad.x <= box.x <= pad.x + pad.width and box.y >= pad.y + pad.height:
                return button
        return None

    save = app.wait_until(pads_save, "the pad's Save button")
    app.wait_until(lambda: accessible.has_state(save, pyatspi.STATE_ENABLED), "Save to take the drawing")
    app.click(save)
    app.wait_for_gone("canvas", "Signature pad")
    if app.find(*steps.TOOL_OPTIONS) is not None:
        app.key("Escape")
        app.wait_for_gone(*steps.TOOL_OPTIONS)


def run(journey):
    contract = journey.pdf("Contract.pdf", [["Contract", "Signed by the parties below."]])
    written_before = os.stat(contract).st_mtime_ns
    page_before = judge.render(contract, 1)
    app = journey.start_app(contract)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    draw_a_signature(app)

    # A tap a few points from the page's right edge, low on the page.
    page = app.page_extents(1)
    tap = marks.on_screen(page, marks.PAGE_WIDTH - 12, 200)
    right_part = Box(page.x + page.width * 3 // 4, page.y + page.height // 2, page.width // 4, page.height // 2)
    before = journey.grab()
    journey.input.click(tap)
    app.wait_until(lambda: judge.new_ink(before, journey.grab(), right_part) >= INK_PIXELS,
                   "the signature to show near the right edge")
    app.screenshot("signature.png")

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(contract).st_mtime_ns != written_before and judge.annotations(contract, "/Ink"),
                   "Contract.pdf saved with the signature", timeout=SAVE_SECONDS)
    judge.check_pdf(contract)
    inks = judge.annotations(contract, "/Ink")
    if len(inks) != 1:
        raise JourneyFailure(f"the saved file holds {len(inks)} ink annotations, not 1")
    _, signature = inks[0]
    opacity = signature.get("/CA", 1)
    if opacity != 1:
        raise JourneyFailure(f"the signature is saved with opacity {opacity}: other readers show it faint or not at all")
    left, bottom, right, top = signature.get("/Rect", [0, 0, 0, 0])
    if not (0 <= left < right <= marks.PAGE_WIDTH and 0 <= bottom < top <= marks.PAGE_HEIGHT):
        raise JourneyFailure(f"the signature's place {signature.get('/Rect')} reaches past the page")
    if right < marks.PAGE_WIDTH * 0.75:
        raise JourneyFailure(f"the signature's place {signature.get('/Rect')} is not near the right edge")

    # Another reader draws it inside the page, where it was placed.
    page_after = judge.render(contract, 1)
    scale = page_after.size[0] / marks.PAGE_WIDTH
    placed = Box(round(left * scale), round((marks.PAGE_HEIGHT - top) * scale),
                 round((right - left) * scale) + 1, round((top - bottom) * scale) + 1)
    drawn = judge.new_ink(page_before, page_after, placed)
    if drawn < INK_PIXELS // 2:
        raise JourneyFailure(f"mutool draws {drawn} ink pixels where the signature is ({tuple(placed)} at 72 dpi)")
