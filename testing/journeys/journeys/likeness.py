"""The screen beside the saved file: a page as the PDF tools draw it, at the
size the page has on the screen, and how much of its ink the screen shows
in the same place."""

from PIL import ImageChops, ImageFilter

from . import judge
from .wait import JourneyFailure

# A pixel whose darkest channel is this dark or darker (0-255) is marked,
# not paper: lighter than the judge's ink, so that the thin anti-aliased
# strokes of small coloured labels count too.
MARKED = 220


def render_as_shown(path, number, page):
    """Page number of the file drawn by mutool at the scale of page, the
    page's box on the screen: pixel (u, v) of the picture is the screen's
    pixel (page.x + u, page.y + v)."""
    points = judge.render(path, number, 72).size[0]
    drawn = judge.render(path, number, 72.0 * page.width / points)
    if abs(drawn.size[0] - page.width) > 2:
        raise JourneyFailure(f"the page drawn {drawn.size[0]} pixels wide for a page {page.width} wide on the screen")
    return drawn


def _mask(image, box, marked):
    red, green, blue = image.convert("RGB").crop(box).split()
    darkest = ImageChops.darker(ImageChops.darker(red, green), blue)
    return darkest.point(lambda value: 255 if value <= marked else 0)


def _masks(screen, drawn, page, region, marked):
    left, top = max(region.x, page.x, 0), max(region.y, page.y, 0)
    right = min(region.x + region.width, page.x + drawn.size[0], screen.size[0])
    bottom = min(region.y + region.height, page.y + drawn.size[1], screen.size[1])
    if right <= left or bottom <= top:
        return None, None
    return (_mask(screen, (left, top, right, bottom), marked),
            _mask(drawn, (left - page.x, top - page.y, right - page.x, bottom - page.y), marked))


def _share(ink, other, reach):
    count = ink.histogram()[255]
    if count == 0:
        return 0, 0.0
    near = other.filter(ImageFilter.MaxFilter(2 * reach + 1))
    return count, ImageChops.multiply(ink, near).histogram()[255] / count


def shown_share(screen, drawn, page, region, reach=2, marked=MARKED):
    """Of the ink the drawn page has within region (a box on the screen),
    the number of pixels and the share that the screen shows too, within
    reach pixels (edges of lines and letters fall a pixel apart). A darker
    marked leaves out light tints (a box's translucent fill) to judge the
    strokes and letters over them."""
    on_screen, in_file = _masks(screen, drawn, page, region, marked)
    return (0, 0.0) if in_file is None else _share(in_file, on_screen, reach)


def drawn_share(screen, drawn, page, region, reach=2, marked=MARKED):
    """Of the ink the screen shows within region, the number of pixels and
    the share that the drawn page has too, within reach pixels."""
    on_screen, in_file = _masks(screen, drawn, page, region, marked)
    return (0, 0.0) if on_screen is None else _share(on_screen, in_file, reach)
