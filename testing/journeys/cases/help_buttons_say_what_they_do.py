"""A user of a copy of Kestrova set up with no help, support or product
addresses, and no network service, presses each button that would open a
page: F1, the main menu's Help centre, the side bar Help's Support centre,
Settings' Contact support and the product page's Begin for free, the home
screen's Learn more and the title bar's Create account. Each one says what
it does: a message that the page is not set up here, or, where the control
cannot work now, it is disabled and its tool tip says why. Online, Create
account starts the sign-in with account creation; the account service does
not answer, so it says it could not create her account, and its Get help opens the
sign-in help page in her browser. None does nothing."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure

NOTICE = "Not set up in this copy"
FAILED_SIGN_UP = "We couldn't create your account"
# The account service's address answers nothing: the browser's sign-in gives up.
SIGN_IN_SECONDS = 60


def says_not_set_up(app, journey, what):
    """The message a person reads, then OK."""
    app.wait_for("heading", NOTICE)
    journey.screenshot(f"notice-{what}.png")
    app.click(app.wait_for("push button", "OK"))
    app.wait_for_gone("heading", NOTICE)


def run(journey):
    opened = journey.browser()
    report = journey.pdf("Report.pdf", [["Report", "First line"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    app.key("F1")
    says_not_set_up(app, journey, "f1")

    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for("push button", "Help centre"))
    says_not_set_up(app, journey, "help-centre")

    app.click(app.wait_for_control("Help"))
    app.click(app.wait_for("push button", "Support centre"))
    says_not_set_up(app, journey, "support-centre")

    app.click(app.wait_for_control("Settings"))
    app.click(app.wait_for("page tab", "Help"))
    app.click(app.wait_for_control("Contact support"))
    says_not_set_up(app, journey, "contact-support")
    app.click(app.wait_for("page tab", "About Halvenor"))
    app.click(app.wait_for_control("Begin for free"))
    says_not_set_up(app, journey, "begin-for-free")
    app.key("Escape")
    app.wait_for_gone("page tab", "About Halvenor")

    create = app.wait_for_control("Create account")
    if not accessible.is_enabled(create):
        why = accessible.description(create)
        if not why:
            raise JourneyFailure("Create account is disabled and says nothing of why")
    else:
        # Online: the press starts the sign-in with account creation, which
        # the account service this copy names does not answer. It says it
        # could not create the account, and its Get help opens the sign-in help page in the
        # browser. Then the title bar offers Sign in and Create account again.
        app.click(create)
        app.wait_for("heading", FAILED_SIGN_UP, timeout=SIGN_IN_SECONDS)
        journey.screenshot("notice-create-account.png")
        app.wait_for("push button", "Close")
        before = len(opened())
        app.click(app.wait_for("push button", "Get help"))
        app.wait_until(lambda: any(address.startswith(("https://", "http://")) for address in opened()[before:]),
                       "the sign-in help page handed to the desktop's browser")
        app.wait_for_gone("heading", FAILED_SIGN_UP)
        app.wait_for_control("Sign in", within=app.window())
        app.wait_for_control("Create account", enabled=True)

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    app.click(app.wait_for_control("Learn more"))
    says_not_set_up(app, journey, "learn-more")
