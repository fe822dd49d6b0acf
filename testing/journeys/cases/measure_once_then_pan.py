"""A user adds each measuring tool from the toolbar's catalogue in turn and
measures once with it. A measuring tool is not kept picked: after its one
measurement the toolbar rings Pan, and the page does as the toolbar shows,
so a second drag across the page pans and measures nothing. Saved, the file
holds one measure for each use."""

from journeys import accessible, judge, marks, steps
from journeys.wait import JourneyFailure

from cases.calibrate_and_measure import line, pick_measuring_tool

SAVE_SECONDS = 60
# A person's pace between taps of a tapped-out measure.
PACE = 0.6


def drag(app, page, row):
    line(app, page, (page.width // 5, page.height * row // 8), 150)


def taps(journey, page, corners):
    """Corners (PDF points) tapped out, the last one tapped again to finish."""
    commands = []
    for x, y in corners + corners[-1:]:
        commands += ["mousemove", "--sync", *marks.on_screen(page, x, y), "click", 1, "sleep", PACE]
    marks.xdotool(journey, *commands)


# Each tool, how it measures once, and the subtype its measure is saved as.
TOOLS = [
    ("Measure length", lambda journey, app, page: drag(app, page, 1), "/Line"),
    ("Rectangle area", lambda journey, app, page: drag(app, page, 3), None),
    ("Measure polyline", lambda journey, app, page: taps(journey, page, [(100, 420), (172, 420), (172, 470)]),
     "/PolyLine"),
    # Picked again from the toolbar, where the first use put it.
    ("Measure length", lambda journey, app, page: drag(app, page, 2), "/Line"),
]
MEASURED = ("/Line", "/PolyLine", "/Polygon", "/Square")


def measures(path):
    return [annotation for subtype in MEASURED for _, annotation in judge.annotations(path, subtype)
            if "/Measure" in annotation]


def picked(app, name):
    tool = app.find_control(name)
    return tool is not None and accessible.is_checked(tool)


def run(journey):
    path = journey.pdf("Drawing.pdf", [["Drawing", "Lines go below."], ["Second sheet"]])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    page = app.visible_part(app.page_extents(1))

    for number, (name, measure, _) in enumerate(TOOLS, start=1):
        pick_measuring_tool(app, name)
        measure(journey, app, page)
        app.wait_until(lambda: picked(app, "Pan"), f"the toolbar to ring Pan after one use of {name}")
        if picked(app, name):
            raise JourneyFailure(f"both Pan and {name} are rung as picked")
        # Low on the page, away from every measure: a drag that Pan takes.
        drag(app, page, 6)
        app.screenshot(f"after-{number}.png")

    app.key("ctrl+s")
    app.wait_until(lambda: len(measures(path)) >= len(TOOLS), "the saved file to carry the measures",
                   timeout=SAVE_SECONDS)
    found = measures(path)
    if len(found) != len(TOOLS):
        kinds = [annotation.get("/Subtype") for annotation in found]
        raise JourneyFailure(f"a drag with Pan rung measured: the file holds {len(found)} measures {kinds} "
                             f"for {len(TOOLS)} uses of the tools")
    judge.check_pdf(path)
