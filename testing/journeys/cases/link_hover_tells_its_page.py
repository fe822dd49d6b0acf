"""A user opens a file whose first page carries a link to its second page.
Holding the pointer over the link tells where it goes, "Page 2", just below
the pointer; moving off it takes the text away. With the Link
tool picked, the same link tells the same when the pointer rests on it."""

import re

from journeys import accessible, pdf, steps
from journeys.wait import JourneyFailure

from cases.link_follows import LINK, write_linked_pdf

DESTINATION = ("label", "Page 2")
LINK_TOOL = re.compile(r"^(Hyper)?[Ll]ink$")
# How far from the pointer the read-out may lie and still be beside it.
NEAR_POINTER = 48


def distance_to(box, point):
    """From point to the nearest pixel of box, in the screen's pixels."""
    x, y = point
    dx = max(box.x - x, 0, x - (box.x + box.width - 1))
    dy = max(box.y - y, 0, y - (box.y + box.height - 1))
    return (dx * dx + dy * dy) ** 0.5


def check_shown_beside(app, pointer, what):
    """The read-out is up, near the pointer and not under it."""
    node = app.wait_for(*DESTINATION)

    def beside():
        box = accessible.extents(node)
        return box if box.width > 0 and distance_to(box, pointer) <= NEAR_POINTER and not box.contains(pointer) else None

    try:
        app.wait_until(beside, f"the read-out {DESTINATION[1]!r} beside the pointer")
    except JourneyFailure:
        raise JourneyFailure(
            f"{what}: the read-out {DESTINATION[1]!r} is at {accessible.extents(node)}, "
            f"not within {NEAR_POINTER} px of the pointer at {pointer}") from None


def pick_link_tool(app):
    """The link tool added from the catalogue's Insert tab and picked."""
    tool = app.find_control(LINK_TOOL)
    if tool is None:
        app.click(app.wait_for_control("Add a tool"))
        app.click(app.wait_for("page tab", "Insert"))
        app.click(app.wait_for_control(re.compile(r"^Add (Hyper)?[Ll]ink$")))
        tool = app.wait_for_control(LINK_TOOL)
    steps.pick_tool(app, accessible.name(tool))


def run(journey):
    path = write_linked_pdf(journey.file("Linked.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    left, bottom, right, top = LINK
    extents = app.page_extents(1)
    on_link = pdf.page_point(extents, (left + right) / 2, (bottom + top) / 2)
    off_link = pdf.page_point(extents, (left + right) / 2, bottom - 120)
    app.hover_at(off_link)
    app.hover_at(on_link)
    check_shown_beside(app, on_link, "with Pan")
    app.screenshot("link-hover-destination.png")
    app.hover_at(off_link)
    app.wait_for_gone(*DESTINATION)

    pick_link_tool(app)
    app.hover_at(off_link)
    app.hover_at(on_link)
    check_shown_beside(app, on_link, "with the link tool")
    app.screenshot("link-tool-hover-destination.png")
    app.hover_at(off_link)
    app.wait_for_gone(*DESTINATION)
