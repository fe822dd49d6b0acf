"""A user with two documents open drags the first tab along the tab strip
past the second and lets go there: the tabs swap places and the app goes
on. (The move once destroyed the dragged tab while its own drag still ran,
and the app crashed.)"""

from journeys import accessible, samples, steps
from journeys.wait import JourneyFailure

STEPS = 20


def order(app):
    tabs = [node for node in app.find_all("page tab") if accessible.name(node) in (samples.TEXT, samples.FORM)]
    return [accessible.name(node) for node in sorted(tabs, key=lambda node: accessible.extents(node).x)]


def two_tabs(journey):
    """The app with Text.pdf's and Form.pdf's tabs, and a drag's points from
    the first tab's middle to three quarters into the second."""
    files = samples.make(journey.session.files)
    app = journey.start_app(files[samples.TEXT], files[samples.FORM])
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_until(lambda: order(app) == [samples.TEXT, samples.FORM], "Text.pdf's tab before Form.pdf's")

    first = accessible.extents(app.wait_for("page tab", samples.TEXT))
    second = accessible.extents(app.wait_for("page tab", samples.FORM))
    (x0, y), x1 = first.center, second.x + second.width * 3 // 4
    return app, [(x0 + (x1 - x0) * i // STEPS, y + i % 3) for i in range(STEPS + 1)]


def run(journey):
    app, points = two_tabs(journey)
    app.drag(points)

    app.wait_until(lambda: order(app) == [samples.FORM, samples.TEXT], "Form.pdf's tab first after the drag")
    journey.screenshot("tab-dragged.png")
    if app.process.poll() is not None:
        raise JourneyFailure(f"the app ended with {app.process.returncode}")
