"""A user opens three files, closes the middle one with its tab's close
button and closes the window, keeping the documents open. The next start
shows the two tabs left, and the shown document's first page is drawn with
no scroll: its text's dark pixels are on the screen. From the home screen
the user opens the closed file again: its first page is drawn too."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NAMES = ["Alpha.pdf", "Beta.pdf", "Gamma.pdf"]


def tab_names(app):
    return sorted(node.name for node in app.find_all("page tab") if node.name in NAMES)


def run(journey):
    files = [journey.pdf(name, [[name[:-4] + " report", "The quick brown fox jumps over the lazy dog."],
                                ["Second page", "More text."]])
             for name in NAMES]
    app = journey.start_app(*files)
    steps.continue_without_an_account(app)
    app.wait_until(lambda: tab_names(app) == NAMES, "three tabs")
    steps.wait_for_drawn_page(app, 1)

    beta = app.wait_for("page tab", "Beta.pdf")
    app.click(app.wait_for("push button", "Close tab", within=beta))
    app.wait_until(lambda: tab_names(app) == ["Alpha.pdf", "Gamma.pdf"], "Beta.pdf's tab to close")
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for("push button", "Close", within=app.window()))
    app.click(app.wait_for("push button", "Keep documents open"))
    journey.wait_for_exit(app.process, "the app after its window closed")

    app = journey.start_app()
    app.wait_until(lambda: tab_names(app) == ["Alpha.pdf", "Gamma.pdf"], "the two tabs back at the next start")
    steps.wait_for_drawn_page(app, 1)
    app.screenshot("tabs-restored.png")
    if app.find("page tab", "Beta.pdf") is not None:
        raise JourneyFailure("the closed tab came back")

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    home_open = {accessible.extents(node) for node in app.find_all("push button", "Open")}
    app.click(app.wait_for("list item", "Beta.pdf"))

    def details_open():
        return next((node for node in app.find_all("push button", "Open")
                     if accessible.is_showing(node) and accessible.extents(node) not in home_open), None)

    # The file's details, beside the list, open it.
    app.click(app.wait_until(details_open, "Beta.pdf's details with their Open"))
    app.wait_until(lambda: tab_names(app) == NAMES, "Beta.pdf opened from the home screen in a tab")
    app.wait_until(lambda: app.find("check box", "Home") is not None
                   and not accessible.is_checked(app.find("check box", "Home")), "the home screen left")
    steps.wait_for_drawn_page(app, 1)
