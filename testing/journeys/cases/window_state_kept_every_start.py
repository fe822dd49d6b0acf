"""A user with two files open tears one tab off into a window of its own,
closes the first window, maximises the second and closes it, keeping the
documents open: the next start comes back maximised, the window closed
last being the one kept. Closed maximised again, keeping the documents, the
start after that comes back maximised as well, and so does the next."""

from journeys import steps

from cases.tab_tear_off_opens_a_window import drag_tab_down, frames

NAME = "Ledger.pdf"
OTHER = "Journal.pdf"


def close_keeping(app):
    app.click(app.wait_for("push button", "Close", within=app.window()))
    app.click(app.wait_for_control("Keep documents open"))
    app.journey.wait_for_exit(app.process, "the app after keeping its documents")


def comes_back_maximised(journey, what):
    app = journey.start_app()
    app.wait_for("page tab", NAME)
    app.wait_for("push button", "Restore", within=app.window())
    steps.wait_for_drawn_page(app, 1)
    journey.screenshot(f"maximised-{what}.png")
    return app


def run(journey):
    ledger = journey.pdf(NAME, [["Ledger", "Kept from start to start."]])
    journal = journey.pdf(OTHER, [["Journal", "Torn off into a window of its own."]])
    app = journey.start_app(journal, ledger)
    steps.continue_without_an_account(app)
    app.place_window(0, 0, 1000, 700)
    first = app.window()
    app.wait_for("page tab", NAME, within=first)
    steps.wait_for_drawn_page(app, 1)

    drag_tab_down(app, NAME, 300)
    app.wait_until(lambda: len(frames(app)) == 2, "a second window after the tab was dragged off the strip")
    second = app.wait_until(lambda: next((frame for frame in frames(app)
                                          if app.find("page tab", NAME, within=frame)), None),
                            f"{NAME} in a window of its own")
    app.wait_for_gone("page tab", NAME, within=first)
    app.click(app.wait_for("push button", "Close", within=first))
    app.wait_until(lambda: len(frames(app)) == 1, "the first window closed")
    app.click(app.wait_for("push button", "Maximise", within=second))
    app.wait_for("push button", "Restore", within=second)
    close_keeping(app)

    app = comes_back_maximised(journey, "after-two-windows")
    close_keeping(app)
    app = comes_back_maximised(journey, "next-start")
    close_keeping(app)
    comes_back_maximised(journey, "start-after")
