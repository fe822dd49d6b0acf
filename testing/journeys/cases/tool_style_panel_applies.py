"""A user opens the options of the rectangle tool on the toolbar, picks a
blue outline, a yellow fill and a thicker line, and draws a rectangle; then
gives the line tool a circle at its start and a closed arrow at its end and
draws a line. Ctrl+S saves both shapes with the styles picked."""

import os

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
OUTLINE = "#578eff"
FILL = "#ffe13a"
THICKNESS = 6
# The line ends as the lists name them, and as the saved file names them.
START, START_SAVED = "Circle", "/Circle"
END, END_SAVED = "Closed arrow", "/ClosedArrow"
NEAR = 0.01


def rgb(hex_colour):
    return [int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def same_colour(saved, hex_colour):
    return isinstance(saved, list) and len(saved) == 3 and all(
        abs(float(a) - b) < NEAR for a, b in zip(saved, rgb(hex_colour)))


def width_of(annotation):
    style = annotation.get("/BS")
    if isinstance(style, dict) and "/W" in style:
        return float(style["/W"])
    border = annotation.get("/Border")
    return float(border[2]) if isinstance(border, list) and len(border) > 2 else None


def open_options(app, tool_name):
    steps.pick_tool(app, tool_name)
    tool = app.wait_for_control(tool_name)
    app.click(app.wait_for("push button", "Tool options", within=tool))
    app.wait_for(*steps.TOOL_OPTIONS)


def close_options(app):
    app.key("Escape")
    app.wait_for_gone(*steps.TOOL_OPTIONS)


def pick_swatch(app, picker, hex_colour):
    swatch = app.wait_for("radio button", f"Colour {hex_colour}", within=picker)
    app.click(swatch)
    app.wait_until(lambda: accessible.is_checked(swatch), f"{hex_colour} to be the colour picked")


def run(journey):
    plan = journey.pdf("Plan.pdf", [["Plan", "Shapes go below."]])
    written_before = os.stat(plan).st_mtime_ns
    app = journey.start_app(plan)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # The rectangle: outline colour, fill colour (the second picker) and thickness.
    open_options(app, "Rectangle")
    pickers = [node for node in app.find_all("filler", "Colour") if accessible.is_showing(node)]
    if len(pickers) != 2:
        raise JourneyFailure(f"the rectangle's options show {len(pickers)} colour pickers, not an outline's and a fill's")
    pick_swatch(app, pickers[0], OUTLINE)
    pick_swatch(app, pickers[1], FILL)
    box = app.wait_for("text", "Thickness")
    app.click(box)
    app.key("ctrl+a")
    app.type(str(THICKNESS))
    app.key("Return")
    app.wait_until(lambda: box.queryText().getText(0, -1).strip() in (str(THICKNESS), f"{THICKNESS}.0"),
                   f"the thickness box to show {THICKNESS}")
    close_options(app)
    page = app.visible_part(app.page_extents(1))
    app.drag([page.at(0.2 + 0.015 * i, 0.45 + 0.01 * i) for i in range(21)])

    # The line: a circle at its start, a closed arrow at its end.
    open_options(app, "Line")
    for button, item in (("Line start", START), ("Line end", END)):
        app.click(app.wait_for_control(button))
        app.click(app.wait_for("list item", item))
        app.wait_for_gone("list item", item)
    close_options(app)
    app.drag([page.at(0.25 + 0.02 * i, 0.85) for i in range(21)])

    def saved():
        if os.stat(plan).st_mtime_ns == written_before:
            return False
        return judge.annotations(plan, "/Square") and judge.annotations(plan, "/Line")

    app.key("ctrl+s")
    app.wait_until(saved, "Plan.pdf saved with a rectangle and a line", timeout=SAVE_SECONDS)
    judge.check_pdf(plan)
    (_, square), = judge.annotations(plan, "/Square")
    (_, line), = judge.annotations(plan, "/Line")
    faults = []
    if not same_colour(square.get("/C"), OUTLINE):
        faults.append(f"the rectangle's outline is {square.get('/C')}, not {OUTLINE}")
    if not same_colour(square.get("/IC"), FILL):
        faults.append(f"the rectangle's fill is {square.get('/IC')}, not {FILL}")
    if width_of(square) is None or abs(width_of(square) - THICKNESS) > NEAR:
        faults.append(f"the rectangle's line is {width_of(square)} wide, not {THICKNESS}")
    if line.get("/LE") != [START_SAVED, END_SAVED]:
        faults.append(f"the line's ends are {line.get('/LE')}, not {[START_SAVED, END_SAVED]}")
    if faults:
        raise JourneyFailure("; ".join(faults))
