"""A user opens a file whose first page carries a link to its second page.
Holding the pointer over the link tells where it goes, "Page 2", in the
corner of the document; moving off it takes the text away. With the Link
tool picked, the same link tells the same when the pointer rests on it."""

import re

from journeys import accessible, pdf, steps

from cases.link_follows import LINK, write_linked_pdf

DESTINATION = ("label", "Page 2")
LINK_TOOL = re.compile(r"^(Hyper)?[Ll]ink$")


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
    app.wait_for(*DESTINATION)
    app.screenshot("link-hover-destination.png")
    app.hover_at(off_link)
    app.wait_for_gone(*DESTINATION)

    pick_link_tool(app)
    app.hover_at(off_link)
    app.hover_at(on_link)
    app.wait_for(*DESTINATION)
    app.screenshot("link-tool-hover-destination.png")
    app.hover_at(off_link)
    app.wait_for_gone(*DESTINATION)
