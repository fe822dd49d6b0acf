"""A user draws a stroke and then goes through the utility bar's view
controls, each found by its name behind "More view options": "Show
annotations" hides the stroke and brings it back; "Protractor" puts the
protractor over the page and takes it away; "Page background" draws the
notebook's lines on the page; "Page settings" sets two pages side by side."""

from PIL import ImageChops

from journeys import accessible, judge, steps
from journeys.accessible import Box

PAGES = [[f"Page {n} title", f"Line of page {n}."] for n in range(1, 5)]
STEPS = 40
STROKE = [(0.3 + 0.4 * i / STEPS, 0.6) for i in range(STEPS + 1)]
STROKE_PIXELS = 100
# Changed pixels over the page that show something new was drawn there:
# the notebook's lines, and the protractor's outline (thin lines over a
# pale face, partly under the side bar where it was last left).
CHANGED_PIXELS = 2000
PROTRACTOR_PIXELS = 150


def around(points, margin=8):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Box(int(min(xs)) - margin, int(min(ys)) - margin,
               int(max(xs) - min(xs)) + 2 * margin, int(max(ys) - min(ys)) + 2 * margin)


def changed(before, after, box):
    """Pixels of box that differ between the two pictures."""
    crop = (max(0, box.x), max(0, box.y), min(before.size[0], box.x + box.width), min(before.size[1], box.y + box.height))
    if crop[2] <= crop[0] or crop[3] <= crop[1]:
        return 0
    difference = ImageChops.difference(before.crop(crop).convert("L"), after.crop(crop).convert("L"))
    return sum(count for level, count in enumerate(difference.histogram()) if level > 24)


def open_drawer(app):
    if app.find("push button", "Fewer view options") is None:
        app.click(app.wait_for("push button", "More view options"))
        strip = accessible.extents(app.wait_for("push button", "Fewer view options"))
        app.wait_until(lambda: app.find("push button", "Page settings") is not None
                       and accessible.extents(app.find("push button", "Page settings")).x > strip.x + strip.width,
                       "the drawer open")


def side_by_side(app, first, second):
    a, b = app.find("image", f"Page {first}"), app.find("image", f"Page {second}")
    return a is not None and b is not None and abs(accessible.extents(a).y - accessible.extents(b).y) < 4 \
        and accessible.extents(b).x > accessible.extents(a).x


def run(journey):
    path = journey.pdf("Views.pdf", PAGES)
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    steps.pick_tool(app, "Pen")
    page = app.visible_part(app.page_extents(1))
    points = [page.at(fx, fy) for fx, fy in STROKE]
    paper = journey.grab()
    app.drag(points)
    app.wait_until(lambda: judge.new_ink(paper, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "the stroke to show on the page")

    open_drawer(app)
    annotations = app.wait_for_control("Show annotations")
    app.click(annotations)
    app.wait_until(lambda: judge.new_ink(paper, journey.grab(), around(points)) < STROKE_PIXELS / 4,
                   "Show annotations to hide the stroke")
    app.click(app.wait_for_control("Show annotations"))
    app.wait_until(lambda: judge.new_ink(paper, journey.grab(), around(points)) >= STROKE_PIXELS,
                   "Show annotations to bring the stroke back")

    # The protractor stands over the canvas, wherever it was left: the
    # window above the bar, whose button and tool tip change too.
    whole = accessible.extents(app.window())
    bar_top = accessible.extents(app.wait_for_control("Protractor")).y - 48
    window = Box(whole.x, whole.y, whole.width, bar_top - whole.y)
    without = journey.grab()
    app.click(app.wait_for_control("Protractor"))
    app.wait_until(lambda: changed(without, journey.grab(), window) >= PROTRACTOR_PIXELS, "the protractor over the page")
    journey.screenshot("protractor.png")
    app.click(app.wait_for_control("Protractor"))
    app.wait_until(lambda: changed(without, journey.grab(), window) < PROTRACTOR_PIXELS / 4, "the protractor to go")

    page = app.visible_part(app.page_extents(1))

    plain = journey.grab()
    app.click(app.wait_for_control("Page background"))
    app.click(app.wait_for(None, "Notebook"))
    app.key("Escape")
    app.wait_until(lambda: changed(plain, journey.grab(), page) >= CHANGED_PIXELS, "the notebook's lines on the page")
    journey.screenshot("page-background.png")

    open_drawer(app)
    app.click(app.wait_for("push button", "Page settings"))
    app.click(app.wait_for("radio button", "Double page"))
    app.wait_until(lambda: side_by_side(app, 1, 2), "pages 1 and 2 side by side")
