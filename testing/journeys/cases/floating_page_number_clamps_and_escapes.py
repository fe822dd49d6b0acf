"""A user floats the utility bar's controls over the page and, in a
document of three pages, presses the page number at the top right, which a
screen reader reads out as the page number box. Typing 9 and pressing Enter
shows the last page, the box lets go of the keyboard and reads 3; typing
another number and pressing Esc instead applies nothing: the last page stays
and the box still reads 3."""

import pyatspi

from journeys import accessible, steps
from journeys.wait import JourneyFailure

from cases.link_follows import shown_page
from cases.settings_act import float_the_utilities

PAGES = 3
PAGE_BOX = ("spin button", "Page number")


def page_shown(app, number):
    """Most of the page shows in the window."""
    node = app.find("image", f"Page {number}")
    if node is None:
        return False
    whole = accessible.extents(node)
    return whole.height > 0 and app.visible_part(whole).height >= whole.height / 2


def start_typing(app):
    boxes = app.find_all(*PAGE_BOX)
    if len(boxes) != 1:
        raise JourneyFailure(f"{len(boxes)} page number boxes show with the controls floating, not one")
    box = app.wait_for(*PAGE_BOX)
    app.click(box)
    app.wait_until(lambda: accessible.has_state(app.wait_for(*PAGE_BOX), pyatspi.STATE_FOCUSED),
                   "the floating page number box to take the keyboard after a press")
    return box


def typing_ended(app, what):
    app.wait_until(lambda: not accessible.has_state(app.wait_for(*PAGE_BOX), pyatspi.STATE_FOCUSED),
                   f"the floating page number box to let go of the keyboard after {what}")


def run(journey):
    path = journey.pdf("Three.pdf", [[f"Page {n}", f"The text of page {n}."] for n in range(1, PAGES + 1)])
    app = journey.start_app(path)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    float_the_utilities(app)
    app.wait_until(lambda: shown_page(app) == 1, "the floating page number box to read 1")

    # A page past the last: the last one.
    start_typing(app)
    app.key("ctrl+a")
    app.type("9")
    app.key("Return")
    app.wait_until(lambda: page_shown(app, PAGES), f"page {PAGES} shown after 9 typed into the floating page box")
    typing_ended(app, "Enter")
    if shown_page(app) != PAGES:
        raise JourneyFailure(f"the floating page box reads {shown_page(app)} after 9 in a {PAGES}-page document")
    app.screenshot("floating-page-past-the-last.png")

    # Esc leaves the typed number unapplied.
    start_typing(app)
    app.key("ctrl+a")
    app.type("1")
    app.key("Escape")
    typing_ended(app, "Esc")
    if shown_page(app) != PAGES:
        raise JourneyFailure(f"the floating page box reads {shown_page(app)} after a number typed and Esc")
    if not page_shown(app, PAGES):
        raise JourneyFailure(f"page {PAGES} no longer shows after a number typed and Esc")
    app.screenshot("floating-page-after-escape.png")
