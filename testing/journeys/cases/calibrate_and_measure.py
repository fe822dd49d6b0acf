"""A user who works in metric units opens a drawing, adds the Calibrate tool
from the toolbar's catalogue, draws a line with it and states that it stands
for 100 mm, then measures another line twice as long with Measure length:
its label reads 200 mm. Saved, the file carries the page's measure."""

import re

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 60
STEPS = 40


def pick_measuring_tool(app, name):
    """A measuring tool, from the catalogue's Measure tab when it is not on the
    toolbar. The add closes the catalogue and, a moment later, picks the new
    tool and opens its options by itself (the catalogue's close, when it comes
    after, takes the options away again). A press on the tool before both have
    happened would race the app's own pick and could leave the options opening
    over the page, where they take the next stroke; so the catalogue's close
    and the pick are waited for, and only then are any options closed."""
    if app.find_control(name) is None:
        app.click(app.wait_for_control("Add a tool"))
        app.click(app.wait_for("page tab", "Measure"))
        app.click(app.wait_for_control(f"Add {name}"))
        app.wait_for_gone("page tab", "Measure")
        app.wait_until(lambda: (tool := app.find_control(name)) is not None and accessible.is_checked(tool),
                       f"the added {name} tool to be picked")
    return steps.pick_tool(app, name)


def line(app, box, start, length):
    """A straight stroke across the page from start, length pixels to the right."""
    x, y = box.x + start[0], box.y + start[1]
    app.drag([(x + length * i // STEPS, y) for i in range(STEPS + 1)])


def offered(app, item):
    """The list's entries of that name; a combo box and the text it shows are not its list."""
    return [node for node in app.find_all(None, item)
            if accessible.is_showing(node) and accessible.role(node) not in ("combo box", "text")]


def choose(app, combo_name, item):
    combo = app.wait_for("combo box", combo_name)
    app.click(combo)
    app.wait_until(lambda: bool(offered(app, item)), f"{item} offered by {combo_name}")
    app.click(offered(app, item)[0])
    app.wait_until(lambda: not offered(app, item), f"{combo_name}'s list to close")


def qpdf_json(path):
    code, out, err = judge._tool(["qpdf", "--json", path])
    if code != 0:
        raise JourneyFailure(f"qpdf --json failed ({code}): {err.strip()}")
    return out


def run(journey):
    journey.profile.write_setting("IsMetric", True, "roaming")
    path = journey.pdf("Drawing.pdf", [["Drawing", "Lines go below."]])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    # 100 px on the screen stands for 100 mm.
    pick_measuring_tool(app, "Calibrate")
    line(app, page, (page.width // 5, page.height // 2), 100)
    to_value = app.wait_for("text", "Length in the world")
    choose(app, "Unit in the world", "mm")
    app.click(to_value)
    app.key("ctrl+a")
    app.type("100")
    # Apply takes a press once the typed length has reached the form.
    app.click(app.wait_for_control("Apply", enabled=True))
    app.wait_for_gone("text", "Length in the world")

    # A line twice as long reads twice as much. The new line is stored and
    # selected once its label shows; after it the app goes back to the hand
    # by itself (a tool not kept picked), which is waited for: a press on
    # Pan racing that switch could open Pan's options instead.
    pick_measuring_tool(app, "Measure length")
    line(app, page, (page.width // 5, page.height * 2 // 3), 200)
    app.wait_for("push button", re.compile(r"^Length "))
    app.wait_until(lambda: (pan := app.find_control("Pan")) is not None and accessible.is_checked(pan),
                   "the app to go back to the hand after the measured line")
    label = app.wait_for("push button", re.compile(r"^Length "))
    app.wait_until(lambda: re.fullmatch(r"Length 200(\.0+)? ?mm", accessible.name(label)) is not None,
                   f"the label to read 200 mm, not {accessible.name(label)!r}")
    app.screenshot("measured.png")
    # The page's scale bar stays clear of the selection's bar.
    scale_bar = app.find("push button", "Scale")
    selection_bar = app.find("push button", "Duplicate")
    if scale_bar is not None and selection_bar is not None:
        a, b = accessible.extents(scale_bar), accessible.extents(selection_bar)
        if a.y < b.y + b.height + 8 and b.y < a.y + a.height + 8:
            raise JourneyFailure(f"the scale bar at {a} covers the selection's bar at {b}")

    app.key("ctrl+s")
    app.wait_until(lambda: "/Measure" in qpdf_json(path), "the saved file to carry the measure", timeout=SAVE_SECONDS)
    judge.check_pdf(path)
