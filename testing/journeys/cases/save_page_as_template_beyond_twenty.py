"""Ada, signed in, already keeps twenty page templates of her own. She saves
a page of her open document as a template as well: it is kept as her
twenty-first, with no refusal, and the template picker offers it among her
own templates."""

import re

from journeys import accessible, steps

TEMPLATE = "Week-plan-template"
NEW_TAB = re.compile(r"^New Document")


def templates_of(cloud, user_id):
    return [t for t in cloud.state().get("templates", []) if t.get("userId", user_id) == user_id]


def run(journey):
    cloud = journey.cloud()
    ada = cloud.add_user("ada@example.test", "engines-one", "Ada", "Byron")
    kept = journey.pdf("Kept.pdf", [["A template kept earlier"]])
    for number in range(1, 21):
        cloud.add_template(ada, f"Kept {number:02d}", kept)
    plan = journey.pdf("Week-plan.pdf", [["Week plan", "Monday", "Tuesday"]])

    app = journey.start_app()
    steps.sign_in_at_the_welcome(app, cloud, "ada@example.test", "engines-one")
    journey.wait_for_exit(journey.launch(plan), "a start that hands the file on")
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for_control("Save as template"))
    app.wait_for("text", "Template name")
    app.click(app.wait_for_control("Create template"))
    app.wait_until(lambda: any(t.get("name") == TEMPLATE or t.get("title") == TEMPLATE
                               for t in templates_of(cloud, ada)),
                   "the service to keep the twenty-first template")
    assert len(templates_of(cloud, ada)) == 21, "twenty kept earlier and the new one"
    assert not app.find("text", re.compile("error saving template", re.IGNORECASE)), "no refusal shown"
    app.click(app.wait_for_control("Finish"))
    app.wait_for_gone("push button", "Finish")

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("push button", "New"))
    app.click(app.wait_for("list item", "From a template"))
    app.click(app.wait_for("page tab", "Custom templates"))
    grid = app.wait_for("list item", "Kept 01").parent
    # Her own templates fill more than the page: she scrolls down to the last.
    for _ in range(12):
        if app.find("list item", TEMPLATE, within=grid):
            break
        app.wheel_over(app.find("list item", "Kept 01", within=grid) or grid, 15)
    offered = app.wait_for("list item", TEMPLATE, within=grid)
    app.scroll_into_window(offered)
    journey.screenshot("template-beyond-twenty.png")
    app.click(offered)
    app.click(app.wait_for_control("Create"))
    app.wait_until(lambda: any(accessible.is_selected(tab) for tab in app.find_all("page tab", NEW_TAB)),
                   "the new document's tab, the one shown")
    steps.wait_for_drawn_page(app, 1)
