"""The running program as a person meets it: found by its window, its controls
by role and name in the accessibility tree, driven with pointer and keys."""

import re

import pyatspi

from . import accessible
from .wait import JourneyFailure, wait_until

# The first window of a cold start on a loaded machine.
FIRST_WINDOW_SECONDS = 60
# Anything a person waits for after that.
STATE_SECONDS = 30
# How long a control pressed may take to stand still.
SETTLE_SECONDS = 5
# The tree's labels for a page of the document.
PAGE_NAME = "Page {}"
# The roles of what a person presses, as assistive tools name them.
PRESSABLE_ROLES = ("push button", "toggle button", "check box", "radio button", "page tab", "menu item",
                   "check menu item", "radio menu item", "combo box", "link")


class App:
    def __init__(self, journey, process):
        self.journey = journey
        self.process = process
        self._input = journey.input
        self._application = None

    # Finding

    def application(self):
        """The process's node in the accessibility tree, once it registered."""
        if self._application is None:
            self._application = wait_until(self._find_application, FIRST_WINDOW_SECONDS,
                                           f"the app (pid {self.process.pid}) on the accessibility bus")
        return self._application

    def _find_application(self):
        self._check_running()
        desktop = pyatspi.Registry.getDesktop(0)
        for application in accessible.children(desktop):
            if application.get_process_id() == self.process.pid:
                return application
        return None

    def _check_running(self):
        if self.process.poll() is not None:
            raise JourneyFailure(f"the app exited with {self.process.returncode}")

    def find_all(self, role=None, name=None, within=None):
        """Every showing node with that role and name (a text, or a compiled pattern)."""
        root = within if within is not None else self.application()
        return [node for node in accessible.walk(root) if accessible.matches(node, role, name)]

    def find(self, role=None, name=None, within=None):
        found = self.find_all(role, name, within)
        return found[0] if found else None

    def wait_for(self, role, name, within=None, timeout=STATE_SECONDS):
        """The control, once it shows; a journey failure naming it if it never does."""
        def shown():
            self._check_running()
            node = self.find(role, name, within)
            return node if node is not None and accessible.extents(node).width > 0 else None

        return wait_until(shown, timeout, f"{role} '{_text(name)}'")

    def wait_for_gone(self, role, name, within=None, timeout=STATE_SECONDS):
        wait_until(lambda: self.find(role, name, within) is None, timeout, f"{role} '{_text(name)}' to go")

    def wait_until(self, condition, what, timeout=STATE_SECONDS):
        def checked():
            self._check_running()
            return condition()

        return wait_until(checked, timeout, what)

    def find_control(self, name, within=None):
        """The first showing control a person presses, of any role, with that name."""
        root = within if within is not None else self.application()
        for node in accessible.walk(root):
            if accessible.role(node) in PRESSABLE_ROLES and accessible.matches(node, None, name):
                return node
        return None

    def wait_for_control(self, name, within=None, timeout=STATE_SECONDS, enabled=False):
        """The control once it shows; with enabled, once it also takes a press
        (a press on a control still turned off does nothing)."""
        def shown():
            self._check_running()
            node = self.find_control(name, within)
            if node is None or accessible.extents(node).width <= 0:
                return None
            return node if not enabled or accessible.is_enabled(node) else None

        state = " to take a press" if enabled else ""
        return wait_until(shown, timeout, f"a control named '{_text(name)}'{state}")

    def window(self, timeout=FIRST_WINDOW_SECONDS):
        return self.wait_for("frame", re.compile(r"."), self.application(), timeout)

    def page(self, number, timeout=STATE_SECONDS):
        """A page of the open document, by its label in the tree."""
        return self.wait_for("image", PAGE_NAME.format(number), timeout=timeout)

    def page_extents(self, number, timeout=STATE_SECONDS):
        """Where a page is on the screen, all of it (some may lie outside the window)."""
        return accessible.extents(self.page(number, timeout))

    def visible_part(self, box):
        """What of box shows inside the app's window."""
        return box.intersect(accessible.extents(self.window()))

    @property
    def profile(self):
        return getattr(self, "own_profile", None) or self.journey.profile

    def screenshot(self, file_name):
        return self.journey.screenshot(file_name)

    # Acting

    def _settled_extents(self, node):
        """Where node is once two looks in a row find it in the same place: a
        press on a control still moving (a menu sliding in) lands where it
        was, beside it. One that never stops is taken where it is last seen."""
        seen = []

        def still():
            box = accessible.extents(node)
            seen.append((box.x, box.y, box.width, box.height))
            return box if len(seen) >= 2 and seen[-1] == seen[-2] else None

        try:
            return wait_until(still, SETTLE_SECONDS, f"{accessible.describe(node)} to stand still")
        except JourneyFailure:
            return accessible.extents(node)

    def click(self, node):
        box = self._settled_extents(node)
        if box.width <= 0 or box.height <= 0:
            raise JourneyFailure(f"{accessible.describe(node)} has no place on the screen to click")
        self._input.click(box.center)

    def click_at(self, point, holding=()):
        """A click at a point of the screen, inside a page for instance, with
        keys held ("ctrl") when given."""
        if not accessible.extents(self.window()).contains(point):
            raise JourneyFailure(f"{point} is outside the app's window")
        if holding:
            self._input.click_holding(point, list(holding))
        else:
            self._input.click(point)

    def hover_at(self, point):
        """The pointer brought over a point of the window and held there."""
        if not accessible.extents(self.window()).contains(point):
            raise JourneyFailure(f"{point} is outside the app's window")
        self._input.hover(point)

    def double_click(self, node):
        """A double click on what of node shows in the window."""
        box = self.visible_part(self._settled_extents(node))
        if box.width <= 0 or box.height <= 0:
            raise JourneyFailure(f"{accessible.describe(node)} has no place in the window to click")
        self._input.double_click(box.center)

    def scroll_into_window(self, node, attempts=10):
        """The list under node turned with the wheel until node shows whole in
        the window, as a person scrolls to what lies below the fold."""
        for _ in range(attempts):
            box = accessible.extents(node)
            shown = self.visible_part(box)
            if shown.width == box.width and shown.height == box.height:
                return
            if shown.width <= 0 or shown.height <= 0:
                raise JourneyFailure(f"{accessible.describe(node)} lies outside the window")
            self._input.wheel(shown.center, 1 if shown.y + shown.height < box.y + box.height else -1)
            try:
                self.wait_until(lambda: accessible.extents(node) != box, "the list to move", timeout=5)
            except JourneyFailure:
                return  # the list is at its end: the part that shows takes the click

    def wheel_over(self, node, notches):
        """The mouse wheel turned over the part of node that shows: notches
        down (positive) or up."""
        self._input.wheel(self.visible_part(accessible.extents(node)).center, notches)

    def place_window(self, x, y, width, height):
        """The window moved and sized on the screen, as a person arranges two side by side."""
        self._input.place_windows(self.process.pid, x, y, width, height)

    def key(self, *keys):
        self._input.key(*keys)

    def type(self, text):
        self._input.type(text)

    def drag(self, points):
        self._input.drag(points)

    def press_at(self, point):
        """The button pressed at a point and held, for a drag whose steps wait
        for the app between them (move_through, then release)."""
        self._input.press(point)

    def move_through(self, points, seconds=None):
        """The pointer moved through the points; with seconds, spread over that
        time as a hand moves (a quick drag, a slow one)."""
        self._input.move(points, seconds)

    def release(self):
        self._input.release()

    def dump(self):
        """The showing tree, for a failure's message."""
        return accessible.dump(self.application())


def _text(name):
    return name.pattern if isinstance(name, re.Pattern) else name
