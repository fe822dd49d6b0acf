"""Ada and Bob each run the app, side by side on one desktop, each in a
profile of their own, and both sign in to the cloud service through the
desktop's browser. Ada's document is shared with Bob; both open it from
their home screen. Ada draws a pen stroke on its first page: it shows on
Bob's page, without Bob doing anything, and the service keeps it. Bob closes
his app, keeping his documents open for the next start, and starts it
again: he is still signed in, his document is open again, and the stroke is
on its page still."""

import time

from journeys import judge, steps
from journeys.accessible import Box

TITLE = "Difference engine notes"
STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.45) for i in range(STEPS + 1)]
STROKE_PIXELS = 100
# How long a collaborator's ink may take here, on a loaded machine; the
# usual time is printed (speed itself is a benchmark's business).
ARRIVAL_SECONDS = 30
HALF = (640, 880)


def page_box(app):
    return app.visible_part(app.page_extents(1))


def stroke_region(box):
    """Around the stroke, at its place on a page's visible part."""
    first, last = box.at(*STROKE[0]), box.at(*STROKE[-1])
    return Box(first[0] - 10, first[1] - 10, last[0] - first[0] + 20, 20)


def run(journey):
    cloud = journey.cloud()
    ada = cloud.add_user("ada@example.test", "engines-one", "Ada", "Byron")
    bob = cloud.add_user("bob@example.test", "engines-two", "Bob", "Babbage")
    notes = journey.pdf("notes.pdf", [[TITLE, "The mill and the store."], ["Page two"]])
    document, pages = cloud.add_document(ada, TITLE, notes, 2, {bob: "Collaborator"})

    first = journey.start_app()
    steps.sign_in_at_the_welcome(first, cloud, "ada@example.test", "engines-one")
    first.place_window(0, 0, *HALF)
    bobs_profile = journey.other_profile("bob")
    second = journey.start_app(profile=bobs_profile)
    steps.sign_in_at_the_welcome(second, cloud, "bob@example.test", "engines-two")
    second.place_window(HALF[0], 0, *HALF)

    steps.open_listed_document(first, TITLE)
    steps.open_listed_document(second, TITLE)
    steps.pick_tool(first, "Pen")

    seen_before = journey.grab()
    points = [page_box(first).at(fx, fy) for fx, fy in STROKE]
    bobs_region = stroke_region(page_box(second))
    drawn = time.monotonic()
    first.drag(points)
    second.wait_until(lambda: judge.new_ink(seen_before, journey.grab(), bobs_region) >= STROKE_PIXELS,
                      "Ada's stroke to show on Bob's page", timeout=ARRIVAL_SECONDS)
    print(f"the stroke showed on the other app's page {time.monotonic() - drawn:.2f} s after it was drawn")
    journey.screenshot("two-apps-share-ink.png")
    first.wait_until(lambda: len(cloud.annotations(document, pages[0])) == 1, "the service to keep the stroke")

    steps.close_window(second, documents="Keep documents open")
    again = journey.start_app(profile=bobs_profile)
    again.place_window(HALF[0], 0, *HALF)
    again.wait_for("page tab", TITLE, timeout=steps.WELCOME_SECONDS)
    steps.wait_for_drawn_page(again, 1)
    again.wait_until(lambda: judge.new_ink(seen_before, journey.grab(), stroke_region(page_box(again))) >= STROKE_PIXELS,
                     "the stroke on Bob's page after his app started again")
