"""What a screen reader is told is what a person sees and can do. The
welcome page's start-up tips, faded out, are not in the tree as showing.
In the document window Undo, with nothing to undo, and Previous page, on
the first page, say they are disabled, as Next page does on the last page;
the toolbar's scroll chevrons, with every tool in view, are no buttons.
With a dialog open (the print form, the settings screen, a message, the
shortcut sheet) nothing of the window behind it is in the tree as showing,
only the dialog and the window's own frame buttons; titles are headings."""

import re

from journeys import accessible, steps
from journeys.wait import JourneyFailure

# The window's own frame, a dialog open or not.
FRAME = ("Minimise", "Maximise", "Restore", "Close")
TIP = re.compile(r"^Tip \d+$")


def showing(app):
    """Every node of the window the tree reports as showing, by role, name and place."""
    return {accessible.describe(node): node for node in accessible.walk(app.window())}


def nothing_behind(app, journey, behind, what, opened_by, shown):
    """Opens the dialog and checks that of the window behind it only the frame's buttons show."""
    opened_by()
    app.wait_for(*shown)
    journey.screenshot(f"tree-{what.replace(' ', '-')}.png")

    def still_there():
        now = showing(app)
        return [text for text, node in now.items()
                if text in behind and accessible.role(node) not in ("frame", "filler", "panel")
                and not (accessible.name(node) in FRAME and accessible.role(node) == "push button")]

    try:
        app.wait_until(lambda: not still_there(), f"the window behind {what} out of the tree", timeout=10)
    except JourneyFailure:
        raise JourneyFailure(f"with {what} open, the tree still shows behind it: " + "; ".join(still_there()[:12])) from None


def disabled(app, name):
    return not accessible.is_enabled(app.wait_for("push button", name))


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "First line"], ["Second page"], ["Third page"]])
    app = journey.start_app(report)
    app.wait_for("push button", "Continue without an account")
    # The tips fade out as the welcome page fades in.
    try:
        app.wait_until(lambda: not app.find_all("label", TIP), "the start-up tips faded out of the tree", timeout=10)
    except JourneyFailure:
        tip = app.find("label", TIP)
        raise JourneyFailure(f"the faded-out start-up tip {accessible.describe(tip)} is in the tree as showing") from None
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # Disabled controls say so.
    app.wait_until(lambda: disabled(app, "Undo"), "Undo, with nothing to undo, disabled in the tree")
    app.wait_until(lambda: disabled(app, "Previous page"), "Previous page, on the first page, disabled in the tree")
    if disabled(app, "Next page"):
        raise JourneyFailure("Next page is disabled in the tree on the first of three pages")
    for _ in range(2):
        app.click(app.wait_for("push button", "Next page"))
    app.wait_until(lambda: disabled(app, "Next page"), "Next page, on the last page, disabled in the tree")
    app.wait_until(lambda: not disabled(app, "Previous page"), "Previous page enabled on the last page")
    journey.screenshot("tree-last-page.png")

    # Every tool in view: the chevrons scroll nothing and are no buttons.
    for name in ("Scroll the tools up", "Scroll the tools down"):
        if app.find("push button", name) is not None:
            raise JourneyFailure(f"'{name}' is in the tree as a button, with every tool in view")

    behind = showing(app)
    nothing_behind(app, journey, behind, "the print form", lambda: app.key("ctrl+p"),
                   ("check box", "Only pages with annotations"))
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("check box", "Only pages with annotations")

    nothing_behind(app, journey, behind, "the settings screen", lambda: app.key("ctrl+k"),
                   ("page tab", "View & Layout"))
    app.click(app.wait_for("page tab", "View & Layout"))
    app.wait_for("heading", "Layout")
    app.wait_for("heading", "Appearance")
    app.key("Escape")
    app.wait_for_gone("page tab", "View & Layout")

    nothing_behind(app, journey, behind, "a message", lambda: app.key("F1"), ("heading", "Not set up in this copy"))
    app.click(app.wait_for("push button", "OK"))
    app.wait_for_gone("heading", "Not set up in this copy")

    nothing_behind(app, journey, behind, "the shortcut sheet", lambda: app.key("shift+question"),
                   ("heading", "Keyboard shortcuts"))
    app.key("Escape")
    app.wait_for_gone("heading", "Keyboard shortcuts")

    # Closed, the window is there again.
    app.wait_for("push button", "Next page")
