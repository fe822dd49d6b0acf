"""A user opens a form whose combo and list are narrow, each with a value
already chosen. Once the form's controls show, each field shows its value
whole: a screen reader reads the value itself, and on the screen the value's
letters end inside the field, not cut at its edge or under its arrow."""

from journeys import accessible, judge, pdf, steps
from journeys.wait import JourneyFailure

# Wide enough for the value at 12 points beside a narrow arrow.
COMBO = (72, 600, 152, 624)
LIST = (72, 540, 152, 564)
VALUES = {"animal": "elephant", "food": "seal"}


def write_choice_pdf(path):
    look = "/DA (/Helv 12 Tf 0 g) /MK << /BG [1 1 1] /BC [0 0 0] >>"
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] "
           "/DR << /Font << /Helv 6 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 6 0 R >> >> "
           "/Contents 7 0 R /Annots [4 0 R 5 0 R] >>",
        4: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /Ff 131072 /T (animal) /Rect [%d %d %d %d] "
           "/Opt [(cat) (elephant) (seal)] /V (elephant) %s >>" % (*COMBO, look),
        5: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /T (food) /Rect [%d %d %d %d] "
           "/Opt [(bread) (seal) (elephant)] /V (seal) %s >>" % (*LIST, look),
        6: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        7: pdf.stream("BT /F1 24 Tf 72 700 Td (Choices) Tj ET"),
    }
    return pdf.write_pdf_objects(path, objects)


def value_ink(journey, box):
    """The columns of box on the screen that hold ink."""
    image = journey.grab()
    columns = []
    for x in range(max(box.x, 0), min(box.x + box.width, image.size[0])):
        column = accessible.Box(x, box.y, 1, box.height)
        if judge.ink_pixels(image, column) > 0:
            columns.append(x)
    return columns


def on_screen(app, rect, control, part):
    """Where part of a field's control is on the screen. The tree gives a
    page's controls their places at the page's own size; the page shows
    zoomed to its fit, so the places are scaled about the field's corner to
    the field's place on the screen."""
    left, bottom, right, top = rect
    x0, y0 = pdf.page_point(app.page_extents(1), left, top)
    x1, _ = pdf.page_point(app.page_extents(1), right, bottom)
    factor = (x1 - x0) / control.width if control.width > 0 else 1
    return accessible.Box(round(x0 + (part.x - control.x) * factor), round(y0 + (part.y - control.y) * factor),
                          round(part.width * factor), round(part.height * factor))


def run(journey):
    path = write_choice_pdf(journey.file("Choices.pdf"))
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # A click on the combo shows the form's controls.
    left, bottom, right, top = COMBO
    app.click_at(pdf.page_point(app.page_extents(1), (left + right) / 2, (bottom + top) / 2))
    app.key("Escape")
    for field, value in VALUES.items():
        control = app.wait_for(None, field)
        shown = app.wait_for(None, value, within=control)
        if accessible.name(shown) != value:
            raise JourneyFailure(f"{field} reads {accessible.name(shown)!r}, not {value!r}")
    app.screenshot("choices.png")

    rects = {"animal": COMBO, "food": LIST}
    for field, value in VALUES.items():
        control = app.wait_for(None, field)
        shown = on_screen(app, rects[field], accessible.extents(control),
                          accessible.extents(app.wait_for(None, value, within=control)))
        columns = value_ink(journey, shown.inset(1))
        if not columns:
            raise JourneyFailure(f"{field}'s value {value!r} draws nothing at {shown}")
        # A cut value's letters run on to the edge they are clipped at.
        if columns[-1] >= shown.x + shown.width - 2:
            raise JourneyFailure(f"{field}'s value {value!r} is cut: its letters reach x {columns[-1]}, "
                                 f"the edge of its place {shown}")
