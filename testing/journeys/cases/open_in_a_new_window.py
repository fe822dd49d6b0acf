"""A user picks a file on the home screen and chooses "Open in new window":
a second window opens with the file in its tab and its first page drawn,
while the first window stays on the home screen."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "In a window of its own"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.key("ctrl+w")
    steps.wait_for_home_screen(app)
    first = app.window()

    app.click(app.wait_for("list item", "Report.pdf"))
    app.click(app.wait_for("push button", "Open in new window"))
    app.wait_until(lambda: len(app.find_all("frame", re.compile(r"."))) == 2, "a second window")
    second = app.wait_until(lambda: next((frame for frame in app.find_all("frame", re.compile(r"."))
                                          if app.find("page tab", "Report.pdf", within=frame)), None),
                            "Report.pdf in the tab of a window")
    # Each window is named after the document it shows; the home screen keeps the application's name.
    app.wait_until(lambda: accessible.name(second) == "Report.pdf", "the new window named after its document")
    if accessible.name(first) != "Kestrova":
        raise JourneyFailure(f"the window on the home screen is named {accessible.name(first)!r}")
    page = app.wait_for("image", "Page 1", within=second)
    if accessible.extents(page).width <= 0:
        raise JourneyFailure("the new window's page has no place on the screen")
    if app.find("page tab", "Report.pdf", within=first) is not None:
        raise JourneyFailure("the file opened in the first window, not in a new one")
