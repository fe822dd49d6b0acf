"""A user opens a form, types a name into its text field, ticks the check
box, picks the second radio button, a value of the combo and a value of the
list, and saves with Ctrl+S: the saved file holds each field's new value."""

import json
import os

from journeys import judge, pdf, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# Each field's box on the page, in PDF points.
NAME = (72, 700, 300, 724)


def write_form_pdf(path):
    """One page: the text field "name", the check box "agree", the radios of
    "choice" (One, Two, Three), the combo "pick" (Alpha, Beta, Gamma) and the
    list "colour" (Red, Green, Blue; Green chosen)."""
    radio = " /Parent 9 0 R /AS /Off /MK << /BG [1 1 1] /BC [0 0 0] >>"
    look = "/MK << /BG [1 1 1] /BC [0 0 0] >>"
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 9 0 R 11 0 R 12 0 R] "
           "/DR << /Font << /Helv 15 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 15 0 R >> >> "
           "/Contents 17 0 R /Annots [4 0 R 5 0 R 8 0 R 10 0 R 16 0 R 11 0 R 12 0 R] >>",
        4: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (name) /Rect [%d %d %d %d] /DA (/Helv 12 Tf 0 g) %s /V (Ada) >>"
           % (*NAME, look),
        5: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Btn /T (agree) /Rect [320 702 340 722] /V /Off /AS /Off "
           "%s /AP << /N << /Yes 13 0 R /Off 14 0 R >> >> >>" % look,
        8: "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [72 500 92 520]%s /AP << /N << /One 13 0 R /Off 14 0 R >> >> >>" % radio,
        9: "<< /FT /Btn /Ff 49152 /T (choice) /Kids [8 0 R 10 0 R 16 0 R] /V /Off >>",
        10: "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [112 500 132 520]%s /AP << /N << /Two 13 0 R /Off 14 0 R >> >> >>" % radio,
        16: "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [152 500 172 520]%s /AP << /N << /Three 13 0 R /Off 14 0 R >> >> >>" % radio,
        11: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /Ff 131072 /T (pick) /Rect [72 440 300 464] "
            "/DA (/Helv 12 Tf 0 g) /Opt [(Alpha) (Beta) (Gamma)] %s >>" % look,
        12: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /T (colour) /Rect [320 400 450 464] "
            "/DA (/Helv 12 Tf 0 g) /Opt [(Red) (Green) (Blue)] /V (Green) %s >>" % look,
        13: "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 23 >>\nstream\n0 0 0 rg 5 5 10 10 re f\nendstream",
        14: "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 0 >>\nstream\n\nendstream",
        15: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        17: pdf.stream("BT /F1 24 Tf 72 740 Td (A small form) Tj ET"),
    }
    return pdf.write_pdf_objects(path, objects)


def field_values(path):
    """Each field's /V by its /T, as qpdf reads the saved file."""
    code, out, err = judge._tool(["qpdf", "--json=2", "--json-key=qpdf", path])
    if code not in (0, 3):
        raise JourneyFailure(f"qpdf --json {os.path.basename(path)} failed ({code}): {err.strip()}")
    sections = json.loads(out).get("qpdf", [])
    objects = sections[1] if len(sections) > 1 and isinstance(sections[1], dict) else {}

    def resolve(value):
        if isinstance(value, str) and value.endswith(" R"):
            entry = objects.get(f"obj:{value}", {})
            return entry.get("value", entry.get("stream", {}).get("dict"))
        return value

    def plain(value):
        value = resolve(value)
        # qpdf writes text strings as "u:..." and byte strings as "b:...".
        if isinstance(value, str) and value[:2] in ("u:", "b:"):
            return value[2:]
        return value

    trailer = resolve(objects.get("trailer", {}).get("value", {}))
    catalog = resolve((trailer or {}).get("/Root")) or {}
    form = resolve(catalog.get("/AcroForm")) or {}
    return {plain(field.get("/T")): plain(field.get("/V"))
            for field in (resolve(f) for f in resolve(form.get("/Fields")) or []) if isinstance(field, dict)}


def choose(app, field, value):
    """Opens a choice field's list and picks a value in it."""
    app.click(app.wait_for(None, field))
    app.click(app.wait_for(None, value))
    app.wait_until(lambda: app.find(None, value, app.wait_for(None, field)) is not None,
                   f"{field} showing {value}")


def run(journey):
    path = write_form_pdf(journey.file("Form.pdf"))
    written_before = os.stat(path).st_mtime_ns
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # A click on the text field shows the form's controls and focuses it.
    left, bottom, right, top = NAME
    app.click_at(pdf.page_point(app.page_extents(1), (left + right) / 2, (bottom + top) / 2))
    name = app.wait_for(None, "name")
    app.wait_until(lambda: app.find(None, "agree") is not None, "the form's controls shown")
    app.click(name)
    app.key("ctrl+a")
    app.type("Grace")

    app.click(app.wait_for(None, "agree"))
    radios = app.find_all(None, "choice")
    if len(radios) != 3:
        raise JourneyFailure(f"{len(radios)} radio buttons named choice, not 3:\n{app.dump()}")
    radios.sort(key=lambda node: node.queryComponent().getExtents(0).x)
    app.click(radios[1])
    choose(app, "pick", "Beta")
    choose(app, "colour", "Blue")
    app.screenshot("form-filled.png")

    app.key("ctrl+s")
    expected = {"name": "Grace", "agree": "/Yes", "choice": "/Two", "pick": "Beta", "colour": "Blue"}
    app.wait_until(lambda: os.stat(path).st_mtime_ns != written_before, "Form.pdf saved", timeout=SAVE_SECONDS)
    app.wait_until(lambda: field_values(path) == expected, f"the saved fields to read {expected}", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
