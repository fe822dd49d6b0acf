"""The few files a random walk opens, made in its own folder: text pages, a
form, a page that already holds annotations, one locked with a password and
one damaged. The same every time, so a walk's log plays again on them."""

import os
import subprocess

from . import pdf

PASSWORD = "kestrel-7"
TEXT = "Text.pdf"
FORM = "Form.pdf"
ANNOTATED = "Annotated.pdf"
LOCKED = "Locked.pdf"
DAMAGED = "Damaged.pdf"
ALL = (TEXT, FORM, ANNOTATED, LOCKED, DAMAGED)

_LOOK = "/MK << /BG [1 1 1] /BC [0 0 0] >>"


def _form(path):
    """A text field, a check box and a combo, over a line of text."""
    return pdf.write_pdf_objects(path, {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] "
           "/DR << /Font << /Helv 7 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: pdf.text_page(2, 8, 7, " /Annots [4 0 R 5 0 R 6 0 R]"),
        4: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (name) /Rect [72 600 300 624] "
           f"/DA (/Helv 12 Tf 0 g) {_LOOK} /V (Ada) >>",
        5: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Btn /T (agree) /Rect [320 602 340 622] /V /Off "
           f"/AS /Off {_LOOK} >>",
        6: "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /Ff 131072 /T (pick) /Rect [72 540 300 564] "
           f"/DA (/Helv 12 Tf 0 g) /Opt [(Alpha) (Beta) (Gamma)] {_LOOK} >>",
        7: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        8: pdf.stream("BT /F1 24 Tf 72 700 Td (A small form) Tj ET"),
    })


def _annotated(path):
    """A note, a square, an ink stroke, a text box, a highlight and a link."""
    annotations = {
        4: "<< /Type /Annot /Subtype /Text /Rect [400 700 420 720] /Contents (A note) /T (Walker) >>",
        5: "<< /Type /Annot /Subtype /Square /Rect [72 400 272 500] /C [1 0 0] /BS << /W 2 >> >>",
        6: "<< /Type /Annot /Subtype /Ink /Rect [300 300 500 400] /C [0 0 1] /BS << /W 3 >> "
           "/InkList [[300 300 350 380 400 320 450 390 500 310]] >>",
        9: "<< /Type /Annot /Subtype /FreeText /Rect [72 200 300 240] /Contents (Typed before) "
           "/DA (/Helv 12 Tf 0 g) >>",
        10: "<< /Type /Annot /Subtype /Highlight /Rect [72 690 300 730] /C [1 1 0] "
            "/QuadPoints [72 730 300 730 72 690 300 690] >>",
        11: "<< /Type /Annot /Subtype /Link /Rect [72 100 300 130] /Border [0 0 0] /Dest [12 0 R /Fit] >>",
    }
    references = " ".join(f"{number} 0 R" for number in annotations)
    return pdf.write_pdf_objects(path, {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [3 0 R 12 0 R] /Count 2 >>",
        3: pdf.text_page(2, 8, 7, f" /Annots [{references}]"),
        7: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        8: pdf.stream("BT /F1 24 Tf 72 700 Td (Marked up) Tj 0 -580 Td (To page two) Tj ET"),
        12: pdf.text_page(2, 13, 7),
        13: pdf.stream("BT /F1 24 Tf 72 700 Td (Page two) Tj ET"),
        **annotations,
    })


def _damaged(path, source):
    """A text PDF cut short inside its last page, its cross-reference table gone."""
    with open(source, "rb") as file:
        data = file.read()
    with open(path, "wb") as file:
        file.write(data[: data.rfind(b"stream") + 20])
    return path


def make(folder):
    """Every file in folder; their paths by name."""
    paths = {name: os.path.join(folder, name) for name in ALL}
    pdf.write_text_pdf(paths[TEXT], [["Walk", "First page", "A line to select"], ["Second page", "More"],
                                     ["Third page"]])
    _form(paths[FORM])
    _annotated(paths[ANNOTATED])
    plain = pdf.write_text_pdf(os.path.join(folder, ".plain.pdf"), [["Locked", "Behind a password"]])
    subprocess.run(["qpdf", "--encrypt", PASSWORD, PASSWORD, "256", "--", plain, paths[LOCKED]], check=True)
    os.remove(plain)
    _damaged(paths[DAMAGED], paths[TEXT])
    return paths
