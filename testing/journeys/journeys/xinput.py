"""Input as the X server gets it from a mouse and a keyboard (XTest, via xdotool)."""


class XInput:
    def __init__(self, session):
        self._session = session

    def _xdotool(self, *commands):
        self._session.run(["xdotool", *map(str, commands)])

    def click(self, point, button=1):
        x, y = point
        self._xdotool("mousemove", "--sync", x, y, "click", button)

    def click_holding(self, point, keys, button=1):
        """A click with keys held ("ctrl"), as a hand holds Ctrl and clicks."""
        x, y = point
        commands = []
        for key in keys:
            commands += ["keydown", key]
        commands += ["mousemove", "--sync", x, y, "click", button]
        for key in reversed(keys):
            commands += ["keyup", key]
        self._xdotool(*commands)

    def hover(self, point):
        """The pointer brought to a point and left there, as a hand hovers.
        Not synced: a synced move to where the pointer already is waits for
        a move that never comes."""
        x, y = point
        self._xdotool("mousemove", x, y)

    def double_click(self, point, button=1):
        x, y = point
        self._xdotool("mousemove", "--sync", x, y, "click", "--repeat", 2, button)

    def wheel(self, point, notches):
        """The mouse wheel turned over a point: notches down (positive) or up."""
        x, y = point
        button = 5 if notches > 0 else 4
        self._xdotool("mousemove", "--sync", x, y, "click", "--repeat", abs(notches), button)

    def place_windows(self, pid, x, y, width, height):
        """Every window of a process moved and sized, as a person arranges them."""
        self._xdotool("search", "--sync", "--all", "--onlyvisible", "--pid", pid, "--class", ".", "windowsize", "--sync", "%@", width, height,
                      "windowmove", "--sync", "%@", x, y)

    def key(self, *keys):
        """Key chords in xdotool's names: "ctrl+s", "Escape", "Tab", "Return"."""
        self._xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self._xdotool("type", "--clearmodifiers", "--", text)

    def press(self, point, button=1):
        """The button pressed at a point and held. The move is not synced: a
        synced move to where the pointer already is waits for a move that
        never comes; the server takes the two in order all the same."""
        x, y = point
        self._xdotool("mousemove", x, y, "mousedown", button)

    def move(self, points, seconds=None):
        """The pointer moved through every point, a button held or not; with
        seconds, at a hand's pace: the moves spread over that time."""
        commands = []
        pause = seconds / max(len(points) - 1, 1) if seconds else 0
        for index, (x, y) in enumerate(points):
            if pause and index:
                commands += ["sleep", f"{pause:.3f}"]
            commands += ["mousemove", "--sync", x, y]
        self._xdotool(*commands)

    def release(self, button=1):
        self._xdotool("mouseup", button)

    def drag(self, points, button=1):
        """Button down at the first point, through every point, up at the last:
        a pen stroke as the pointer draws it."""
        first, *rest = points
        commands = ["mousemove", "--sync", *first, "mousedown", button]
        for x, y in rest:
            commands += ["mousemove", "--sync", x, y]
        commands += ["mouseup", button]
        self._xdotool(*commands)
