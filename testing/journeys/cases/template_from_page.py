"""Ada, signed in, has a recipe card open. From the document's More options
she saves it as a template: the dialog names it after the document and
shows page 1; she creates it and finishes. From the home screen's New menu
she makes a document from a template, picks her new one among her own, and
the new document's page carries the recipe card's content."""

import re

from journeys import accessible, steps

TITLE = "Recipe card"
TEMPLATE = "Recipe-template"
NEW_TAB = re.compile(r"^New Document")
LINES = ["Recipe card", "Flour, water, salt", "Knead and rest", "Bake at two hundred"]


def templates_named(cloud, name):
    state = cloud.state()
    return [t for t in state.get("templates", []) if t.get("name") == name or t.get("title") == name]


def run(journey):
    cloud = journey.cloud()
    cloud.add_user("ada@example.test", "engines-one", "Ada", "Byron")
    recipe = journey.pdf("Recipe.pdf", [LINES])

    app = journey.start_app()
    steps.sign_in_at_the_welcome(app, cloud, "ada@example.test", "engines-one")
    journey.wait_for_exit(journey.launch(recipe), "a start that hands the file on")
    steps.wait_for_drawn_page(app, 1)

    app.click(app.wait_for_control("More options"))
    app.click(app.wait_for_control("Save as template"))
    app.wait_for("text", "Template name")
    app.click(app.wait_for_control("Create template"))
    app.wait_until(lambda: templates_named(cloud, TEMPLATE), "the service to keep the new template")
    app.click(app.wait_for_control("Finish"))
    app.wait_for_gone("push button", "Finish")

    app.click(app.wait_for("check box", "Home"))
    steps.wait_for_home_screen(app)
    app.click(app.wait_for("push button", "New"))
    app.click(app.wait_for("list item", "From a template"))
    app.click(app.wait_for("page tab", "Custom templates"))
    app.click(app.wait_for("list item", TEMPLATE))
    app.click(app.wait_for_control("Create"))
    app.wait_until(lambda: any(accessible.is_selected(tab) for tab in app.find_all("page tab", NEW_TAB)),
                   "the new document's tab, the one shown")
    # The recipe's lines drawn on the new document's page: a blank page has none.
    steps.wait_for_drawn_page(app, 1)
    journey.screenshot("template-from-page.png")
