"""Judging from outside: the saved file through the PDF tools, the screen
through its pixels."""

import json
import os
import subprocess
import tempfile

from PIL import Image, ImageChops

from .wait import JourneyFailure

# A pixel with a channel this dark or darker (0-255) is ink or text, not
# paper: black text and a red, blue or yellow pen, even at part opacity,
# are; white and the light greys of a page's edge are not.
INK = 160


def _tool(argv):
    result = subprocess.run(argv, capture_output=True, timeout=120)
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


def check_pdf(path):
    """qpdf's structural check: a failure names what qpdf found."""
    code, out, err = _tool(["qpdf", "--check", path])
    # 3 is "warnings": a file with them still opened, but a save should make none.
    if code != 0:
        raise JourneyFailure(f"qpdf --check {os.path.basename(path)} failed ({code}): {(out + err).strip()}")


def annotations(path, subtype):
    """The annotations of a subtype ("/Ink", "/Text", ...) on the file's pages,
    as qpdf reads them: a list of (page number, annotation dictionary)."""
    code, out, err = _tool(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages", path])
    if code not in (0, 3):
        raise JourneyFailure(f"qpdf --json {os.path.basename(path)} failed ({code}): {err.strip()}")
    document = json.loads(out)
    # Version 2: a header, then every object by its reference ("obj:4 0 R").
    sections = document.get("qpdf", [])
    objects = sections[1] if len(sections) > 1 and isinstance(sections[1], dict) else {}

    def resolve(value):
        if isinstance(value, str) and value.endswith(" R"):
            entry = objects.get(f"obj:{value}", {})
            return entry.get("value", entry.get("stream", {}).get("dict"))
        return value

    found = []
    for number, page in enumerate(document.get("pages", []), start=1):
        page_dictionary = resolve(page.get("object")) or {}
        for annotation in resolve(page_dictionary.get("/Annots")) or []:
            annotation = resolve(annotation)
            if isinstance(annotation, dict) and annotation.get("/Subtype") == subtype:
                found.append((number, annotation))
    return found


def text(path):
    code, out, err = _tool(["pdftotext", "-layout", path, "-"])
    if code != 0:
        raise JourneyFailure(f"pdftotext {os.path.basename(path)} failed ({code}): {err.strip()}")
    return out


def page_count(path):
    code, out, err = _tool(["pdfinfo", path])
    if code != 0:
        raise JourneyFailure(f"pdfinfo {os.path.basename(path)} failed ({code}): {err.strip()}")
    for line in out.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    raise JourneyFailure(f"pdfinfo gave no page count for {os.path.basename(path)}")


def render(path, page=1, dpi=72):
    """A page as mutool draws it (annotations included), as an RGB image."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "page.png")
        code, _, err = _tool(["mutool", "draw", "-q", "-r", str(dpi), "-o", out, path, str(page)])
        if code != 0 or not os.path.exists(out):
            raise JourneyFailure(f"mutool draw {os.path.basename(path)} failed ({code}): {err.strip()}")
        with Image.open(out) as image:
            return image.convert("RGB")


def _ink_mask(image, box):
    """255 where a pixel of image's part in box is ink, 0 elsewhere."""
    red, green, blue = image.convert("RGB").crop(box).split()
    darkest = ImageChops.darker(ImageChops.darker(red, green), blue)
    return darkest.point(lambda value: 255 if value <= INK else 0)


def _bounds(image, box):
    """box as (left, top, right, bottom) inside image; the whole image without one."""
    width, height = image.size
    if box is None:
        return 0, 0, width, height
    return (min(max(box.x, 0), width), min(max(box.y, 0), height),
            min(max(box.x + box.width, 0), width), min(max(box.y + box.height, 0), height))


def ink_pixels(image, box=None):
    """How many pixels of image (within box, if given) are ink; what of box
    lies outside the image counts as nothing."""
    bounds = _bounds(image, box)
    if bounds[2] <= bounds[0] or bounds[3] <= bounds[1]:
        return 0
    return _ink_mask(image, bounds).histogram()[255]


def new_ink(before, after, box=None):
    """Pixels that are ink in after and were paper in before (within box, if given)."""
    if before.size != after.size:
        raise JourneyFailure(f"the picture's size changed from {before.size} to {after.size}")
    bounds = _bounds(before, box)
    if bounds[2] <= bounds[0] or bounds[3] <= bounds[1]:
        return 0
    return ImageChops.subtract(_ink_mask(after, bounds), _ink_mask(before, bounds)).histogram()[255]
