"""A user opens three files at once from the command line, then looks at the
home screen: each of the three is listed as opened just now, not as never
opened, in the grid and in the list, and the list's Location column names
the folder each file is in."""

import os

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NAMES = ["Red.pdf", "Green.pdf", "Blue.pdf"]
JUST_NOW = "Opened just now"


def row(app, name):
    return app.find("list item", name)


def opened(app, name):
    """When the file was last opened, as a screen reader reads it after its name."""
    node = row(app, name)
    return accessible.description(node) if node is not None else None


def location(app, name):
    """The list row's Location column, as a screen reader reads it."""
    node = row(app, name)
    return [accessible.name(child) for child in app.find_all("label", within=node)] if node is not None else None


def run(journey):
    files = [journey.pdf(name, [[name[:-4], "Opened with the others."]]) for name in NAMES]
    app = journey.start_app(*files)
    steps.continue_without_an_account(app)
    app.wait_until(lambda: len([n for n in app.find_all("page tab") if n.name in NAMES]) == 3, "three tabs")
    steps.wait_for_drawn_page(app, 1)
    app.place_window(0, 0, 1280, 900)

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    for name in NAMES:
        app.wait_until(lambda: row(app, name) is not None, f"{name} on the home screen")
    try:
        app.wait_until(lambda: all(opened(app, name) == JUST_NOW for name in NAMES),
                       "each file listed as opened just now")
    except JourneyFailure:
        said = {name: opened(app, name) for name in NAMES}
        raise JourneyFailure(f"the grid says {said}") from None

    app.click(app.wait_for("radio button", "List"))
    folder = os.path.basename(os.path.dirname(files[0]))
    try:
        app.wait_until(lambda: all(opened(app, name) == JUST_NOW
                                   and any(folder in text for text in location(app, name) or [])
                                   for name in NAMES),
                       "each row opened just now, with its folder in the Location column")
    except JourneyFailure:
        said = {name: (opened(app, name), location(app, name)) for name in NAMES}
        raise JourneyFailure(f"the list says {said} (the folder is {folder})") from None
