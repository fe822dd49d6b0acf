"""A user prints pages 1 and 3 of a four-page document to a file: on the
print dialog's Options tab the pages are typed as "1, 3". A range that
leaves the document is refused there with a word, Print staying off until
the pages are ones of the document. The printed file holds pages 1 and 3,
in that order."""

import os

from PIL import ImageChops

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

PAGES = [[f"Page {word}", f"The text of page {word}."] for word in ("one", "two", "three", "four")]
PRINT_SECONDS = 60
OUTSIDE = "None of these pages are in the document."


def ink_of(image):
    """Where a page picture is marked, as black and white, cut to its ink
    and brought to one size: pages printed to fit compare with the pages."""
    ink = image.convert("L").point(lambda value: 255 if value < 160 else 0)
    box = ink.getbbox()
    return (ink.crop(box) if box else ink).resize((300, 60))


def run(journey):
    report = journey.pdf("Chapters.pdf", PAGES)
    printed = journey.file("Printed pages.pdf")
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("ctrl+p")
    app.wait_for("check box", "Only pages with annotations")
    app.click(app.wait_for("push button", "Print"))
    dialog = app.wait_for("dialog", "Print")
    app.wait_for("combo box", "Print to File (PDF)", within=dialog)
    output = app.wait_for("text", "Output file:", within=dialog)
    app.click(output)
    app.key("ctrl+a")
    app.type(printed)

    # The dialog's options fold out; the document's are on a tab of their own.
    app.click(app.wait_for("push button", "Options >>", within=dialog))
    app.click(app.wait_for("page tab", "Document", within=dialog))
    pages = app.wait_for("text", "Pages to print", within=dialog)
    app.click(pages)
    app.type("5-7")
    app.wait_for("label", OUTSIDE, within=dialog)
    print_button = app.wait_for("push button", "Print", within=dialog)
    app.wait_until(lambda: not accessible.is_enabled(print_button), "Print turned off for pages not in the document")
    journey.screenshot("pages-outside.png")

    app.key("ctrl+a")
    app.type("1, 3")
    app.wait_for_gone("label", OUTSIDE, within=dialog)
    app.wait_until(lambda: accessible.is_enabled(print_button), "Print back on for pages of the document")
    app.click(print_button)
    app.wait_for_gone("dialog", "Print")

    app.wait_until(lambda: os.path.exists(printed) and judge.page_count(printed) == 2,
                   "the printed file with its two pages", timeout=PRINT_SECONDS)
    judge.check_pdf(printed)
    # Printed as pictures of the pages: each printed page is most like the
    # page of the document typed for it.
    sources = [ink_of(judge.render(report, number, 36)) for number in range(1, len(PAGES) + 1)]
    for number, wanted in ((1, 1), (2, 3)):
        page = ink_of(judge.render(printed, number, 36))
        differences = [ImageChops.difference(page, source).histogram()[255] for source in sources]
        closest = differences.index(min(differences)) + 1
        if closest != wanted:
            raise JourneyFailure(f"printed page {number} looks like page {closest}, not {wanted} ({differences})")
    if os.path.basename(printed) != "Printed pages.pdf" or os.path.exists(journey.file("Printed pages.pdf1, 3")):
        raise JourneyFailure("the typed pages went into the file's name")
