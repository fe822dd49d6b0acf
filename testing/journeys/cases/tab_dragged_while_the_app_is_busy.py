"""A user drags the first of two tabs past the second while the app is busy
(a page drawing, a save): the whole drag reaches the app at once, press,
moves and release. The tabs swap places all the same. (The platform then
handed the moved tab a second drag nobody made, and it moved back.)"""

import os
import signal

from journeys import accessible, samples
from journeys.wait import JourneyFailure

from cases.tab_dragged_along_the_strip import order, two_tabs


def run(journey):
    app, points = two_tabs(journey)
    # Held still while the hand moves, the app reads the drag only after it.
    os.kill(app.process.pid, signal.SIGSTOP)
    try:
        app.drag(points)
    finally:
        os.kill(app.process.pid, signal.SIGCONT)

    app.wait_until(lambda: order(app) == [samples.FORM, samples.TEXT], "Form.pdf's tab first after the drag")
    # The app has handled all of the drop once it has handled a later click.
    app.click(app.wait_for("page tab", samples.TEXT))
    app.wait_until(lambda: accessible.is_selected(app.find("page tab", samples.TEXT)), "the Text.pdf tab chosen")
    if order(app) != [samples.FORM, samples.TEXT]:
        raise JourneyFailure(f"the tabs went back to {order(app)} after the drag")
    journey.screenshot("tab-dragged-while-busy.png")
    if app.process.poll() is not None:
        raise JourneyFailure(f"the app ended with {app.process.returncode}")
