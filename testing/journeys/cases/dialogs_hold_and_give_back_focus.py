"""A user who works with the keyboard alone meets a dialog. On the welcome
page Tab and Space press "Sign in"; this copy has no account service, so it
says it could not sign her in. That dialog has the focus on one of its
buttons as it opens, Tab and Shift+Tab walk its buttons and never reach the
page behind it (Space there would start a second sign-in), and Esc closes it
and puts the focus back on "Sign in". On the home screen the side bar's
Help menu, opened with Enter, offers the support centre, which this copy
has not set up: its message has the focus on OK, keeps Tab inside and, on
Esc, gives the focus back to the Help button the menu was opened from. The
menu itself, closed with Esc, gives it back too, as does a message opened
with F1 from the home screen's Open button."""

import pyatspi

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NOTICE = "Not set up in this copy"
FAILED_SIGN_IN = "We couldn't sign you in"
# More than every control of the window.
TAB_LIMIT = 120
# Tab steps taken inside an open dialog, forwards with a few back.
TRAP_STEPS = 12


def focused(app):
    """The control with the keyboard focus: of two that say so, the later in the tree."""
    found = None
    for node in accessible.walk(app.application()):
        try:
            if accessible.has_state(node, pyatspi.STATE_FOCUSED) and accessible.role(node) not in ("frame", "application"):
                found = node
        except Exception:  # noqa: BLE001 - gone meanwhile
            continue
    return found


def focus_key(node):
    try:
        return (accessible.role(node), accessible.name(node), node.getIndexInParent())
    except Exception:  # noqa: BLE001 - gone meanwhile
        return None


def moved_from(app, before, timeout=5):
    """Waits, boundedly, for a key to move the focus off the control it was
    on: a second press before the first has landed walks past the control
    looked for. Where the focus stays (the only stop), the next press is tried."""
    try:
        app.wait_until(lambda: (lambda n: n is not None and focus_key(n) != before)(focused(app)),
                       "the focus to move", timeout=timeout)
    except JourneyFailure:
        pass


def describe_focus(app):
    node = focused(app)
    return accessible.describe(node) if node is not None else "nothing"


def wait_focus(app, role, name, what):
    return app.wait_until(lambda: (lambda n: n if n is not None and accessible.matches(n, role, name) else None)(focused(app)),
                          f"{what} (the focus is on {describe_focus(app)})")


def tab_to(app, role, name, key="Tab"):
    for _ in range(TAB_LIMIT):
        node = focused(app)
        if node is not None and accessible.matches(node, role, name):
            return node
        before = focus_key(node) if node is not None else None
        app.key(key)
        moved_from(app, before)
    raise JourneyFailure(f"{key} never reached {role} '{name}'; the focus is on {describe_focus(app)}")


def behind(app):
    """What the window shows before the dialog opens."""
    return {accessible.describe(node) for node in accessible.walk(app.window())}


def holds_the_focus(app, journey, background, buttons, what):
    """Focused on one of its buttons as it opens; Tab and Shift+Tab stay on them."""
    app.wait_until(lambda: focused(app) is not None and accessible.role(focused(app)) == "push button"
                   and accessible.name(focused(app)) in buttons,
                   f"{what} focused on one of {buttons} as it opens (the focus is on {describe_focus(app)})")
    journey.screenshot(f"focus-{what.replace(' ', '-')}.png")
    for step in range(TRAP_STEPS):
        app.key("shift+Tab" if step % 4 == 3 else "Tab")
        node = app.wait_until(lambda: focused(app), f"a focused control in {what}")
        if accessible.describe(node) in background or accessible.name(node) not in buttons:
            raise JourneyFailure(f"Tab left {what} for {accessible.describe(node)}")


def run(journey):
    app = journey.start_app()
    tab_to(app, "push button", "Sign in")
    background = behind(app)
    app.key("space")
    app.wait_for("heading", FAILED_SIGN_IN)
    holds_the_focus(app, journey, background, ("Get help", "Close"), "the sign-in failure")
    if app.find("push button", "Sign in") is not None:
        raise JourneyFailure("the welcome page's Sign in is in the tree as showing behind the open dialog")
    app.key("Escape")
    app.wait_for_gone("heading", FAILED_SIGN_IN)
    wait_focus(app, "push button", "Sign in", "the focus back on Sign in after Esc")

    tab_to(app, "push button", "Continue without an account")
    app.key("Return")
    steps.wait_for_home_screen(app)

    # The side bar's Help menu: Esc gives the focus back to Help.
    tab_to(app, "push button", "Help")
    app.key("Return")
    app.wait_for("push button", "Support centre")
    app.key("Escape")
    app.wait_for_gone("push button", "Support centre")
    wait_focus(app, "push button", "Help", "the focus back on Help after Esc closed its menu")

    # Its Support centre's message, opened from the menu.
    app.key("Return")
    app.wait_for("push button", "Support centre")
    background = behind(app)
    tab_to(app, "push button", "Support centre", key="Down")
    app.key("Return")
    app.wait_for("heading", NOTICE)
    holds_the_focus(app, journey, background, ("OK",), "the support centre's message")
    app.key("Escape")
    app.wait_for_gone("heading", NOTICE)
    wait_focus(app, "push button", "Help", "the focus back on Help after Esc closed the message")

    # F1 from the home screen's Open button.
    tab_to(app, "push button", "Open")
    background = behind(app)
    app.key("F1")
    app.wait_for("heading", NOTICE)
    holds_the_focus(app, journey, background, ("OK",), "the help message")
    app.key("Return")
    app.wait_for_gone("heading", NOTICE)
    wait_focus(app, "push button", "Open", "the focus back on Open after OK")
