"""A user prints a three-page document with Ctrl+P: the app's print form
first, then the system's print dialog, where the printer is "Print to File
(PDF)" and the user types where the file goes. The printed file is a sound
PDF with the document's three pages, each with its text drawn."""

import os

from journeys import judge, steps
from journeys.wait import JourneyFailure

PAGES = [["Quarterly report", "First page"], ["Second page"], ["Third page"]]
PRINT_SECONDS = 60
# The text of a page, drawn at 72 dpi: a line of it at least.
TEXT_PIXELS = 100


def run(journey):
    report = journey.pdf("Report.pdf", PAGES)
    printed = journey.file("Printed report.pdf")

    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("ctrl+p")
    # The app's own form first: its one choice, then Print.
    app.wait_for("check box", "Only pages with annotations")
    app.click(app.wait_for("push button", "Print"))
    dialog = app.wait_for("dialog", "Print")
    app.wait_for("combo box", "Print to File (PDF)", within=dialog)
    output = app.wait_for("text", "Output file:", within=dialog)
    app.click(output)
    app.key("ctrl+a")
    app.type(printed)
    app.click(app.wait_for("push button", "Print", within=dialog))
    app.wait_for_gone("dialog", "Print")

    app.wait_until(lambda: os.path.exists(printed) and judge.page_count(printed) == len(PAGES),
                   f"the printed file with {len(PAGES)} pages", timeout=PRINT_SECONDS)
    judge.check_pdf(printed)
    for number in range(1, len(PAGES) + 1):
        drawn = judge.ink_pixels(judge.render(printed, number))
        if drawn < TEXT_PIXELS:
            raise JourneyFailure(f"page {number} of the printed file is blank ({drawn} ink pixels)")
