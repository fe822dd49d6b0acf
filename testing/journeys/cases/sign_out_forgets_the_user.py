"""Ada signs in, finds her own template in the new document's template
picker, opens her cloud document and draws on it, then signs out from her
account pane: her document's tab closes. Bob signs in on the same app. He
sees his own document and his own template and nothing of Ada's: her
document is neither listed nor open in a tab, and no name of hers, of her
document or of her template shows anywhere in the window or in the
template picker."""

import re

import pyatspi

from journeys import accessible, steps

ADAS_TITLE = "Difference engine notes"
ADAS_TEMPLATE = "Mill squared paper"
BOBS_TITLE = "Analytical engine plans"
BOBS_TEMPLATE = "Punched card"
STEPS = 30
STROKE = [(0.3 + 0.4 * i / STEPS, 0.5) for i in range(STEPS + 1)]
# What of Ada may show for her and must not for Bob.
ADAS_TRACES = re.compile(r"Difference engine|Mill squared|Ada|Byron|ada@example", re.IGNORECASE)


def traces_of_ada(app):
    return [accessible.describe(node) for node in app.find_all(name=ADAS_TRACES)]


def look_at_the_templates(app, template):
    """Opens the new blank document's template picker from the home screen,
    waits for the user's own template there and closes both again."""
    app.click(app.wait_for("push button", "Blank document"))
    app.click(app.wait_for("push button", re.compile(r"^Page template: ")))
    app.wait_for("list item", template, timeout=steps.WELCOME_SECONDS)
    shown = traces_of_ada(app)
    app.key("Escape")
    app.wait_for_gone("list item", template)
    app.key("Escape")
    app.wait_for_gone("push button", "Create")
    return shown


def run(journey):
    cloud = journey.cloud()
    ada = cloud.add_user("ada@example.test", "engines-one", "Ada", "Byron")
    bob = cloud.add_user("bob@example.test", "engines-two", "Bob", "Babbage")
    adas = journey.pdf("adas.pdf", [[ADAS_TITLE, "The mill and the store."]])
    bobs = journey.pdf("bobs.pdf", [[BOBS_TITLE, "Cards and columns."]])
    document, pages = cloud.add_document(ada, ADAS_TITLE, adas, 1)
    cloud.add_document(bob, BOBS_TITLE, bobs, 1)
    cloud.add_template(ada, ADAS_TEMPLATE, adas)
    cloud.add_template(bob, BOBS_TEMPLATE, bobs)

    app = journey.start_app()
    steps.sign_in_at_the_welcome(app, cloud, "ada@example.test", "engines-one")
    if not any("Mill squared" in trace for trace in look_at_the_templates(app, ADAS_TEMPLATE)):
        raise AssertionError("Ada's template is not among her templates")
    steps.open_listed_document(app, ADAS_TITLE)
    steps.pick_tool(app, "Pen")
    app.drag([app.visible_part(app.page_extents(1)).at(fx, fy) for fx, fy in STROKE])
    app.wait_until(lambda: len(cloud.annotations(document, pages[0])) == 1, "the service to keep Ada's stroke")
    if not traces_of_ada(app):
        raise AssertionError("nothing of Ada shows while she is signed in: the check below would prove nothing")

    app.click(app.wait_for("push button", "Account"))
    app.click(app.wait_for("push button", "Sign out"))
    app.wait_until(lambda: not traces_of_ada(app), "nothing of Ada to show once she signed out")
    cloud.at_the_keyboard("bob@example.test", "engines-two")
    # The account pane's own, the last in the tree: it lies over the window.
    app.wait_for("push button", "Sign in")
    app.click(app.find_all("push button", "Sign in")[-1])
    # The pane, open over the window, offers to sign him out once he is in;
    # the window behind it is out of the tree until it closes.
    sign_out = app.wait_for("push button", "Sign out", timeout=steps.WELCOME_SECONDS)
    # The "Sign in" that had the focus went with the signed-out page: the
    # focus stays in the pane, so the keys still reach it.
    pane = sign_out.parent
    while pane is not None and accessible.role(pane) != "dialog":
        pane = pane.parent
    app.wait_until(lambda: any(accessible.has_state(node, pyatspi.STATE_FOCUSED)
                               for node in accessible.walk(pane) if node is not pane),
                   "the focus on a control of the account pane once he signed in")
    app.key("Escape")
    steps.wait_for_home_screen(app)
    app.wait_for("list item", BOBS_TITLE, timeout=steps.WELCOME_SECONDS)
    left = traces_of_ada(app) + look_at_the_templates(app, BOBS_TEMPLATE)
    if left:
        raise AssertionError("after Bob signed in, Ada's shows: " + "; ".join(left))
    journey.screenshot("sign-out-forgets-the-user.png")
