"""A user whose desktop runs at twice the scale starts the app with a file
on a screen of 1280 by 900 pixels: the window opens no larger than the
screen (at 1280 by 800 of its own units it would take 2560 by 1600
pixels, most of it off the screen)."""

from journeys.app import App
from journeys.wait import JourneyFailure

SCREEN = (1280, 900)


def window_geometry(journey, pid):
    """The app's visible top-level windows as the X server places them (x, y, width, height)."""
    out = journey.session.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--class", ".",
                               "getwindowgeometry", "--shell", "%@"])
    windows, current = [], {}
    for line in (out or "").splitlines():
        key, _, value = line.partition("=")
        if key in ("X", "Y", "WIDTH", "HEIGHT"):
            current[key] = int(value)
        if key == "SCREEN" and len(current) == 4:
            windows.append((current["X"], current["Y"], current["WIDTH"], current["HEIGHT"]))
            current = {}
    return windows


def run(journey):
    path = journey.pdf("Report.pdf", [["Report", "A page at twice the scale."]])
    process = journey.session.spawn("app-scaled", [journey.app_path, path], QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="2")
    app = App(journey, process)
    journey.apps.append(app)
    app.window()

    def fitted():
        windows = window_geometry(journey, process.pid)
        return windows if windows and all(w <= SCREEN[0] and h <= SCREEN[1] for _, _, w, h in windows) else None

    try:
        app.wait_until(fitted, "the window no larger than the screen", timeout=10)
    except JourneyFailure as failure:
        raise JourneyFailure(f"{failure}: the X server has it at {window_geometry(journey, process.pid)} "
                             f"on a screen of {SCREEN}") from None
    app.screenshot("window-at-twice-the-scale.png")
