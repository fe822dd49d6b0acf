"""Small text PDFs a journey writes for itself at run time."""

LETTER = (612, 792)


def _text_stream(lines):
    """The title in large type at the top, smaller lines under it; the lower
    half of the page stays white (room for a pen stroke)."""
    operations = ["BT", "/F1 36 Tf", "72 700 Td", f"({_escape(lines[0])}) Tj", "/F1 16 Tf"]
    for line in lines[1:]:
        operations += ["0 -28 Td", f"({_escape(line)}) Tj"]
    operations.append("ET")
    return "\n".join(operations).encode("latin-1")


def _escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def write_text_pdf(path, pages):
    """Writes a PDF with one page per entry of pages, each a list of lines."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    kids = []
    for lines in pages:
        content = _text_stream(lines)
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                       b"/Resources << /Font << /F1 3 0 R >> >> >>" % (*LETTER, len(objects)))
        kids.append(len(objects))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % kid for kid in kids), len(kids))

    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as file:
        file.write(out)
    return path


def write_pdf_objects(path, objects):
    """Writes a PDF of numbered objects ({1: "<< /Type /Catalog ... >>", ...},
    object 1 the catalogue), with its cross-reference table."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += f"{number} 0 obj\n{objects[number]}\nendobj\n".encode("latin-1")
    xref = len(out)
    count = max(objects) + 1
    out += f"xref\n0 {count}\n0000000000 65535 f \n".encode()
    for number in range(1, count):
        out += (f"{offsets[number]:010d} 00000 n \n" if number in offsets else "0000000000 65535 f \n").encode()
    out += f"trailer\n<< /Size {count} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    with open(path, "wb") as file:
        file.write(out)
    return path


def text_page(parent, contents, font, extra=""):
    """A letter page object over a contents stream, with the font as /F1."""
    return (f"<< /Type /Page /Parent {parent} 0 R /MediaBox [0 0 {LETTER[0]} {LETTER[1]}] "
            f"/Resources << /Font << /F1 {font} 0 R >> >> /Contents {contents} 0 R{extra} >>")


def stream(content):
    return f"<< /Length {len(content)} >>\nstream\n{content}\nendstream"


def page_point(extents, x, y):
    """Where the PDF point (x, y) of a letter page is on the screen, given the
    page's extents there."""
    return (int(extents.x + x / LETTER[0] * extents.width),
            int(extents.y + (LETTER[1] - y) / LETTER[1] * extents.height))
