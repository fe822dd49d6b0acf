"""A user with three documents open closes the window and meets its three
choices. "Cancel" keeps the window and its tabs. "Close all documents" ends
the app, and the next start shows the home screen with no tab. Opened again
and the window maximised, "Keep documents open" ends the app, and the next
start, given one of the three files on its command line, comes back
maximised with the three tabs, that file's tab once and shown."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NAMES = ["Ash.pdf", "Birch.pdf", "Cedar.pdf"]


def tab_names(app):
    return sorted(node.name for node in app.find_all("page tab") if node.name in NAMES)


def close_and_choose(app, choice):
    app.click(app.wait_for("push button", "Close", within=app.window()))
    app.click(app.wait_for("push button", choice))


def run(journey):
    files = [journey.pdf(name, [[name[:-4] + " notes", "The quick brown fox jumps over the lazy dog."]])
             for name in NAMES]
    app = journey.start_app(*files)
    steps.continue_without_an_account(app)
    app.wait_until(lambda: tab_names(app) == NAMES, "three tabs")
    steps.wait_for_drawn_page(app, 1)

    close_and_choose(app, "Cancel")
    app.wait_for_gone("push button", "Keep documents open")
    if tab_names(app) != NAMES:
        raise JourneyFailure(f"Cancel changed the tabs: {tab_names(app)}")
    steps.wait_for_drawn_page(app, 1)

    close_and_choose(app, "Close all documents")
    journey.wait_for_exit(app.process, "the app after closing all its documents")

    app = journey.start_app()
    steps.wait_for_home_screen(app)
    app.screenshot("no-tabs-after-close-all.png")
    if tab_names(app):
        raise JourneyFailure(f"closed documents came back: {tab_names(app)}")
    app.click(app.wait_for("push button", "Close", within=app.window()))
    journey.wait_for_exit(app.process, "the app closed with no document open")

    app = journey.start_app(*files)
    app.wait_until(lambda: tab_names(app) == NAMES, "the three tabs opened again")
    app.click(app.wait_for("push button", "Maximise", within=app.window()))
    app.wait_for("push button", "Restore", within=app.window())
    steps.wait_for_drawn_page(app, 1)
    close_and_choose(app, "Keep documents open")
    journey.wait_for_exit(app.process, "the app after keeping its documents")

    app = journey.start_app(files[1])
    app.wait_until(lambda: tab_names(app) == NAMES, "the three tabs kept, with no second Birch.pdf")
    app.wait_for("push button", "Restore", within=app.window())
    # The file given again is shown, in its one tab.
    app.wait_until(lambda: app.find("page tab", "Birch.pdf") is not None
                   and len(app.find_all("page tab", "Birch.pdf")) == 1
                   and accessible.is_selected(app.find("page tab", "Birch.pdf")), "Birch.pdf's tab shown")
    steps.wait_for_drawn_page(app, 1)
    app.screenshot("kept-tabs-maximised.png")
    if tab_names(app) != NAMES:
        raise JourneyFailure(f"the tabs after the start with Birch.pdf: {tab_names(app)}")
