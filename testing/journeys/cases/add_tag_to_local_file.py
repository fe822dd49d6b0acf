"""A user without a cloud account asks to tag a file on the device: the
home screen's Tags for the file shows the form that says tags live in the
cloud and offers to sign in or to make an account (a file on the device has
no tags of its own; it takes them once uploaded). Closing the form leaves
the file listed as it was, also after a restart."""

from journeys import steps

TAGS_LIVE_IN_THE_CLOUD = "Tags live in the cloud"
SIGN_IN_TO_TAG = "Sign in to keep your files in the cloud and tag them."


def open_the_tag_form(app):
    """Tags of the selected file: the form, with what it says and offers."""
    app.click(app.wait_for("list item", "Report.pdf"))
    app.click(app.wait_for("push button", "Tags"))
    form = app.wait_for("dialog", TAGS_LIVE_IN_THE_CLOUD)
    app.wait_for("label", TAGS_LIVE_IN_THE_CLOUD, within=form)
    app.wait_for("label", SIGN_IN_TO_TAG, within=form)
    app.wait_for("push button", "Sign in", within=form)
    app.wait_for("push button", "Create account", within=form)
    return form


def run(journey):
    report = journey.pdf("Report.pdf", [["Report", "To be tagged"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.key("ctrl+w")
    steps.wait_for_home_screen(app)

    open_the_tag_form(app)
    app.key("Escape")
    app.wait_for_gone("dialog", TAGS_LIVE_IN_THE_CLOUD)

    steps.close_window(app)
    app = journey.start_app()
    steps.wait_for_home_screen(app)
    app.wait_until(lambda: len(app.find_all("list item", "Report.pdf")) == 1,
                   "Report.pdf listed once after the restart")
    open_the_tag_form(app)
