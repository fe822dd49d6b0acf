"""A screen reader user meets a document's window: every button of the
toolbar, the side bars and the title bar says what it does."""

import unicodedata

from journeys import accessible, steps
from journeys.app import PRESSABLE_ROLES
from journeys.wait import JourneyFailure


def says_something(name):
    """A name a person can act on: it has a word in it, not only a symbol or a number."""
    return any(unicodedata.category(character).startswith("L") for character in name)


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "A page to look at."], ["Second page"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    strip = steps.toolbar(app)
    tools = [node for node in accessible.walk(strip) if accessible.role(node) in PRESSABLE_ROLES]
    if not tools:
        raise JourneyFailure("the toolbar shows a screen reader no buttons")

    controls = [node for node in accessible.walk(app.window()) if accessible.role(node) in PRESSABLE_ROLES]
    unnamed = [accessible.describe(node) for node in controls if not says_something(accessible.name(node))]
    if unnamed:
        raise JourneyFailure(f"{len(unnamed)} of {len(controls)} controls have no name that says what they do:\n  "
                             + "\n  ".join(unnamed))
