"""A new user starts the app with no file: past the welcome without an
account, the home screen shows; the next start goes straight to it."""

from journeys import steps
from journeys.wait import JourneyFailure


def run(journey):
    app = journey.start_app()
    steps.continue_without_an_account(app)
    steps.wait_for_home_screen(app)
    app.screenshot("first-start-home.png")
    steps.close_window(app)

    again = journey.start_app()
    steps.wait_for_home_screen(again)
    if again.find("push button", "Continue without an account") is not None:
        raise JourneyFailure("the welcome came back at the second start")
