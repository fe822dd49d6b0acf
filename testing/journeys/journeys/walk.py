"""A seeded random walk of the running program: what a person can do, picked
at random, one action after another, with the app watched after each one.

An action is one of: a control the tree shows as showing, enabled and
actionable, pressed, toggled or typed into; a tap, press, drag, scribble or
wheel turn on a page with whatever tool is current; a key of the shortcut
table (Esc, Enter, Tab, undo, redo and save more often); typing; a file
handed over from the desktop; a window resized or switched to; a log-out
(the desktop asks the app to quit). A file picker that shows takes only a
path inside the walk's folder, or Esc. The walker goes on without an
account; the desktop's browser only notes the addresses it is handed.

The walk fails when the app dies, reports a sanitizer finding, or does not
answer within ANSWER_SECONDS: its tree, or a repaint of a spot another window
passed over. An app that ends in order (quit, reset, sign out) is started
again on the same profile. Every action goes to the log (JSON, one a line)
with the seed; Walk.play plays a log again."""

import ctypes
import json
import os
import random
import re
import signal
import subprocess
import time

import pyatspi

from . import accessible, samples
from .repaint import PROBE_SIZE, RepaintProbe
from .wait import JourneyFailure, wait_until

# A person's patience: the app answers within this, or it froze.
ANSWER_SECONDS = 10
# A window missing while the process runs: a quit shutting down, a start's splash.
NO_WINDOW_SECONDS = 30
# A second start hands its file to the running app and ends.
HAND_ON_SECONDS = 60
# An orderly quit at the walk's end.
QUIT_SECONDS = 60
# How many actions a failure shows.
SHOWN_ACTIONS = 50
# One call into the tree: a frozen app fails it fast, the answer wait retries it.
CALL_MILLISECONDS = 2000

PRESSABLE = {"push button", "toggle button", "check box", "radio button", "page tab", "menu item",
             "check menu item", "radio menu item", "combo box", "link", "list item", "table cell",
             "tree item", "slider", "menu", "icon", "toggle"}
TYPED = {"text", "password text", "spin button", "entry", "editbar", "terminal"}
# Nodes that are the window or a page, not a control.
NOT_CONTROLS = {"application", "frame", "window", "image", "filler", "panel", "scroll pane", "page tab list",
                "tool bar", "status bar", "unknown", "redundant object", "layered pane", "viewport"}
# A file picker's name field: whatever shows it, the walk only types a path of its own folder there.
PICKER_FIELDS = ("File name:", "Directory:", "Folder:")

WORDS = ("Kestrel", "note", "42", "Hello world", "0", "-1", "999999", "3.5", "Ünïcödé ✓", "page 2",
         "A much longer line of text that runs well past the width of a small field and on", "x", "Ω≈ç√",
         "12:30", "Draft", "e")

# The shortcut table's keys in xdotool's names; the common ones again for weight.
SHORTCUTS = (
    "Escape", "F1", "F8", "F9", "F12", "ctrl+Tab", "ctrl+shift+Tab", "ctrl+shift+b", "ctrl+b", "ctrl+k",
    "ctrl+f", "shift+question", "ctrl+slash", "ctrl+shift+h", "ctrl+m", "ctrl+o", "ctrl+p", "ctrl+s",
    "ctrl+shift+s", "ctrl+w", "ctrl+shift+w", "ctrl+shift+t", "ctrl+z", "ctrl+shift+z", "ctrl+y",
    "ctrl+shift+f", "ctrl+a", "F2", "F4", "ctrl+shift+bracketleft", "ctrl+shift+bracketright",
    "ctrl+bracketright", "ctrl+bracketleft", "ctrl+n", "ctrl+t", "ctrl+shift+d", "1", "2", "3", "4", "5", "6",
    "7", "8", "9", "0", "KP_1", "KP_5", "space", "ctrl+g", "ctrl+r", "Up", "Down", "Left", "Right", "Prior",
    "Next", "ctrl+Prior", "ctrl+Next", "ctrl+Left", "ctrl+Right", "ctrl+Up", "ctrl+Down", "comma", "period",
    "ctrl+Home", "ctrl+End", "ctrl+equal", "ctrl+plus", "ctrl+KP_Add", "ctrl+minus", "ctrl+KP_Subtract",
    "ctrl+0", "Delete", "ctrl+c", "ctrl+x", "ctrl+v", "shift+Up", "shift+Down", "shift+Left", "shift+Right",
    "alt+Up", "alt+Down", "alt+Left", "alt+Right", "ctrl+shift+g", "ctrl+shift+Left", "ctrl+shift+Right",
    "ctrl+u", "ctrl+i", "ctrl+e", "Tab", "shift+Tab", "Return",
)
COMMON_KEYS = ("Escape", "Return", "Tab", "ctrl+z", "ctrl+y", "ctrl+s")
SANITIZER_REPORTS = re.compile(rb"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error: |"
                               rb"WARNING: ThreadSanitizer")
PAGE_NAME = re.compile(r"^Page \d+$")
_PR_SET_CHILD_SUBREAPER = 36


class WalkFailure(Exception):
    """The app died, froze or reported a fault."""


class _Adopted:
    """An app the running one started in its place (a restart): ours to wait
    for, as the walk's process is its subreaper."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            try:
                pid, status = os.waitpid(self.pid, os.WNOHANG)
            except ChildProcessError:
                self.returncode = 0
                return self.returncode
            if pid == self.pid:
                self.returncode = -os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
        return self.returncode

    def wait(self, timeout=None):
        deadline = time.monotonic() + (timeout if timeout is not None else 1e9)
        while self.poll() is None:
            if time.monotonic() >= deadline:
                raise subprocess.TimeoutExpired(f"pid {self.pid}", timeout)
            time.sleep(0.05)
        return self.returncode


class _Item:
    """A node as one look at the tree found it."""

    __slots__ = ("node", "role", "name", "box", "index", "editable")

    def __init__(self, node, role, name, box, index, editable):
        self.node, self.role, self.name, self.box, self.index, self.editable = node, role, name, box, index, editable

    def describe(self):
        return f"{self.role} '{self.name}'"


def describe(action):
    """An action as a line of a failure's message."""
    what = action["do"]
    target = f" {action['role']} '{action['name']}'" if "role" in action else ""
    details = []
    for key in ("keys", "text", "file", "new", "size", "button", "count", "seconds", "notches", "then"):
        if key in action and action[key] is not None:
            details.append(f"{key} {action[key]!r}")
    if "point" in action:
        details.append(f"at {tuple(action['point'])}")
    if "points" in action:
        details.append(f"{len(action['points'])} points from {tuple(action['points'][0])} "
                       f"to {tuple(action['points'][-1])}")
    if "note" in action:
        details.append(action["note"])
    return f"#{action.get('step', '-')} {what}{target}" + (f" ({', '.join(details)})" if details else "")


class Walk:
    def __init__(self, journey, seed, log_path, echo=None):
        self.journey = journey
        self.seed = seed
        self.random = random.Random(seed)
        # The probe's spots come from a generator of their own: a replay picks no actions.
        self._spots = random.Random(seed * 7919 + 1)
        self.log_path = log_path
        self.echo = echo or (lambda line: None)
        self.app = None
        self.files = None
        self.actions = []
        self.step = 0
        self._log = None
        self._pointer = None
        self._log_offsets = {}
        self._probe = None
        self._new_names = 0
        self._started = time.monotonic()
        self._last_do = None
        self.restarts = 0

    # The walk

    def run(self, count, first_files=None):
        """count random actions; a WalkFailure says what went wrong."""
        self._open_log({"walk": {"seed": self.seed, "actions": count, "app": self.journey.app_path}})
        try:
            self._begin(first_files if first_files is not None else self._first_files())
            for _ in range(count):
                self.step += 1
                self._act(self._choose())
            self._end()
        finally:
            self._close()

    def play(self, entries):
        """The actions of a log, played again in order."""
        header = next((entry["walk"] for entry in entries if "walk" in entry), {})
        self.seed = header.get("seed", self.seed)
        self._open_log({"walk": {"seed": self.seed, "replay": True, "app": self.journey.app_path}})
        try:
            actions = [entry for entry in entries if "do" in entry]
            start = next((a for a in actions if a["do"] == "start"), {"files": []})
            self._begin(start.get("files", []), welcome=start.get("welcome", True))
            for action in actions:
                if action["do"] in ("start", "restart", "restore", "end"):
                    continue
                self.step += 1
                self._act(dict(action, step=self.step), replay=True)
            self._end()
        finally:
            self._close()

    def _first_files(self):
        """The start's command line: no file, or one or two of the walk's own."""
        return self.random.choice([[], [samples.TEXT], [samples.ANNOTATED], [samples.FORM, samples.TEXT]])

    def _begin(self, first_files, welcome=True):
        # A relaunch by the app itself (a reset) is a grandchild: it comes to this process when its parent goes.
        ctypes.CDLL(None).prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        pyatspi.setTimeout(CALL_MILLISECONDS, 60000)
        self.files = samples.make(self.journey.session.files)
        # Links, help pages and sign-ins go to a browser that only notes them.
        self.journey.browser()
        self._probe = RepaintProbe(self.journey.session.display)
        self._pointer = self._pointer_now()
        self._record({"do": "start", "files": first_files, "welcome": welcome})
        self.app = self.journey.start_app(*[self.files[name] for name in first_files])
        if welcome:
            # The first start's welcome, answered as a new user does.
            from . import steps

            steps.continue_without_an_account(self.app)
        self._check()

    def _end(self):
        """The desktop asks the app to quit, as a log-out does: it ends in order."""
        self.step += 1
        self._record({"do": "end"})
        process = self.app.process
        if process.poll() is None:
            os.kill(process.pid, signal.SIGTERM)
            try:
                process.wait(QUIT_SECONDS)
            except subprocess.TimeoutExpired:
                self._fail(f"the app did not end within {QUIT_SECONDS} s of the desktop asking it to quit")
        self._scan_logs()
        if process.returncode != 0:
            self._fail(f"the app ended with {self._exit_text(process.returncode)} when asked to quit")

    def _close(self):
        if self._probe is not None:
            self._probe.close()
            self._probe = None
        if self._log is not None:
            self._log.close()
            self._log = None

    # The log

    def _open_log(self, header):
        os.makedirs(os.path.dirname(os.path.abspath(self.log_path)), exist_ok=True)
        self._log = open(self.log_path, "w", encoding="utf-8")
        self._write(header)

    def _write(self, entry):
        self._log.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self._log.flush()

    def _record(self, action):
        action = dict(action, step=self.step, seed=self.seed, t=round(time.monotonic() - self._started, 1))
        self.actions.append(action)
        self._write(action)
        self.echo(describe(action))
        return action

    def _fail(self, reason):
        shown = "\n".join("  " + describe(action) for action in self.actions[-SHOWN_ACTIONS:])
        self._write({"failed": reason, "step": self.step, "seed": self.seed})
        raise WalkFailure(f"the walk of seed {self.seed} failed at action {self.step}: {reason}\n"
                          f"its last {min(len(self.actions), SHOWN_ACTIONS)} actions:\n{shown}\n"
                          f"log: {self.log_path}\nplay it again: tools/random-walk --replay {self.log_path}")

    # Looking

    def _frames(self):
        """The app's windows that show; an app that does not answer raises."""
        application = self.app.application()
        count = application.childCount
        if count < 0:
            raise JourneyFailure("the application's children are unknown")
        frames = []
        for index in range(count):
            node = application.getChildAtIndex(index)
            if node is not None and accessible.role(node) in ("frame", "window", "dialog") and accessible.is_showing(node):
                frames.append(node)
        return frames

    def _live_frames(self):
        """The app's windows. A window that goes while it is read (the last
        action closed it), or an app ending in order after the last action
        (its tree goes before its process), is looked at again once the app
        answers, started again where it ended; one that never answers fails
        the walk as ever."""
        for _ in range(5):
            try:
                return self._frames()
            except Exception:  # noqa: BLE001 - a node gone while read
                if self._answering_frames() is None:
                    self._answering_frames()  # the app started again: its windows
        return self._frames()

    def _look(self, roots=None):
        """Every node that shows under roots (the whole app by default),
        with its place, as one look finds them."""
        items, seen = [], {}
        stack = list(reversed(roots)) if roots is not None else [self.app.application()]
        while stack:
            node = stack.pop()
            try:
                states = node.getState()
                role = accessible.role(node)
                if role != "application" and not states.contains(pyatspi.STATE_SHOWING):
                    continue
            except Exception:  # noqa: BLE001 - a node gone while it is read
                continue
            stack.extend(reversed(accessible.children(node)))
            if role == "application":
                continue
            try:
                name = accessible.name(node)
                box = accessible.extents(node)
            except Exception:  # noqa: BLE001
                continue
            key = (role, name)
            index = seen.get(key, 0)
            seen[key] = index + 1
            editable = states.contains(pyatspi.STATE_EDITABLE)
            enabled = states.contains(pyatspi.STATE_ENABLED) and states.contains(pyatspi.STATE_SENSITIVE)
            if not enabled and role not in ("image", "frame", "dialog", "window"):
                continue
            items.append(_Item(node, role, name, box, index, editable))
        return items

    @staticmethod
    def _on_screen(box):
        screen = accessible.Box(0, 0, 1280, 900)
        return box.intersect(screen)

    def _controls(self, items):
        controls = []
        for item in items:
            if item.role in NOT_CONTROLS:
                continue
            shown = self._on_screen(item.box)
            if shown.width < 2 or shown.height < 2:
                continue
            if item.role in PRESSABLE or item.role in TYPED or item.editable:
                controls.append(item)
                continue
            try:
                if item.node.queryAction().nActions > 0:
                    controls.append(item)
            except Exception:  # noqa: BLE001 - no action interface
                pass
        return controls

    def _pages(self, items):
        windows = [item.box for item in items if item.role in ("frame", "dialog", "window")]
        pages = []
        for item in items:
            if item.role != "image" or not PAGE_NAME.match(item.name):
                continue
            for window in windows:
                shown = self._on_screen(item.box.intersect(window))
                if shown.width >= 40 and shown.height >= 40:
                    pages.append((item, shown))
                    break
        return pages

    # Choosing

    @staticmethod
    def _picker(items):
        return next((item for item in items if item.role == "text" and item.name in PICKER_FIELDS), None)

    def _choose(self):
        # The windows first: a file picker is one of its own, and a look at
        # the whole tree is only for what needs it (a control, a page).
        windows = self._live_frames()
        picker = self._picker(self._look([w for w in windows if accessible.role(w) != "frame"]))
        if picker is not None:
            return self._choose_in_picker(picker)
        kinds = [("control", 30), ("key", 22), ("shortcut", 6), ("type", 4), ("open", 2), ("resize", 2),
                 ("log out", 1), ("window", 2 if len(windows) > 1 else 0), ("page", 30)]
        kind = self._weighted(kinds)
        if kind in ("control", "page"):
            items = self._look()
            picker = self._picker(items)
            if picker is not None:
                return self._choose_in_picker(picker)
            controls = self._controls(items)
            password = next((item for item in controls if item.role == "password text"), None)
            if password is not None and self.random.random() < 0.6:
                text = samples.PASSWORD if self.random.random() < 0.8 else "wrong password"
                return self._typing_into(password, text, then="Return")
            pages = self._pages(items)
            if kind == "page" and pages:
                return self._page_gesture(*self.random.choice(pages))
            if controls:
                return self._use_control(self.random.choice(controls))
        if kind == "shortcut":
            return {"do": "key", "keys": self.random.choice(COMMON_KEYS)}
        if kind == "type":
            return {"do": "type", "text": self.random.choice(WORDS)}
        if kind == "open":
            return {"do": "open from the desktop", "file": self.random.choice(samples.ALL)}
        if kind == "resize":
            return {"do": "resize", "size": [self.random.randrange(480, 1281, 8), self.random.randrange(360, 901, 8)]}
        if kind == "window":
            return {"do": "switch window", "index": self.random.randrange(8)}
        if kind == "log out":
            return {"do": "log out"}
        return {"do": "key", "keys": self.random.choice(SHORTCUTS)}

    def _weighted(self, kinds):
        total = sum(weight for _, weight in kinds)
        pick = self.random.uniform(0, total)
        for kind, weight in kinds:
            pick -= weight
            if pick <= 0 and weight > 0:
                return kind
        return kinds[0][0]

    def _choose_in_picker(self, field):
        """A picker takes a path of the walk's own folder, or is dismissed."""
        if self.random.random() < 0.35:
            return {"do": "key", "keys": "Escape", "note": "in a file picker"}
        action = {"do": "pick file", "role": field.role, "name": field.name, "index": field.index,
                  "point": list(self._on_screen(field.box).center)}
        if self.random.random() < 0.7:
            action["file"] = self.random.choice(samples.ALL)
        else:
            self._new_names += 1
            action["new"] = f"Walk {self.seed}-{self._new_names}.pdf"
        return action

    def _typing_into(self, item, text, then=None):
        return {"do": "type into", "role": item.role, "name": item.name, "index": item.index,
                "point": list(self._on_screen(item.box).center), "text": text,
                "select": self.random.random() < 0.5, "then": then}

    def _use_control(self, item):
        if item.role in TYPED or item.editable:
            text = self.random.choice(WORDS if item.role != "spin button" else ("1", "2", "3", "150", "0", "-4", "9999"))
            return self._typing_into(item, text, then=self.random.choice([None, "Return", "Tab", "Escape"]))
        # A right click now and then: what the control's menu offers.
        button = 3 if self.random.random() < 0.08 else 1
        return {"do": "press", "role": item.role, "name": item.name, "index": item.index,
                "point": list(self._on_screen(item.box).center), "button": button}

    def _page_gesture(self, page, shown):
        def point():
            return [self.random.randrange(shown.x + 2, shown.x + shown.width - 2),
                    self.random.randrange(shown.y + 2, shown.y + shown.height - 2)]

        def inside(x, y):
            return [min(max(x, shown.x + 2), shown.x + shown.width - 3),
                    min(max(y, shown.y + 2), shown.y + shown.height - 3)]

        gesture = self._weighted([("tap", 30), ("drag", 25), ("scribble", 20), ("hold", 5), ("double tap", 6),
                                  ("right tap", 6), ("wheel", 8)])
        note = page.name
        if gesture in ("tap", "double tap", "right tap"):
            return {"do": "tap", "point": point(), "button": 3 if gesture == "right tap" else 1,
                    "count": 2 if gesture == "double tap" else 1, "note": note}
        if gesture == "hold":
            return {"do": "hold", "point": point(), "seconds": 0.8, "note": note}
        if gesture == "wheel":
            return {"do": "wheel", "point": point(), "notches": self.random.choice([-3, -1, 1, 2, 5]), "note": note}
        start, end = point(), point()
        if gesture == "drag":
            steps = 12
            points = [[round(start[0] + (end[0] - start[0]) * i / steps), round(start[1] + (end[1] - start[1]) * i / steps)]
                      for i in range(steps + 1)]
        else:
            points, (x, y) = [start], start
            for _ in range(self.random.randrange(15, 40)):
                x, y = inside(x + self.random.randint(-25, 25), y + self.random.randint(-25, 25))
                points.append([x, y])
        return {"do": "drag", "points": points, "note": f"{gesture} on {note}"}

    # Acting

    def _act(self, action, replay=False):
        action = self._record(action)
        self._last_do = action["do"]
        try:
            self._perform(action, replay)
        except WalkFailure:
            raise
        except Exception as error:  # noqa: BLE001 - the control went, the window moved: the walk goes on
            self._write({"skipped": self.step, "why": repr(error)[:300]})
        self._check()

    def _input(self):
        return self.journey.input

    def _xdotool(self, *commands):
        self.journey.session.run(["xdotool", *map(str, commands)])

    def _find_again(self, action):
        """The control of an action where it is now (a replay finds it by its
        role, name and place among its namesakes), or None."""
        found = [item for item in self._look() if item.role == action["role"] and item.name == action["name"]]
        if not found:
            return None
        exact = [item for item in found if item.index == action.get("index", 0)]
        return (exact or found)[0]

    def _point_of(self, action, replay):
        if not replay:
            return tuple(action["point"])
        item = self._find_again(action)
        if item is not None:
            box = self._on_screen(item.box)
            if box.width > 0 and box.height > 0:
                return box.center
        return tuple(action["point"])

    def _moved(self, point):
        """Where the pointer goes for point: one pixel beside it when it is
        there already, as a synced move to where the pointer stands waits
        for a move that never comes."""
        x, y = int(point[0]), int(point[1])
        if (x, y) == self._pointer:
            x = x + 1 if x < 1279 else x - 1
        self._pointer = (x, y)
        return self._pointer

    def _stroke(self, points):
        """A drag's points without a repeat, the first one a move."""
        stroke = [self._moved(points[0])]
        for point in points[1:]:
            point = (int(point[0]), int(point[1]))
            if point != stroke[-1]:
                stroke.append(point)
        self._pointer = stroke[-1]
        return stroke

    def _perform(self, action, replay):
        what = action["do"]
        if what == "press":
            self._input().click(self._moved(self._point_of(action, replay)), action.get("button", 1))
        elif what in ("type into", "pick file"):
            self._input().click(self._moved(self._point_of(action, replay)))
            if what == "pick file" or action.get("select"):
                self._input().key("ctrl+a")
            if what == "pick file":
                name = action.get("file") or action.get("new")
                self._input().type(os.path.join(self.journey.session.files, name))
                self._input().key("Return")
            else:
                self._input().type(action["text"])
                if action.get("then"):
                    self._input().key(action["then"])
        elif what == "tap":
            point = self._moved(action["point"])
            if action.get("count", 1) == 2:
                self._input().double_click(point, action.get("button", 1))
            else:
                self._input().click(point, action.get("button", 1))
        elif what == "hold":
            self._input().press(self._moved(action["point"]))
            time.sleep(action.get("seconds", 0.8))  # the hold is the gesture itself
            self._input().release()
        elif what == "wheel":
            self._input().wheel(self._moved(action["point"]), action["notches"])
        elif what == "drag":
            self._input().drag(self._stroke(action["points"]))
        elif what == "key":
            self._input().key(action["keys"])
        elif what == "type":
            self._input().type(action["text"])
        elif what == "open from the desktop":
            second = self.journey.launch(self.files[action["file"]])
            try:
                second.wait(HAND_ON_SECONDS)
            except subprocess.TimeoutExpired:
                self._fail(f"a second start with {action['file']} did not hand it on and end within "
                           f"{HAND_ON_SECONDS} s")
        elif what == "log out":
            # The desktop asks the app to quit; the walk starts it again after.
            process = self.app.process
            os.kill(process.pid, signal.SIGTERM)
            try:
                process.wait(QUIT_SECONDS)
            except subprocess.TimeoutExpired:
                self._fail(f"the app did not end within {QUIT_SECONDS} s of the desktop asking it to quit")
        elif what == "resize":
            window = self._active_window()
            if window is not None:
                width, height = action["size"]
                self._xdotool("windowsize", "--sync", window, width, height)
        elif what == "switch window":
            windows = self._windows()
            if windows:
                self._xdotool("windowactivate", "--sync", windows[action["index"] % len(windows)])
        else:
            raise ValueError(f"no such action {what!r}")

    def _pointer_now(self):
        out = self.journey.session.run(["xdotool", "getmouselocation", "--shell"])
        place = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return (int(place["X"]), int(place["Y"]))

    def _windows(self):
        out = self.journey.session.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.process.pid),
                                        "--class", "."], check=False)
        return [line for line in out.split() if line.isdigit()]

    def _active_window(self):
        window = self.journey.session.run(["xdotool", "getactivewindow"], check=False).strip()
        return window if window in self._windows() else None

    # Watching

    @staticmethod
    def _exit_text(code):
        if code is not None and code < 0:
            try:
                return f"signal {signal.Signals(-code).name}"
            except ValueError:
                return f"signal {-code}"
        return f"exit code {code}"

    def _check(self):
        """The app alive and answering after an action; an app that ended in
        order is started again."""
        self._scan_logs()
        code = self.app.process.poll()
        if code is not None:
            self._ended(code)
            return
        frames = self._answering_frames()
        if frames is None:
            return  # it ended meanwhile and started again
        if frames and self._last_do == "press" and not self._windows():
            # Minimised: the desktop's task bar brings it back.
            self._record({"do": "restore"})
            hidden = self.journey.session.run(["xdotool", "search", "--pid", str(self.app.process.pid),
                                               "--class", "."], check=False).split()
            for window in hidden:
                self.journey.session.run(["xdotool", "windowactivate", window], check=False)
            # A press that ended the app in order (its last window closed) ends it meanwhile.
            wait_until(lambda: self._windows() or self.app.process.poll() is not None, ANSWER_SECONDS,
                       "the app's window restored")
            code = self.app.process.poll()
            if code is not None:
                self._ended(code)
                return
        self._check_repaint(frames)

    def _answering_frames(self):
        """The app's windows' places, read from the app itself within
        ANSWER_SECONDS; None when it ended in order meanwhile."""
        deadline = time.monotonic() + NO_WINDOW_SECONDS
        answer_deadline = time.monotonic() + ANSWER_SECONDS
        last_error = None
        while True:
            code = self.app.process.poll()
            if code is not None:
                self._ended(code)
                return None
            try:
                frames = self._frames()
                boxes = [accessible.extents(frame) for frame in frames]
                if boxes:
                    return boxes
                answer_deadline = time.monotonic() + ANSWER_SECONDS  # it answered: no window, though
            except Exception as error:  # noqa: BLE001 - no answer yet
                last_error = error
            now = time.monotonic()
            if now >= answer_deadline:
                self._fail(f"the app's accessibility tree gave no answer within {ANSWER_SECONDS} s "
                           f"(last error: {last_error!r})")
            if now >= deadline:
                self._fail(f"the app ran without a window for {NO_WINDOW_SECONDS} s")
            time.sleep(0.1)

    def _check_repaint(self, boxes):
        screen = accessible.Box(0, 0, 1280, 900)
        shown = [box.intersect(screen) for box in boxes]
        shown = [box for box in shown if box.width > 3 * PROBE_SIZE and box.height > 3 * PROBE_SIZE]
        if not shown:
            return
        box = self._spots.choice(shown)
        for _ in range(20):
            spot = (self._spots.randrange(box.x + PROBE_SIZE, box.x + box.width - 2 * PROBE_SIZE),
                    self._spots.randrange(box.y + PROBE_SIZE, box.y + box.height - 2 * PROBE_SIZE))
            # Away from the pointer: the probe passes over the window, not under the hand.
            if abs(spot[0] - self._pointer[0]) > 3 * PROBE_SIZE or abs(spot[1] - self._pointer[1]) > 3 * PROBE_SIZE:
                break
        else:
            return
        if self._probe.repaints(spot, ANSWER_SECONDS) is None:
            if self.app.process.poll() is not None:
                self._ended(self.app.process.returncode)
                return
            self._fail(f"the app did not repaint its window at {spot} within {ANSWER_SECONDS} s")

    def _ended(self, code):
        """The app's process ended: in order (restarted), or not (the walk fails)."""
        self._scan_logs()
        if code != 0:
            self._fail(f"the app died: {self._exit_text(code)}")
        relaunched = self._relaunched()
        self.restarts += 1
        if relaunched is not None:
            self._record({"do": "restart", "note": f"the app started itself again (pid {relaunched.pid})"})
            from .app import App

            self.journey.session.adopt("app-relaunched", relaunched)
            self.app = App(self.journey, relaunched)
            self.journey.apps.append(self.app)
        else:
            self._record({"do": "restart", "note": "the app ended in order; started again on its profile"})
            self.app = self.journey.start_app()
        try:
            self.app.window()
        except JourneyFailure as failure:
            if self.app.process.poll() not in (None, 0):
                self._fail(f"the app died as it started again: {self._exit_text(self.app.process.returncode)}")
            self._fail(f"the app did not show a window after it started again: {failure}")

    def _relaunched(self):
        """An app this process inherited from the one that ended (it started it)."""
        app_path = os.path.realpath(self.journey.app_path)
        known = {app.process.pid for app in self.journey.apps}
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            for entry in os.listdir("/proc"):
                if not entry.isdigit() or int(entry) in known:
                    continue
                try:
                    with open(f"/proc/{entry}/stat", encoding="utf-8") as file:
                        parent = int(file.read().rsplit(")", 1)[1].split()[1])
                    executable = os.path.realpath(f"/proc/{entry}/exe")
                except (OSError, ValueError, IndexError):
                    continue
                if parent == os.getpid() and executable == app_path:
                    return _Adopted(int(entry))
            time.sleep(0.1)
        return None

    def _scan_logs(self):
        """A sanitizer's report fails the walk: in the app's output, or in a
        report file of its own among the session's logs."""
        for path in self.journey.session.log_files():
            if not os.path.basename(path).startswith(("app-", "sanitizer")):
                continue
            offset = self._log_offsets.get(path, 0)
            with open(path, "rb") as file:
                file.seek(offset)
                data = file.read()
            self._log_offsets[path] = offset + len(data)
            found = SANITIZER_REPORTS.search(data)
            if found:
                start = data.rfind(b"\n", 0, found.start()) + 1
                excerpt = data[start:start + 3000].decode(errors="replace")
                self._fail(f"a sanitizer report in {os.path.basename(path)}:\n{excerpt}")


def read_log(path):
    with open(path, encoding="utf-8") as file:
        return [json.loads(line) for line in file if line.strip()]


def run_journey(journey, seed, count):
    """A journey's walk: count actions of one fixed seed, its log among the artifacts."""
    walk = Walk(journey, seed, journey.artifact(f"{journey.name}-walk.log"))
    started = time.monotonic()
    try:
        walk.run(count)
    except WalkFailure as failure:
        raise JourneyFailure(str(failure)) from None
    print(f"walk of seed {seed}: {count} actions in {time.monotonic() - started:.0f} s, "
          f"{walk.restarts} restarts; log {walk.log_path}")
