"""A new user starts the app with a file: past the welcome without an
account, the file's first page is drawn. A second start with another file
hands it to the running app, which opens it in a tab of its own, with no
welcome."""

from journeys import accessible, steps
from journeys.wait import JourneyFailure


def run(journey):
    report = journey.pdf("Quarterly report.pdf", [["Quarterly report", "Sales went up in every region."],
                                                  ["Appendix", "The figures by month."]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("page tab", "Quarterly report.pdf")
    app.screenshot("first-start.png")

    minutes = journey.pdf("Minutes.pdf", [["Minutes", "Present: everyone."]])
    second = journey.launch(minutes)
    code = journey.wait_for_exit(second, "the second start")
    if code != 0:
        raise JourneyFailure(f"the second start ended with {code}, not handing its file on")
    tab = app.wait_for("page tab", "Minutes.pdf")
    app.wait_until(lambda: accessible.is_selected(tab), "the tab of Minutes.pdf to be the one shown")
    steps.wait_for_drawn_page(app, 1)
    if app.find("push button", "Continue without an account") is not None:
        raise JourneyFailure("the welcome came back for a file handed on by a second start")
    if app.find("page tab", "Quarterly report.pdf") is None:
        raise JourneyFailure("the first file's tab went when the second file opened")
