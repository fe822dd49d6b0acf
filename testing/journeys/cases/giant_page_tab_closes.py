"""A user opens a file whose pages ask for giant images, beside an
ordinary file: its first page an inline picture of 30000 x 30000 that a
reader takes whole (2.7 GB), its second a 60000 x 60000 picture whose 10 MB
of compressed bytes inflate to 10.8 GB. The first page is shown as far as it
can be drawn, with a note over it saying that parts need more memory than a
page may take; the app's memory stays under 1.5 GB all along. While the
second page is still being drawn the user closes the file's tab: the tab is
gone within a second, and the other document answers at once, its page
drawn."""

import threading
import time
import zlib

from journeys import steps
from journeys.wait import JourneyFailure

MEMORY_LIMIT_KIB = 1536 * 1024
LEFT_OUT_NOTE = "Parts of this page need more memory to draw than a page may take; they are not shown."
ANSWER_SECONDS = 1.0
SIDE = 60000
INLINE_SIDE = 30000


def giant_image_pdf(path):
    """Two pages: an inline image of INLINE_SIDE x INLINE_SIDE RGB pixels
    whose data is 12 bytes, then an image of SIDE x SIDE whose 10 MB flate
    stream inflates to the 10.8 GB it asks for."""
    total = SIDE * SIDE * 3
    chunk = bytes(1 << 20)
    packer = zlib.compressobj(9)
    # After a full flush the packer starts afresh, so every further chunk
    # of zeros packs to the same bytes: the stream is written by repeating them.
    head = packer.compress(chunk) + packer.flush(zlib.Z_FULL_FLUSH)
    block = packer.compress(chunk) + packer.flush(zlib.Z_FULL_FLUSH)
    data = head + block * (total // len(chunk) - 1) + packer.flush()
    first = (b"0 0 1 rg 0 0 612 792 re f q 306 0 0 396 153 198 cm BI /W %d /H %d /CS /RGB /BPC 8 ID\n%s\nEI Q"
             % (INLINE_SIDE, INLINE_SIDE, b"\x80" * 12))
    second = b"q 612 0 0 792 0 0 cm /Im0 Do Q"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R "
        b"/Resources << /XObject << /Im0 7 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n%s\nendstream" % (len(first), first),
        b"<< /Length %d >>\nstream\n%s\nendstream" % (len(second), second),
        b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
        b"/BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n%s\nendstream"
        % (SIDE, SIDE, len(data), data),
    ]
    out = bytearray(b"%PDF-1.7\n")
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


class MemoryWatch:
    """The app's resident memory (VmRSS), read from outside while it runs."""

    def __init__(self, pid):
        self.pid = pid
        self.highest_kib = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)
        self._thread.start()

    def _read(self):
        try:
            with open(f"/proc/{self.pid}/status") as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            return 0
        return 0

    def current(self):
        return self._read()

    def _watch(self):
        while not self._stop.is_set():
            self.highest_kib = max(self.highest_kib, self._read())
            self._stop.wait(0.02)

    def stop(self):
        self._stop.set()
        self._thread.join()
        return self.highest_kib


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "The quick brown fox jumps over the lazy dog."]])
    poster = giant_image_pdf(journey.file("Poster.pdf"))
    app = journey.start_app(notes, poster)
    watch = MemoryWatch(app.process.pid)
    try:
        steps.continue_without_an_account(app)
        poster_tab = app.wait_for("page tab", "Poster.pdf")
        app.wait_for("page tab", "Notes.pdf")
        # The sanitizers' own memory (their shadow and quarantine, over a
        # gigabyte before a page is drawn) is not the app's: under them the
        # bound is on what the giant page adds.
        limit = MEMORY_LIMIT_KIB + (watch.current() if journey.sanitized else 0)
        app.click(poster_tab)
        # The page is drawn as far as it can be, and says what it left out.
        app.page(1)
        app.wait_for("label", LEFT_OUT_NOTE)
        app.screenshot("giant-page-shown.png")

        close = app.wait_for("push button", "Close tab", within=poster_tab)
        app.click(close)
        clicked = time.monotonic()
        app.wait_until(lambda: app.find("page tab", "Poster.pdf") is None, "Poster.pdf's tab to close",
                       timeout=ANSWER_SECONDS)
        answered = time.monotonic() - clicked
        if answered > ANSWER_SECONDS:
            raise JourneyFailure(f"the window took {answered:.2f} s to close the tab")

        # The window answers: the other document is there and drawn.
        app.click(app.wait_for("page tab", "Notes.pdf"))
        steps.wait_for_drawn_page(app, 1)
        app.screenshot("giant-page-tab-closed.png")
    finally:
        highest = watch.stop()
    if highest >= limit:
        raise JourneyFailure(f"the app took {highest // 1024} MB while drawing the page (at most {limit // 1024} MB)")
    print(f"highest resident memory: {highest // 1024} MB; the tab closed in {answered:.2f} s")
