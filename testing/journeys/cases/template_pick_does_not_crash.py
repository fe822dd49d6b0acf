"""A user makes a new document from the title bar's New document menu: a
new tab, a blank document, and in its dialog a page template chosen from
each section of the template picker with the mouse. The app goes on and
the dialog shows the template picked each time."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

SECTIONS = ["Notetaking", "Music", "Overview"]
TEMPLATE_BUTTON = re.compile(r"^Page template: ")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for("push button", "New document"))
    app.click(app.wait_for("push button", "New tab"))
    app.click(app.wait_for_control("Blank document"))
    for section in SECTIONS:
        chooser = app.wait_for("push button", TEMPLATE_BUTTON)
        app.click(chooser)
        app.click(app.wait_for("page tab", section))
        # The first template of the section's grid, by its name.
        def first_template():
            cells = [node for node in app.find_all("list item") if not accessible.name(node).startswith("Page ")]
            return cells[0] if cells else None
        cell = app.wait_until(first_template, f"a template in {section}")
        picked = accessible.name(cell)
        app.click(cell)
        button = app.wait_for("push button", TEMPLATE_BUTTON)
        app.wait_until(lambda: accessible.name(app.find("push button", TEMPLATE_BUTTON)) == f"Page template: {picked}",
                       f"the dialog to show {picked}")
    app.screenshot("template-picked.png")
    if app.process.poll() is not None:
        raise JourneyFailure("the app ended after the picks")
