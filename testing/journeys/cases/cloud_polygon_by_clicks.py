"""A user picks the cloud tool and clicks out the four corners of an area
to mark, a person's half second between clicks, then clicks the first corner
again to close it. The cloud is drawn round the four corners, and the saved
file holds it as one polygon with a cloudy border through those corners."""

import os

from journeys import judge, marks, steps
from journeys.wait import JourneyFailure

SAVE_SECONDS = 30
# The corners (PDF points), and the first clicked again to close the shape.
CORNERS = [(120, 300), (320, 340), (290, 480), (150, 440)]
PACE = 0.6
# How far a saved vertex may lie from where it was clicked (PDF points).
NEAR = 6


def run(journey):
    plan = journey.pdf("Plan.pdf", [["Plan", "Mark the area to change."]])
    written_before = os.stat(plan).st_mtime_ns
    app = journey.start_app(plan)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    steps.pick_tool(app, "Cloud")

    page = app.page_extents(1)
    clicks = []
    for x, y in CORNERS + CORNERS[:1]:
        clicks += ["mousemove", "--sync", *marks.on_screen(page, x, y), "click", 1, "sleep", PACE]
    marks.xdotool(journey, *clicks)

    app.key("ctrl+s")
    app.wait_until(lambda: os.stat(plan).st_mtime_ns != written_before and judge.annotations(plan, "/Polygon"),
                   "Plan.pdf saved with the cloud", timeout=SAVE_SECONDS)
    app.screenshot("cloud-polygon-by-clicks.png")
    judge.check_pdf(plan)
    polygons = judge.annotations(plan, "/Polygon")
    if len(polygons) != 1:
        raise JourneyFailure(f"the file holds {len(polygons)} polygons, not the one cloud clicked out")
    _, cloud = polygons[0]
    vertices = cloud.get("/Vertices", [])
    points = list(zip(vertices[0::2], vertices[1::2]))
    if len(points) != len(CORNERS):
        raise JourneyFailure(f"the cloud has {len(points)} vertices, not the {len(CORNERS)} corners clicked")
    for x, y in CORNERS:
        if not any(abs(px - x) <= NEAR and abs(py - y) <= NEAR for px, py in points):
            raise JourneyFailure(f"no vertex of the cloud lies at the clicked corner {(x, y)}: {points}")
    border = cloud.get("/BE", {})
    if border.get("/S") != "/C":
        raise JourneyFailure(f"the polygon's border is {border}, not cloudy")
