"""One journey's world: its session, its files, the app's processes, its artifacts."""

import os
import shutil
import subprocess

from . import crash_frames, sanitizer
from .pdf import write_text_pdf
from .session import Session
from .wait import JourneyFailure
from .xinput import XInput

# A later start hands its files to the running app and leaves.
HAND_ON_SECONDS = 60


class Journey:
    def __init__(self, name, app_path, artifacts):
        self.name = name
        self.app_path = app_path
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        # An earlier run's failure is not this run's.
        shutil.rmtree(self.artifact(f"{name}-fail-logs"), ignore_errors=True)
        if os.path.exists(self.artifact(f"{name}-fail.png")):
            os.remove(self.artifact(f"{name}-fail.png"))
        self.session = Session(name)
        self.input = XInput(self.session)
        self.apps = []
        self._starts = 0

    @property
    def sanitized(self):
        """Whether the program is the one built with the sanitizers, which
        take memory and time of their own (a bound on either is the shipped
        program's)."""
        return sanitizer.instrumented(self.app_path)

    @property
    def profile(self):
        return self.session.profile

    def start(self):
        self.session.start()

    def close(self, keep_files=False):
        """Ends the session; the sanitizers' reports of its programs, kept
        among the artifacts (a report written as a program ends is in)."""
        self.session.stop_all()
        reports = self.session.sanitizer_reports()
        if reports:
            folder = self.artifact(f"{self.name}-fail-logs")
            os.makedirs(folder, exist_ok=True)
            for path, _ in reports:
                shutil.copy(path, folder)
        self.session.close(keep_files)
        return reports

    # Files

    def file(self, file_name):
        """A path in the journey's own folder (where the app's documents live)."""
        return os.path.join(self.session.files, file_name)

    def pdf(self, file_name, pages):
        """A text PDF of the journey's own: pages is a list of each page's lines."""
        return write_text_pdf(self.file(file_name), pages)

    def artifact(self, file_name):
        return os.path.join(self.artifacts, file_name)

    # The program

    def other_profile(self, label):
        """A second empty profile on the same desktop: another user account's home."""
        from .profile import Profile

        return Profile(os.path.join(self.session.root, f"profile-{label}"))

    def cloud(self, deploy=True):
        """The reference cloud service on 127.0.0.1; every app started after
        this is deployed against it and signs in through the desktop's browser
        (with deploy False the service alone: no app is pointed at it)."""
        from .cloud import CloudService

        return CloudService(self.session).start(deploy)

    def browser(self):
        """The desktop's web browser for every app started after this, with no
        cloud service behind it: returns the addresses it was handed so far."""
        from .cloud import install_browser

        log = install_browser(self.session)

        def opened():
            if not os.path.exists(log):
                return []
            with open(log, encoding="utf-8") as file:
                return [line[len("open "):].strip() for line in file if line.startswith("open ")]

        return opened

    def launch(self, *arguments, profile=None):
        """Starts the program with a command line, as a user's shell or desktop does."""
        self._starts += 1
        home = profile.environment() if profile is not None else {}
        return self.session.spawn(f"app-{self._starts}", [self.app_path, *arguments], QT_QPA_PLATFORM="xcb", **home)

    def start_app(self, *arguments, profile=None):
        """The program started, once its window is on the screen."""
        from .app import App  # reads the tree of this session's buses, set up by start()

        app = App(self, self.launch(*arguments, profile=profile))
        app.own_profile = profile
        self.apps.append(app)
        app.window()
        return app

    def wait_for_exit(self, process, what, timeout=HAND_ON_SECONDS):
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailure(f"{what} did not end within {timeout} s") from None

    # The screen

    def screenshot(self, file_name):
        """The whole screen as a person sees it, saved among the artifacts."""
        from PIL import ImageGrab

        path = self.artifact(file_name)
        ImageGrab.grab(xdisplay=self.session.display).save(path)
        return path

    def grab(self):
        from PIL import ImageGrab

        return ImageGrab.grab(xdisplay=self.session.display).convert("RGB")

    # A failure's evidence

    def save_evidence(self, message):
        """The screen, the tree and the logs of a failed journey, among the artifacts."""
        notes = [message]
        try:
            notes.append(f"screen: {self.screenshot(f'{self.name}-fail.png')}")
        except Exception as error:  # noqa: BLE001 - the rest is still worth keeping
            notes.append(f"no screenshot: {error!r}")
        folder = self.artifact(f"{self.name}-fail-logs")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for path in self.session.log_files():
            shutil.copy(path, folder)
        if os.path.isdir(self.profile.log_folder):
            shutil.copytree(self.profile.log_folder, os.path.join(folder, "app-logs"))
        log_folders = [self.profile.log_folder] + [app.own_profile.log_folder for app in self.apps
                                                   if getattr(app, "own_profile", None) is not None]
        # The newest crash records' frames in the message itself: a run's artifacts may not be kept.
        for record in crash_frames.records(log_folders)[-2:]:
            notes.extend(crash_frames.describe(record))
        for number, app in enumerate(self.apps, start=1):
            try:
                tree = app.dump() if app.process.poll() is None else "(exited)"
            except Exception as error:  # noqa: BLE001
                tree = f"(unreadable: {error!r})"
            with open(os.path.join(folder, f"tree-{number}.txt"), "w", encoding="utf-8") as file:
                file.write(tree + "\n")
        notes.append(f"logs and accessibility trees: {folder}")
        return "\n".join(notes)
