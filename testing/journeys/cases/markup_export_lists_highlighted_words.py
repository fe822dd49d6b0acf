"""A user opens a file in which the words "quick brown" of a line are
highlighted and asks, from the document's More options, to export her
markup: the list shows the highlight with the words it covers, and not the
words beside them. She exports it as CSV through the save dialog: the file
she named holds the header row and one row, with those words and the
highlight's author."""

import csv
import os
import re

from journeys import pdf, steps

LINE = "The quick brown fox"
# Helvetica 24 pt from x 72 on the baseline 600: "quick brown" runs from
# about x 120 to 248.
HIGHLIGHT = (118, 594, 250, 622)


def write_highlighted_pdf(path):
    left, bottom, right, top = HIGHLIGHT
    text = f"BT /F1 24 Tf 72 600 Td ({LINE}) Tj ET"
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        3: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        4: pdf.text_page(2, 5, 3, " /Annots [6 0 R]"),
        5: pdf.stream(text),
        6: (f"<< /Type /Annot /Subtype /Highlight /NM (mark-1) /T (Ann) /C [1 1 0] "
            f"/Rect [{left} {bottom} {right} {top}] "
            f"/QuadPoints [{left} {top} {right} {top} {left} {bottom} {right} {bottom}] "
            f"/M (D:20260301093000Z) >>"),
    }
    return pdf.write_pdf_objects(path, objects)


def run(journey):
    path = write_highlighted_pdf(journey.file("Highlighted.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for_control("Export markup"))
    covered = app.wait_for("label", re.compile(r"^quick brown\s*$"))
    app.screenshot("markup-export-highlight.png")
    if "fox" in covered.name or "The" in covered.name:
        raise AssertionError(f"the highlight's words read {covered.name!r}")

    # Out through the desktop's save dialog, into a file of her naming.
    saved = journey.file("Reviews.csv")
    app.click(app.wait_for("push button", "Export as CSV"))
    dialog = app.wait_for("dialog", "Save As")
    name_field = app.wait_for("text", "File name:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(saved)
    journey.screenshot("markup-export-save.png")
    app.click(app.wait_for("push button", "Save", within=dialog))
    app.wait_for_gone("dialog", "Save As")
    app.wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, "Reviews.csv written")
    app.wait_for_gone("push button", "Export as CSV")
    with open(saved, encoding="utf-8-sig", newline="") as handle:
        rows = list(csv.reader(handle))
    if len(rows) != 2 or rows[0][:2] != ["Contents", "Author"]:
        raise AssertionError(f"the CSV holds {rows!r}")
    contents, author = rows[1][0].strip(), rows[1][1]
    if contents != "quick brown" or author != "Ann":
        raise AssertionError(f"the CSV row reads {rows[1]!r}")
