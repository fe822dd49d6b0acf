"""A user opens "My Folders" from the home screen's New menu (Pinned
folders) and closes it with its Close button, three times. Each time the
home screen comes back, and the app goes on."""

from journeys import steps
from journeys.wait import JourneyFailure

SCREEN = "My Folders"
ROUNDS = 3


def run(journey):
    app = journey.start_app()
    steps.continue_without_an_account(app)
    steps.wait_for_home_screen(app)
    for round_number in range(1, ROUNDS + 1):
        app.click(app.wait_for("push button", "New"))
        app.click(app.wait_for("list item", "Pinned folders"))
        screen = app.wait_for(None, SCREEN)
        close = app.wait_for("push button", "Close", within=screen)
        if round_number == 1:
            journey.screenshot("my-folders-shown.png")
        app.click(close)
        app.wait_for_gone(None, SCREEN)
        steps.wait_for_home_screen(app)
        if app.process.poll() is not None:
            raise JourneyFailure(f"the app ended when My Folders closed (round {round_number})")
    journey.screenshot("my-folders-closed.png")
