"""Judging from outside: the saved file through the PDF tools, the screen
through its pixels."""

import json
import os
import subprocess
import tempfile

from PIL import Image

from .wait import JourneyFailure

# A pixel this dark or darker on every channel is ink or text, not paper.
DARK = 128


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
    """The annotations of a subtype ("/Ink", "/Text", ...) in the file, as qpdf reads it."""
    code, out, err = _tool(["qpdf", "--json", "--json-key=objects", path])
    if code not in (0, 3):
        raise JourneyFailure(f"qpdf --json {os.path.basename(path)} failed ({code}): {err.strip()}")
    objects = json.loads(out).get("objects", {})
    found = []
    for key, entry in objects.items():
        value = entry.get("value") if isinstance(entry, dict) else None
        if isinstance(value, dict) and value.get("/Subtype") == subtype and value.get("/Type", "/Annot") == "/Annot":
            found.append((key, value))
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


def is_dark(pixel):
    return all(channel <= DARK for channel in pixel[:3])


def dark_pixels(image, box=None):
    """How many pixels of image (within box, if given) are dark."""
    region = image.crop((box.x, box.y, box.x + box.width, box.y + box.height)) if box else image
    return sum(1 for pixel in region.getdata() if is_dark(pixel))


def newly_dark(before, after, box=None):
    """Pixels dark in after that were light in before (within box, if given)."""
    if before.size != after.size:
        raise JourneyFailure(f"the page's size changed from {before.size} to {after.size}")
    left, top, right, bottom = (box.x, box.y, box.x + box.width, box.y + box.height) if box else (0, 0, *before.size)
    old, new = before.load(), after.load()
    count = 0
    for y in range(max(top, 0), min(bottom, before.size[1])):
        for x in range(max(left, 0), min(right, before.size[0])):
            if is_dark(new[x, y]) and not is_dark(old[x, y]):
                count += 1
    return count
