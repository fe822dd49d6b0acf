"""A user opens the keyboard shortcuts with the key the Help page names
(Shift+/): every command is listed by what it does, with its keys said to a
screen reader. They give "Show the keyboard shortcuts" new keys in the
editor: the new keys open the list at once, the Help page names them, and
after a restart they still open it."""

import re

from journeys import steps
from journeys.wait import JourneyFailure

COMMAND = "Show the keyboard shortcuts"
OLD_KEYS = "Shift+/"
NEW_KEYS = "ctrl+alt+j"
NEW_KEYS_SAID = "Ctrl+Alt+J"
# An internal command name: words run together ("ToggleFullscreen").
INTERNAL_NAME = re.compile(r"^[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+$")
# The list holds far more commands than this; fewer means it lost rows.
FEWEST_ROWS = 20


def shortcut_rows(app):
    """The list's rows: a command's text with its keys as the description."""
    return [node for node in app.find_all("label") if node.description]


def wait_for_list(app):
    return app.wait_for_control("Edit")


def close_list(app):
    app.key("Escape")
    app.wait_for_gone("push button", "Edit")


def row_keys(app, name):
    for node in app.find_all(None, name):
        if node.description:
            return node.description
    return None


def run(journey):
    notes = journey.pdf("Notes.pdf", [["Notes", "Shortcuts."]])
    app = journey.start_app(notes)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("shift+slash")
    wait_for_list(app)
    rows = shortcut_rows(app)
    if len(rows) < FEWEST_ROWS:
        raise JourneyFailure(f"the shortcut list shows {len(rows)} rows with keys, fewer than {FEWEST_ROWS}")
    internal = [node.name for node in rows if not node.name or INTERNAL_NAME.match(node.name)]
    if internal:
        raise JourneyFailure(f"rows named by internal names: {internal[:10]}")
    if row_keys(app, COMMAND) != OLD_KEYS:
        raise JourneyFailure(f"'{COMMAND}' has the keys {row_keys(app, COMMAND)!r}, not {OLD_KEYS}")
    app.screenshot("shortcut-list.png")

    app.click(app.wait_for_control("Edit"))
    app.click(app.wait_for_control(f"Change the keys of {COMMAND}"))
    update = app.wait_for_control("Update")
    app.key(NEW_KEYS)
    app.wait_until(lambda: app.find("label", NEW_KEYS_SAID) is not None, f"the editor to show {NEW_KEYS_SAID}")
    app.click(update)
    app.wait_for_gone("push button", "Update")
    app.wait_until(lambda: row_keys(app, f"Change the keys of {COMMAND}") == NEW_KEYS_SAID,
                   f"the row of '{COMMAND}' to show {NEW_KEYS_SAID}")
    app.click(app.wait_for_control("Done"))
    close_list(app)

    app.key(NEW_KEYS)
    wait_for_list(app)
    close_list(app)

    # The Help page of the settings.
    app.click(app.wait_for_control("Settings"))
    app.click(app.wait_for("page tab", "Help"))
    app.wait_for_control("Show the keyboard shortcuts")
    app.wait_for("label", NEW_KEYS_SAID)
    app.screenshot("help-page-keys.png")

    app.click(app.wait_for("push button", "Close", within=app.window()))
    app.click(app.wait_for("push button", "Close all documents"))
    journey.wait_for_exit(app.process, "the app after its window closed")

    again = journey.start_app(notes)
    steps.wait_for_drawn_page(again, 1)
    again.key(NEW_KEYS)
    wait_for_list(again)
    if row_keys(again, COMMAND) != NEW_KEYS_SAID:
        raise JourneyFailure(f"after a restart '{COMMAND}' has the keys {row_keys(again, COMMAND)!r}")
