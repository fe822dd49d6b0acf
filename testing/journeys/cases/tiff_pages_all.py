"""A user opens a scanned letter kept as one TIFF file of three pages: the
new document has three pages, and the pages show the scans."""

import struct

from journeys import steps

# Each page's size in pixels and its grey.
PAGES = [(300, 400, 0x20), (300, 400, 0x60), (400, 300, 0xA0)]


def write_tiff(path, pages):
    """An uncompressed grey TIFF, one directory per page."""
    out = bytearray(b"II*\x00" + struct.pack("<I", 8))
    for number, (width, height, grey) in enumerate(pages):
        entries = [(256, 3, width), (257, 3, height), (258, 3, 8), (259, 3, 1), (262, 3, 1),
                   (273, 4, 0), (277, 3, 1), (278, 3, height), (279, 4, width * height)]
        directory = len(out)
        pixels = directory + 2 + 12 * len(entries) + 4
        following = pixels + width * height if number + 1 < len(pages) else 0
        out += struct.pack("<H", len(entries))
        for tag, kind, value in entries:
            value = pixels if tag == 273 else value
            out += struct.pack("<HHI", tag, kind, 1)
            out += struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value)
        out += struct.pack("<I", following)
        # A darker band across the middle: something to see on each page.
        for row in range(height):
            shade = 0 if height // 3 <= row < 2 * height // 3 else grey
            out += bytes([shade]) * width
    with open(path, "wb") as file:
        file.write(out)
    return path


def run(journey):
    scan = write_tiff(journey.file("Scanned letter.tif"), PAGES)
    app = journey.start_app(scan)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("label", f"of {len(PAGES)}")
    journey.screenshot("tiff-pages.png")
