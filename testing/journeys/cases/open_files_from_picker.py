"""A user with a document open presses Ctrl+O, types the path of another
PDF in the open picker and chooses it: the file opens in a tab of its own,
which is the one shown, and the first document's tab stays."""

from journeys import accessible, steps


def run(journey):
    report = journey.pdf("Quarterly report.pdf", [["Quarterly report", "Sales went up in every region."]])
    minutes = journey.pdf("Minutes.pdf", [["Minutes", "Present: everyone."]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("page tab", "Quarterly report.pdf")

    app.key("ctrl+o")
    dialog = app.wait_for("dialog", None)
    name_field = app.wait_for("text", "File name:", within=dialog)
    app.click(name_field)
    app.key("ctrl+a")
    app.type(minutes)
    journey.screenshot("open-picker.png")
    app.key("Return")
    app.wait_until(lambda: app.find("text", "File name:") is None, "the open picker closed")

    tab = app.wait_for("page tab", "Minutes.pdf")
    app.wait_until(lambda: accessible.is_selected(tab), "the tab of Minutes.pdf to be the one shown")
    steps.wait_for_drawn_page(app, 1)
    app.wait_for("page tab", "Quarterly report.pdf")
    journey.screenshot("open-picker-opened.png")
