"""What a screen reader is told matches what a person sees, on the home
screen, in the document window (after a zoom and maximised, with a line
selected too) and in its dialogs (the print form, the shortcut sheet and
the report form with the question before it): every control the
accessibility tree reports as showing has a place inside the window where
something is drawn, not hidden behind a shut drawer, a closed menu or the
home screen; a page is reported where it is drawn; every control a person
can press, and the text a combo box shows, has a name; the handles under a
selection are in the tree by their names."""

import re

from journeys import accessible, steps
from journeys.app import PRESSABLE_ROLES
from journeys.wait import JourneyFailure

# A control drawn on the screen shows more than one colour in its place
# (its text, glyph, border or fill against what lies around it).
DRAWN_COLOURS = 2


# What shows under a selected line: its rotation and move handles, the
# button back to the whole selection and a handle on each of its two ends.
SELECTION_HANDLES = ("Rotate", "Move", "Back to the whole selection", "Move point 1", "Move point 2")
# The paper of the journey's page, and how far from an edge it is sampled.
PAPER = (255, 255, 255)
EDGE_STEP = 4
EDGE_MARGIN = 12
# The side bar's rail at the window's left, over which no page shows.
SIDE_BAR = 48
# Taller than the window a journey's start gives (800).
MAXIMISE_HEIGHT = 820
# What the utility bar's drawer holds.
DRAWER = ("Snapping", "Protractor", "Page settings", "Page background")


def drawn(screen, box):
    """Whether anything is drawn in box of the screen: a control reported as
    showing where the screen shows one flat colour is not there for a person."""
    part = screen.crop((box.x, box.y, box.x + box.width, box.y + box.height))
    colours = part.getcolors(maxcolors=DRAWN_COLOURS)
    return colours is None or len(colours) >= DRAWN_COLOURS


def mismatches(app):
    window = accessible.extents(app.window())
    screen = app.journey.grab().convert("RGB")
    found = []
    for node in accessible.walk(app.window()):
        try:
            role = accessible.role(node)
            if role == "text" and node.parent is not None and accessible.role(node.parent) == "combo box":
                if not accessible.name(node).strip():
                    found.append(f"unnamed text of {accessible.describe(node.parent)}")
                continue
            if role not in PRESSABLE_ROLES:
                continue
            box = accessible.extents(node)
            name = accessible.name(node)
        except Exception:  # noqa: BLE001 - gone meanwhile
            continue
        if not name.strip():
            found.append(f"unnamed {accessible.describe(node)}")
        if box.width <= 0 or box.height <= 0:
            found.append(f"showing with no size: {accessible.describe(node)}")
        elif (box.x + box.width <= window.x or box.x >= window.x + window.width
              or box.y + box.height <= window.y or box.y >= window.y + window.height):
            found.append(f"showing off the window: {accessible.describe(node)}")
        elif not drawn(screen, box.intersect(window)):
            found.append(f"showing with nothing drawn: {accessible.describe(node)}")
    return found


def page_edges_match(app):
    """Whether page 1's place in the tree is where the screen draws it: on
    the middle row of what shows of it, the paper starts just inside each of
    its side edges that lie in the document's part of the window, and not
    just outside them."""
    window = accessible.extents(app.window())
    box = accessible.extents(app.page(1))
    shown = box.intersect(window.inset(EDGE_MARGIN))
    if shown.width <= 0 or shown.height <= 0:
        return False
    screen = app.journey.grab().convert("RGB")
    row = shown.y + shown.height // 2
    for edge, inside, outside in ((box.x, box.x + EDGE_STEP, box.x - EDGE_STEP),
                                  (box.x + box.width, box.x + box.width - EDGE_STEP, box.x + box.width + EDGE_STEP)):
        if not window.x + SIDE_BAR < edge < window.x + window.width - EDGE_MARGIN:
            continue
        if screen.getpixel((inside, row)) != PAPER or screen.getpixel((outside, row)) == PAPER:
            return False
    return True


def page_reported_where_drawn(app, journey, when):
    try:
        app.wait_until(lambda: page_edges_match(app), f"page 1 reported where it is drawn {when}", timeout=10)
    except JourneyFailure:
        journey.screenshot(f"tree-page-{when.replace(' ', '-')}.png")
        raise JourneyFailure(f"{when}, page 1 is reported at {tuple(accessible.extents(app.page(1)))}, "
                             "not where the screen draws it") from None


def check(app, journey, where):
    journey.screenshot(f"tree-{where}.png")
    wrong = mismatches(app)
    if wrong:
        raise JourneyFailure(f"{where}: " + "; ".join(wrong))


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"], ["Second page"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    check(app, journey, "document-window")
    # The page's place in the tree follows a zoom and a maximised window.
    app.key("ctrl+minus")
    page_reported_where_drawn(app, journey, "after a zoom")
    app.click(app.wait_for("push button", "Maximise", within=app.window()))
    app.wait_until(lambda: app.find("push button", "Restore", within=app.window()) is not None
                   or accessible.extents(app.window()).height > MAXIMISE_HEIGHT, "the window maximised")
    page_reported_where_drawn(app, journey, "after a maximise")
    # The utility bar's drawer is shut: what it holds is not on the screen.
    for name in DRAWER:
        if app.find_control(name) is not None:
            raise JourneyFailure(f"{name} is reported as showing inside the shut drawer")
    app.click(app.wait_for_control("More view options"))
    for name in DRAWER:
        app.wait_for_control(name)
    check(app, journey, "drawer-open")
    app.click(app.wait_for_control("Fewer view options"))
    for name in DRAWER:
        app.wait_until(lambda: app.find_control(name) is None, f"{name} gone with the drawer")

    # A line drawn and selected: the handles under it are named in the tree.
    steps.pick_tool(app, "Line")
    page = app.visible_part(app.page_extents(1))
    start, end = page.at(0.3, 0.4), page.at(0.6, 0.5)
    app.drag([(start[0] + (end[0] - start[0]) * i // 20, start[1] + (end[1] - start[1]) * i // 20) for i in range(21)])
    steps.pick_tool(app, "Rectangle select")
    app.click_at(page.at(0.45, 0.45))
    for name in SELECTION_HANDLES:
        handle = app.wait_for(None, name)
        if not page.contains(accessible.extents(handle).center):
            raise JourneyFailure(f"{accessible.describe(handle)} is not under the selection on the page")
    check(app, journey, "selection")
    app.click(app.wait_for_control("Unselect"))
    app.wait_for_gone(None, SELECTION_HANDLES[0])

    app.key("ctrl+p")
    app.wait_for("check box", "Only pages with annotations")
    check(app, journey, "print-form")
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("check box", "Only pages with annotations")

    app.key("shift+question")
    app.wait_for("heading", "Keyboard shortcuts")
    check(app, journey, "shortcut-sheet")
    app.key("Escape")
    app.wait_for_gone("heading", "Keyboard shortcuts")

    # The report form and the question before it.
    app.click(app.wait_for_control("Help"))
    app.click(app.wait_for("push button", "Report an issue"))
    app.wait_for("push button", "Logs and document")
    check(app, journey, "report-question")
    app.click(app.wait_for("push button", "Nothing"))
    app.wait_for("combo box", re.compile("."))
    check(app, journey, "report-form")
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("combo box", re.compile("."))

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    check(app, journey, "home-screen")
