"""A user opens a photo and a drawing that share a name, "Plan.jpg" and
"Plan.png": each becomes a new document in a tab of its own, and the two tabs
are told apart by the names of the files they came from."""

from PIL import Image

from journeys import accessible, steps
from journeys.wait import JourneyFailure


def picture(path, colour):
    Image.new("RGB", (400, 300), colour).save(path)
    return path


def run(journey):
    jpeg = picture(journey.file("Plan.jpg"), (200, 40, 40))
    png = picture(journey.file("Plan.png"), (40, 40, 200))
    app = journey.start_app(jpeg, png)
    steps.continue_without_an_account(app)

    def tabs():
        return [node for node in app.find_all("page tab") if node.name.startswith("Plan")]

    def titles():
        return sorted(node.name for node in tabs())

    # Both made into documents: each tab picked shows its page drawn.
    app.wait_until(lambda: len(tabs()) == 2, "a tab for each picture")
    steps.wait_for_drawn_page(app, 1)
    for index in range(2):
        app.click(tabs()[index])
        app.wait_until(lambda: accessible.is_selected(tabs()[index]), "the tab chosen")
        steps.wait_for_drawn_page(app, 1)
    if titles() != ["Plan.jpg", "Plan.png"]:
        raise JourneyFailure(f"the tabs read {titles()}, not the names of the files they came from")
