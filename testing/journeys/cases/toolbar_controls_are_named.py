"""A screen reader user meets a document's window: every button of the
toolbar (its catalogue and a tool's options too), the side bars and the
title bar says what it does."""

import re
import unicodedata

from journeys import accessible, steps
from journeys.app import PRESSABLE_ROLES
from journeys.wait import JourneyFailure

# A text's key where the text should be ("CloseTabTooltip").
RESOURCE_KEY = re.compile(r"^[A-Z][a-z]+(?:[A-Z][a-z0-9]*)+$")


def says_something(name):
    """A name a person can act on: it has a word in it, not only a symbol or
    a number, and is a text, not the key it is looked up by."""
    has_word = any(unicodedata.category(character).startswith("L") for character in name)
    return has_word and not RESOURCE_KEY.match(name)


def look(app, seen, unnamed):
    """Every control that shows now: counted, and kept when its name says nothing."""
    for node in accessible.walk(app.window()):
        if accessible.role(node) in PRESSABLE_ROLES:
            described = accessible.describe(node)
            seen.add(described)
            if not says_something(accessible.name(node)):
                unnamed.setdefault(described, None)


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "A page to look at."], ["Second page"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    seen, unnamed = set(), {}
    look(app, seen, unnamed)
    # The toolbar's catalogue, then the options of a tool added from it.
    app.click(app.wait_for_control("Add a tool"))
    app.wait_for_control("Add Pen")
    look(app, seen, unnamed)
    app.click(app.wait_for_control("Add Pen"))
    app.wait_for(*steps.TOOL_OPTIONS)
    look(app, seen, unnamed)

    if unnamed:
        raise JourneyFailure(f"{len(unnamed)} of {len(seen)} controls have no name that says what they do:\n  "
                             + "\n  ".join(unnamed))
