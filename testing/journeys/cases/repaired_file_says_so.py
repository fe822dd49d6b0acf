"""A user opens a file whose cross-reference table points at the wrong
places: the app can read it only by rebuilding it. The window says so, once:
the file was damaged and has been repaired, and saving writes the repaired
copy over it. Another tab and back, the notice does not come again. A stroke
and Ctrl+S: the file on disk is now sound, with the stroke."""

import os
import re

from journeys import accessible, judge, steps
from journeys.pdf import write_text_pdf
from journeys.wait import JourneyFailure

from cases.pen_stroke_is_saved import STROKE, page_one_inks

NOTICE = re.compile(r"\u201cDamaged\.pdf\u201d was damaged and has been repaired\. "
                    r"Saving writes the repaired copy over the file\.")


def write_damaged_pdf(path):
    """A text PDF whose table gives every object a wrong place and whose
    start points past the table."""
    journey_pdf = path + ".whole"
    write_text_pdf(journey_pdf, [["Damaged", "Its table lies about where things are."]])
    with open(journey_pdf, "rb") as file:
        data = file.read()
    os.remove(journey_pdf)
    start = data.rindex(b"startxref\n") + len(b"startxref\n")
    end = data.index(b"\n", start)
    table = data.rindex(b"xref\n", 0, start - len(b"startxref\n"))
    entries = re.sub(rb"\d{10} 00000 n", lambda m: b"%010d 00000 n" % (int(m.group(0)[:10]) + 7),
                     data[table:start])
    data = data[:table] + entries + b"%d" % (int(data[start:end]) + 13) + data[end:]
    with open(path, "wb") as file:
        file.write(data)
    return path


def run(journey):
    damaged = write_damaged_pdf(journey.file("Damaged.pdf"))
    other = journey.pdf("Other.pdf", [["Other", "A sound file."]])
    app = journey.start_app(other)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    journey.wait_for_exit(journey.launch(damaged), "the second start handing its file on")
    app.wait_for("page tab", "Damaged.pdf")
    app.wait_for("label", NOTICE)
    journey.screenshot("repaired-notice.png")
    app.wait_for_gone("label", NOTICE)

    app.click(app.wait_for("page tab", "Other.pdf"))
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", "Other.pdf")), "the Other.pdf tab chosen")
    app.click(app.wait_for("page tab", "Damaged.pdf"))
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", "Damaged.pdf")), "the Damaged.pdf tab chosen")
    steps.wait_for_drawn_page(app, 1)
    if app.find("label", NOTICE) is not None:
        raise JourneyFailure("the repair was told again when the tab was picked again")

    steps.pick_tool(app, "Pen")
    page = app.page_extents(1)
    app.drag([app.visible_part(page).at(fx, fy) for fx, fy in STROKE])
    written = os.stat(damaged).st_mtime_ns
    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(damaged).st_mtime_ns != written and page_one_inks(damaged),
                   "Damaged.pdf saved with the stroke")
    judge.check_pdf(damaged)
