"""A desktop session of a journey's own: X server, window manager, session bus,
accessibility bus and an empty profile. Nothing in it is shared with another
journey or with the machine's user, so journeys run side by side."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from . import sanitizer
from .profile import Profile
from .wait import JourneyFailure, wait_until

SCREEN = "1280x900x24"
# Generous: the machine running the tests is busy with many other tests.
START_SECONDS = 60
STOP_SECONDS = 10
# A program under the sanitizers checks its heap for leaks as it ends.
QUIT_SECONDS = 60

# Variables of the outer environment a desktop session also has; nothing else
# goes through (no display, bus or profile of the machine's user, no switch).
KEPT_VARIABLES = ("PATH", "LANG", "TZ")


class Session:
    def __init__(self, name):
        self.name = name
        self.root = tempfile.mkdtemp(prefix=f"kv-journey-{name}-")
        self.logs = os.path.join(self.root, "logs")
        os.makedirs(self.logs)
        self.profile = Profile(os.path.join(self.root, "profile"))
        self.files = os.path.join(self.root, "files")
        os.makedirs(self.files)
        self.display = None
        self._processes = []  # (label, process), in the order started
        self._environment = {k: os.environ[k] for k in KEPT_VARIABLES if k in os.environ}
        self._environment.setdefault("LANG", "C.UTF-8")
        self._environment.update(self.profile.environment())
        self._environment.update(sanitizer.environment(self.logs))

    def environment(self, **extra):
        """The session's environment for a program started in it."""
        return {**self._environment, **extra}

    # Starting and stopping

    def start(self):
        self._start_x_server()
        self._start_window_manager()
        self._start_session_bus()
        self._start_accessibility_bus()
        # The in-process reader of the accessibility tree connects to this
        # session's buses and display, so this process takes them too.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = self._environment[key]
        # A desktop's own accessibility bus, named outright, would win over them.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def set_environment(self, **values):
        """Variables every program started after this gets, as a desktop's login sets them."""
        self._environment.update(values)

    def adopt(self, label, process):
        """A process started elsewhere in its own group, stopped with the session."""
        self._processes.append((label, process))

    def spawn(self, label, argv, **extra):
        """Starts a program in the session, in a process group of its own, its
        output in the session's logs. Only groups started here are ever stopped."""
        log = open(os.path.join(self.logs, f"{label}.log"), "ab")
        process = subprocess.Popen(argv, env=self.environment(**extra), stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                   cwd=self.files)
        log.close()
        self._processes.append((label, process))
        return process

    def run(self, argv, timeout=START_SECONDS, check=True):
        """Runs a tool in the session to its end; its standard output."""
        result = subprocess.run(argv, env=self.environment(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise JourneyFailure(f"{' '.join(argv)} failed ({result.returncode}): "
                                 f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def stop(self, process, asked_seconds=STOP_SECONDS):
        """Stops one process group started here: asked first, then made to."""
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(asked_seconds)
        except subprocess.TimeoutExpired:
            pass
        # What the group's leader left running (a bus's activated services).
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            process.wait(STOP_SECONDS)
        except subprocess.TimeoutExpired:
            pass

        def group_gone():
            try:
                os.killpg(process.pid, 0)
            except ProcessLookupError:
                return True
            except PermissionError:
                pass
            return False

        try:
            wait_until(group_gone, STOP_SECONDS, f"process group {process.pid} to end")
        except JourneyFailure:
            pass  # a member stuck in the kernel; nothing more to do from here

    def stop_all(self):
        """Stops every process started here, the last started first."""
        for label, process in reversed(self._processes):
            self.stop(process, QUIT_SECONDS if label.startswith("app") else STOP_SECONDS)
        self._processes.clear()

    def close(self, keep_files=False):
        self.stop_all()
        if not keep_files:
            shutil.rmtree(self.root, ignore_errors=True)

    def sanitizer_reports(self):
        """The sanitizers' reports of every program started here: (path, text)."""
        return sanitizer.reports(self.logs)

    def log_files(self):
        return [os.path.join(self.logs, name) for name in sorted(os.listdir(self.logs))]

    # The pieces of a desktop

    def _start_x_server(self):
        # The server picks a free display itself and writes its number to the
        # pipe: journeys starting at once never race for one. Without -noreset
        # it resets when its last client leaves, dropping the next one.
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.logs, "x-server.log"), "ab")
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), env=self.environment(), stdin=subprocess.DEVNULL, stdout=log,
            stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        os.close(write_end)
        self._processes.append(("x-server", process))
        announced = b""
        deadline = time.monotonic() + START_SECONDS
        try:
            while not announced.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(remaining, 0))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise JourneyFailure("the X server announced no display")
                announced += chunk
        finally:
            os.close(read_end)
        self.display = ":" + announced.decode().strip()
        self._environment["DISPLAY"] = self.display

    def _start_window_manager(self):
        self.spawn("window-manager", ["openbox", "--sm-disable"])
        # The window manager announces itself on the root window once it manages.
        wait_until(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                   START_SECONDS, "the window manager")

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.logs, "session-bus.log"), "ab")
        process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
            pass_fds=(write_end,), env=self.environment(), stdin=subprocess.DEVNULL, stdout=log,
            stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        os.close(write_end)
        self._processes.append(("session-bus", process))
        with os.fdopen(read_end, "rb") as announced:
            ready, _, _ = select.select([announced], [], [], START_SECONDS)
            address = announced.readline().decode().strip() if ready else ""
        if not address:
            raise JourneyFailure("the session bus announced no address")
        self._environment["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        self.spawn("accessibility-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def launched():
            reply = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                              "string:org.a11y.Bus"], check=False)
            return "boolean true" in reply

        wait_until(launched, START_SECONDS, "the accessibility bus")
        # As a screen reader does when it starts: applications then expose
        # their accessibility tree.
        self.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                  "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                  "variant:boolean:true"])
