"""What the pen-first journeys share: where a page point is on the screen,
the place around a stroke, strokes drawn as a hand draws them, dark pixels,
and the text a PDF tool sees drawn on a page, annotations included."""

import subprocess

from PIL import ImageChops

from .accessible import Box
from .wait import JourneyFailure

# Letter, as journey.pdf writes its pages.
PAGE_WIDTH, PAGE_HEIGHT = 612, 792
# Around a stroke: the pen's width and rounding.
STROKE_MARGIN = 8
# A pixel whose brightest channel is this dark or darker (0-255) is dark:
# black text is, paper is not, and neither is a yellow or light mark.
DARK = 90


def on_screen(page_box, x, y):
    """The screen point of a page point (PDF points, y up) of a page shown
    upright and whole in page_box."""
    return (page_box.x + round(x * page_box.width / PAGE_WIDTH),
            page_box.y + round((PAGE_HEIGHT - y) * page_box.height / PAGE_HEIGHT))


def around(points, margin=STROKE_MARGIN):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Box(int(min(xs)) - margin, int(min(ys)) - margin,
               int(max(xs) - min(xs)) + 2 * margin, int(max(ys) - min(ys)) + 2 * margin)


def wavy(page_box, fy, fx0=0.2, fx1=0.8, steps=40):
    """A stroke across a visible page at a fraction fy of its height, a hand's
    wave in it, in many small moves."""
    points = []
    for i in range(steps + 1):
        fx = fx0 + (fx1 - fx0) * i / steps
        wave = 0.012 * (1 if (i // 5) % 2 == 0 else -1) * ((i % 5) / 5)
        points.append(page_box.at(fx, fy + wave))
    return points


def dark_pixels(image, box):
    """How many pixels of image within box are dark (text, not paper or a mark)."""
    left, top = max(box.x, 0), max(box.y, 0)
    right, bottom = min(box.x + box.width, image.size[0]), min(box.y + box.height, image.size[1])
    if right <= left or bottom <= top:
        return 0
    red, green, blue = image.convert("RGB").crop((left, top, right, bottom)).split()
    brightest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return brightest.point(lambda value: 255 if value <= DARK else 0).histogram()[255]


def drawn_text(path, page=1):
    """The text of a page as mutool draws it, its annotations' own included."""
    result = subprocess.run(["mutool", "draw", "-q", "-F", "txt", "-o", "-", path, str(page)],
                            capture_output=True, timeout=120)
    if result.returncode != 0:
        raise JourneyFailure(f"mutool draw -F txt failed ({result.returncode}): "
                             f"{result.stderr.decode(errors='replace').strip()}")
    return result.stdout.decode(errors="replace")


def xdotool(journey, *commands):
    """Raw pointer input in one go, as the X server gets it from a hand:
    for what the harness's clicks and drags do not say (a button held while
    the screen is looked at, taps spaced as a person spaces them)."""
    journey.session.run(["xdotool", *map(str, commands)])
