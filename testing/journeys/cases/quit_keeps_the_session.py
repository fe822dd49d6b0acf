"""A user with three documents open closes the window with its Close button
and answers "Keep documents open". The app ends cleanly: its log has no
Critical line and it noted a clean shut-down. The next start brings the
three tabs back, each with its first page drawn. The same again when the
desktop session ends the app (SIGTERM) instead: no question, the same
clean end, the same three tabs at the next start."""

import glob
import os
import re
import signal

from journeys import steps
from journeys.wait import JourneyFailure

NAMES = ["North.pdf", "South.pdf", "West.pdf"]
# A Critical line's level as the app writes it: on its output "... [pid]
# Critical - file - ...", in its daily log file "... [FTL] (thread) ...".
CRITICAL = re.compile(r"\] Critical - |\[FTL\]")


def tab_names(app):
    return sorted(node.name for node in app.find_all("page tab") if node.name in NAMES)


def every_tab_drawn(app):
    for name in NAMES:
        app.click(app.wait_for("page tab", name))
        steps.wait_for_drawn_page(app, 1)


def critical_lines(journey):
    """The Critical lines the app wrote: to its output and to its own log files."""
    outputs = [path for path in journey.session.log_files() if os.path.basename(path).startswith("app-")]
    logs = glob.glob(os.path.join(journey.profile.log_folder, "Log*.dat"))
    lines = []
    for path in outputs + logs:
        with open(path, encoding="utf-8", errors="replace") as file:
            lines += [line.strip() for line in file if CRITICAL.search(line)]
    return lines


def check_clean_end(journey, app, road):
    code = journey.wait_for_exit(app.process, f"the app after {road}")
    if code != 0:
        raise JourneyFailure(f"the app ended with {code} after {road}")
    found = critical_lines(journey)
    if found:
        raise JourneyFailure(f"the log has Critical lines after {road}: {found[:3]}")
    if journey.profile.read_setting("AppShutdownSuccess", "local") is not True:
        raise JourneyFailure(f"no clean shut-down noted after {road}")


def run(journey):
    files = [journey.pdf(name, [[name[:-4] + " survey", "The quick brown fox jumps over the lazy dog."],
                                ["Second page", "More text."]])
             for name in NAMES]
    app = journey.start_app(*files)
    steps.continue_without_an_account(app)
    app.wait_until(lambda: tab_names(app) == NAMES, "three tabs")
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for("push button", "Close", within=app.window()))
    app.click(app.wait_for("push button", "Keep documents open"))
    check_clean_end(journey, app, "its window closed, keeping the documents")

    app = journey.start_app()
    app.wait_until(lambda: tab_names(app) == NAMES, "the three tabs back at the next start")
    every_tab_drawn(app)
    app.screenshot("tabs-back-after-close.png")

    app.process.send_signal(signal.SIGTERM)
    check_clean_end(journey, app, "the session ended it (SIGTERM)")

    app = journey.start_app()
    app.wait_until(lambda: tab_names(app) == NAMES, "the three tabs back after the session ended the app")
    every_tab_drawn(app)
    app.screenshot("tabs-back-after-sigterm.png")
