"""A user opens the same file three times: from the desktop at the first
start, again from the desktop after closing its tab, and once more while it
is open. The home screen lists the file once, and its "last opened" says
just now, though the system had not noted the earlier reads."""

import os
import time

from journeys import steps
from journeys.wait import JourneyFailure

HOUR = 3600


def report_rows(app):
    return app.find_all("list item", "Report.pdf")


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "For the home screen"]])

    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.key("ctrl+w")
    steps.wait_for_home_screen(app)

    # Read two hours ago, written three: a read within the day leaves the
    # system's access time as it is, so only the app can say "just now".
    now = time.time()
    os.utime(report, (now - 2 * HOUR, now - 3 * HOUR))

    journey.wait_for_exit(journey.launch(report), "the second start, which hands the file on")
    steps.wait_for_drawn_page(app, 1)
    journey.wait_for_exit(journey.launch(report), "the third start, which hands the file on")
    app.wait_until(lambda: len(app.find_all("page tab")) == 1, "the file in one tab, not two")

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    rows = app.wait_until(lambda: report_rows(app), "Report.pdf on the home screen")
    app.wait_until(lambda: len(report_rows(app)) == 1 and report_rows(app)[0].description == "Opened just now",
                   "Report.pdf listed once, opened just now")
    journey.screenshot("home-recent.png")
    if len(rows) != 1:
        raise JourneyFailure(f"Report.pdf is listed {len(rows)} times")
