"""A user with four documents on the home screen types "report" in its
search box: only the two reports stay. They then sort the list by name, and
again the other way: the two reports are still the only rows, in name order
and then reversed."""

from journeys import accessible, steps

REPORTS = ["Report autumn.pdf", "Report spring.pdf"]
OTHERS = ["Minutes.pdf", "Budget.pdf"]
NAMES = REPORTS + OTHERS


def row_names(app):
    found = [node for node in app.find_all("list item") if accessible.name(node) in NAMES]
    return [accessible.name(node) for node in sorted(found, key=lambda node: accessible.extents(node).y)]


def run(journey):
    files = [journey.pdf(name, [[name[:-4], "A document for the list"]]) for name in NAMES]
    app = journey.start_app(files[0])
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)
    for count, path in enumerate(files[1:], start=2):
        journey.wait_for_exit(journey.launch(path), "a start that hands the file on")
        app.wait_until(lambda: len(app.find_all("page tab")) == count, f"{count} documents open")
    app.place_window(0, 0, 1280, 900)

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("radio button", "List"))
    app.wait_until(lambda: sorted(row_names(app)) == sorted(NAMES), "the four documents as rows of the list")

    search = app.wait_for("text", "Search documents")
    app.click(search)
    app.type("report")
    app.wait_until(lambda: sorted(row_names(app)) == sorted(REPORTS), "only the two reports left by the search")

    app.click(app.wait_for("push button", "Sort by Name"))
    app.wait_until(lambda: row_names(app) == sorted(REPORTS), "the two reports alone, in name order")
    app.click(app.wait_for("push button", "Sort by Name"))
    app.wait_until(lambda: row_names(app) == sorted(REPORTS, reverse=True), "the two reports alone, reversed")
    journey.screenshot("sorted-search.png")
