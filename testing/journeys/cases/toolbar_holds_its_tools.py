"""A user adds three tools from the toolbar's catalogue (Pen, Ellipse,
Rectangle). The toolbar grows to hold them all: every tool shows whole in
the window, none under another or under a scroll arrow, and a click near
the top or the bottom edge of a tool picks that tool, not its neighbour."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

ADDED = ["Pen", "Ellipse", "Rectangle"]
# How far inside a tool's edge the clicks land, in pixels.
EDGE = 5


def slots(app):
    """The toolbar's tools and its scroll arrows, top to bottom: the push
    buttons in the column of "Add a tool"."""
    add = accessible.extents(app.wait_for_control("Add a tool"))
    column = [node for node in app.find_all("push button")
              if accessible.extents(node).x == add.x and accessible.extents(node).width == add.width]
    return sorted(column, key=lambda node: accessible.extents(node).y)


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "Tools on the side."]])
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    for name in ADDED:
        steps.pick_tool(app, name)
    app.screenshot("toolbar-holds-its-tools.png")

    column = slots(app)
    window = accessible.extents(app.window())
    names = [accessible.name(node) for node in column]
    for name in ADDED:
        if name not in names:
            raise JourneyFailure(f"the toolbar shows no {name}: {names}")
    tools = [node for node in column if not accessible.name(node).startswith("Scroll the tools")]
    for before, after in zip(column, column[1:]):
        a, b = accessible.extents(before), accessible.extents(after)
        if a.y + a.height > b.y:
            raise JourneyFailure(f"{accessible.describe(before)} lies under {accessible.describe(after)}")
    for node in tools:
        box = accessible.extents(node)
        if box.y < window.y or box.y + box.height > window.y + window.height:
            raise JourneyFailure(f"{accessible.describe(node)} does not show whole in the window")

    # Near each edge of each tool the click picks that tool.
    favourites = [node for node in tools if accessible.name(node) in ADDED]
    for node in favourites:
        box = accessible.extents(node)
        for y in (box.y + EDGE, box.y + box.height - EDGE):
            app.click_at((box.x + box.width // 2, y))
            app.wait_until(lambda: accessible.is_checked(node),
                           f"{accessible.name(node)} to be picked by a click {EDGE} px inside its edge")
            if app.find(*steps.TOOL_OPTIONS) is not None:
                app.key("Escape")
                app.wait_for_gone(*steps.TOOL_OPTIONS)
