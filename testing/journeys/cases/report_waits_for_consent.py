"""A user reports an issue from the side bar's Help and, asked what to send
("Logs and document", "Logs only" or "Nothing"), chooses "Logs only". The
log is listed in the report at once, but nothing reaches the help desk (the
project's reference service here) until she ticks the box that agrees to
send it; then the log goes. A second report, with "Logs only" again, closed
without ticking the box, sends nothing at all."""

from journeys import steps
from journeys.wait import JourneyFailure

CONSENT = "I agree that the details above, and any files I attach, are sent to the support team to look into this report."
UPLOADS = "/api/v2/uploads.json"


def uploads(cloud):
    return [entry for entry in cloud.requests() if entry.get("path") == UPLOADS]


def open_report(app):
    app.click(app.wait_for_control("Help"))
    app.click(app.wait_for("push button", "Report an issue"))
    # What to send: each of the three answers is in the tree by its name.
    for answer in ("Logs and document", "Nothing"):
        app.wait_for("push button", answer)
    app.click(app.wait_for("push button", "Logs only"))
    # The log copy, listed in the form.
    app.wait_for("label", "Sent once you agree below")


def run(journey):
    cloud = journey.cloud(deploy=False)
    journey.profile.write_setting("TicketHelpDeskAddress", cloud.url, "local")
    report = journey.pdf("Report.pdf", [["Report", "First line"]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    open_report(app)
    journey.screenshot("report-before-consent.png")
    if uploads(cloud):
        raise JourneyFailure(f"the log was uploaded before the consent box was ticked: {uploads(cloud)}")
    app.click(app.wait_for("check box", CONSENT))
    app.wait_until(lambda: len(uploads(cloud)) == 1, "the log's upload once the box is ticked")
    journey.screenshot("report-after-consent.png")
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("check box", CONSENT)

    before = len(cloud.requests())
    open_report(app)
    app.click(app.wait_for("push button", "Cancel"))
    app.wait_for_gone("check box", CONSENT)
    # Whatever the app does next, after the report is gone: none of it an upload.
    steps.wait_for_drawn_page(app, 1)
    later = cloud.requests()[before:]
    if any(entry.get("path") == UPLOADS for entry in later):
        raise JourneyFailure(f"a report closed without consent uploaded: {later}")
