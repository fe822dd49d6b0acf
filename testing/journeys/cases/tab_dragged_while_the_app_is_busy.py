"""A user drags the first of two tabs past the second while the app is busy
(a page drawing, a save): the whole drag reaches the app at once, press,
moves and release. The tabs swap places all the same. (The platform then
handed the moved tab a second drag nobody made, and it moved back.)"""

import os
import signal

from journeys import accessible, samples, steps
from journeys.wait import JourneyFailure

from cases.tab_dragged_along_the_strip import STEPS, order


def run(journey):
    files = samples.make(journey.session.files)
    app = journey.start_app(files[samples.TEXT], files[samples.FORM])
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_until(lambda: order(app) == [samples.TEXT, samples.FORM], "Text.pdf's tab before Form.pdf's")

    first = accessible.extents(app.wait_for("page tab", samples.TEXT))
    second = accessible.extents(app.wait_for("page tab", samples.FORM))
    (x0, y), x1 = first.center, second.x + second.width * 3 // 4
    # Held still while the hand moves, the app reads the drag only after it.
    os.kill(app.process.pid, signal.SIGSTOP)
    try:
        app.drag([(x0 + (x1 - x0) * i // STEPS, y + i % 3) for i in range(STEPS + 1)])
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
