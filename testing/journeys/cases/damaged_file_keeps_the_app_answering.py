"""A user has a document open and opens another from her file manager that
was cut short in copying: its last page and its cross-reference table are
gone. The app opens what it can of it (or says it cannot) and keeps
answering: its window repaints, and the Home button takes her home.
(Logging the damaged page's error once read the keyring with a nested event
loop, which ran the tab's opening inside the page cache's lock: the app
froze for good.)"""

from journeys import accessible, judge, samples, steps
from journeys.repaint import RepaintProbe
from journeys.wait import JourneyFailure

ANSWER_SECONDS = 10
CANNOT_OPEN = "Kestrova can't open your file"


def drawn(app):
    tab = app.find("page tab", samples.DAMAGED)
    if tab is None or not accessible.is_selected(tab):
        return False
    page = app.find("image", "Page 1")
    box = app.visible_part(accessible.extents(page)) if page is not None else None
    return box is not None and judge.ink_pixels(app.journey.grab(), box) >= steps.DRAWN_PAGE_PIXELS


def run(journey):
    files = samples.make(journey.session.files)
    app = journey.start_app(files[samples.TEXT])
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    journey.wait_for_exit(journey.launch(files[samples.DAMAGED]), "the second start handing its file on")
    app.wait_for("page tab", samples.DAMAGED)
    # What could be read of it is drawn, or a message says it cannot be.
    app.wait_until(lambda: app.find(None, CANNOT_OPEN) is not None or drawn(app),
                   "the damaged file's pages drawn, or a message that it cannot be opened")
    probe = RepaintProbe(journey.session.display)
    try:
        window = accessible.extents(app.window(timeout=ANSWER_SECONDS))
        if probe.repaints(window.at(0.5, 0.3), ANSWER_SECONDS) is None:
            raise JourneyFailure(f"the window did not repaint within {ANSWER_SECONDS} s")
    finally:
        probe.close()
    journey.screenshot("damaged-file-opened.png")
    if app.find(None, CANNOT_OPEN) is not None:
        app.click(app.wait_for("push button", "OK"))
    app.click(app.wait_for("check box", "Home", timeout=ANSWER_SECONDS))
    steps.wait_for_home_screen(app)
