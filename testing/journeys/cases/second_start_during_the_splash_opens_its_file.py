"""A user starts the app, and while its first window is still being built
opens a file from the file manager: that second start hands the file on to
the first, and once past the welcome the file is open in a tab of its own,
its first page drawn, in the one window."""

import os

from journeys import accessible, steps
from journeys.app import App
from journeys.wait import JourneyFailure, wait_until

# The start until the running app listens for later ones.
LISTENING_SECONDS = 30


def run(journey):
    minutes = journey.pdf("Minutes.pdf", [["Minutes", "Present: everyone."], ["Actions", "None."]])
    # Where a running app listens for later starts: the session's own folder.
    channel = os.path.join(journey.profile.runtime, f"kestrovapdf-{os.getuid()}")

    first = journey.launch()
    wait_until(lambda: os.path.exists(channel) or first.poll() is not None, LISTENING_SECONDS,
               "the first start to listen for later ones")
    if first.poll() is not None:
        raise JourneyFailure(f"the first start ended with {first.returncode} before it listened")
    app = App(journey, first)
    app.own_profile = None
    journey.apps.append(app)
    # The second start comes as soon as the first listens: its window is not built yet.
    second = journey.launch(minutes)
    code = journey.wait_for_exit(second, "the second start")
    if code != 0:
        raise JourneyFailure(f"the second start ended with {code}, not handing its file on")

    app.window()
    steps.continue_without_an_account(app)
    tab = app.wait_for("page tab", "Minutes.pdf")
    app.wait_until(lambda: accessible.is_selected(tab), "the tab of Minutes.pdf to be the one shown")
    steps.wait_for_drawn_page(app, 1)
    app.screenshot("second-start-during-the-splash.png")
    frames = [node for node in accessible.children(app.application()) if accessible.role(node) == "frame"
              and accessible.is_showing(node)]
    if len(frames) != 1:
        raise JourneyFailure(f"{len(frames)} windows show, where the file was to open in the one window")
