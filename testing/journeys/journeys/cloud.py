"""The project's reference cloud service for a journey, on 127.0.0.1, and the
two things a deployment and a desktop give the app to reach it: the
deployment file that points every cloud address there, and a web browser
(an `xdg-open` of the session's own) that completes the service's sign-in
page as the person at the keyboard would."""

import base64
import json
import os
import select
import shutil
import subprocess
import sys
import urllib.request

from .wait import JourneyFailure, wait_until

START_SECONDS = 60
SERVICE_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cloud-server", "bin",
                              "kv-cloud-server.mjs")
BROWSER_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "browser.py")
# The environments a user can pick; each names the service's one client.
ENVIRONMENTS = ("prod-prod", "qa-staging", "qa-preprod", "dev-ellipse")
CLIENT_ID = "kestrova-desktop"
# The login password that unlocks the user's keyring.
KEYRING_PASSWORD = b"journey"


def person_file(session):
    """Who is at the keyboard when the browser meets a sign-in page."""
    return os.path.join(session.root, "person.json")


def install_browser(session):
    """The desktop's browser (its xdg-open), found first on the session's PATH
    by every app started after this; each address it is handed is noted in
    the session's browser.log. Returns that log's path."""
    tools = os.path.join(session.root, "browser-bin")
    log = os.path.join(session.logs, "browser.log")
    if not os.path.isdir(tools):
        os.makedirs(tools)
        opener = os.path.join(tools, "xdg-open")
        with open(opener, "w", encoding="utf-8") as file:
            file.write(f"#!/bin/sh\nexec {sys.executable} {BROWSER_SCRIPT} --person {person_file(session)} "
                       f"--log {log} \"$@\"\n")
        os.chmod(opener, 0o755)
        session.set_environment(PATH=tools + os.pathsep + session.environment().get("PATH", ""))
    return log


class CloudService:
    """The reference service over a data folder of the journey's own."""

    def __init__(self, session):
        self.session = session
        self.root = os.path.join(session.root, "cloud")
        self.data = os.path.join(self.root, "data")
        os.makedirs(self.data)
        self.url = None
        self._process = None

    def start(self, deploy=True):
        """deploy False: the service alone, for an address a journey hands the app itself."""
        node = shutil.which("node")
        if node is None:
            raise JourneyFailure("no node on PATH to run the reference cloud service")
        log = open(os.path.join(self.session.logs, "cloud-service.log"), "ab")
        # The service ends when its standard input closes: with the journey.
        self._process = subprocess.Popen(
            [node, SERVICE_SCRIPT, "--host", "127.0.0.1", "--port", "0", "--data", self.data, "--test-controls"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, start_new_session=True,
            env=self.session.environment())
        log.close()
        self.session.adopt("cloud-service", self._process)
        ready, _, _ = select.select([self._process.stdout], [], [], START_SECONDS)
        line = self._process.stdout.readline().decode() if ready else ""
        if not line:
            raise JourneyFailure("the reference cloud service announced no address")
        self.url = json.loads(line)["url"]
        if deploy:
            self._unlock_the_keyring()
            self._configure_the_session()
        return self

    def _unlock_the_keyring(self):
        """The user's keyring, unlocked as a desktop's login unlocks it, where the app keeps its sign-in."""
        keyrings = os.path.join(self.session.profile.data, "keyrings")
        os.makedirs(keyrings, mode=0o700, exist_ok=True)
        with open(os.path.join(keyrings, "default"), "w", encoding="utf-8") as file:
            file.write("login")
        log = open(os.path.join(self.session.logs, "keyring.log"), "ab")
        keyring = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                                   stdin=subprocess.PIPE, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, env=self.session.environment())
        log.close()
        self.session.adopt("keyring", keyring)
        keyring.stdin.write(KEYRING_PASSWORD)
        keyring.stdin.close()

        def owned():
            reply = self.session.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                      "string:org.freedesktop.secrets"], check=False)
            return "boolean true" in reply

        wait_until(owned, START_SECONDS, "the keyring on the session bus")

    def _configure_the_session(self):
        """What a deployment and the desktop give every app started after this."""
        deployment = {
            "apiHost": self.url, "webHost": self.url, "identityHost": self.url,
            "productionWebUrl": self.url, "productionIdentityAuthority": self.url,
            "signInHelpUrl": self.url + "/help/sign-in", "supportUrl": self.url + "/help",
            "clientIds": {environment: CLIENT_ID for environment in ENVIRONMENTS},
        }
        deployment_path = os.path.join(self.root, "cloud-deployment.json")
        with open(deployment_path, "w", encoding="utf-8") as file:
            json.dump(deployment, file)
        install_browser(self.session)
        self.session.set_environment(KESTROVA_CLOUD_DEPLOYMENT=deployment_path)

    @property
    def person_file(self):
        return person_file(self.session)

    def at_the_keyboard(self, email, password):
        """Who fills the sign-in page the next time the browser opens it."""
        with open(self.person_file + ".new", "w", encoding="utf-8") as file:
            json.dump({"email": email, "password": password}, file)
        os.replace(self.person_file + ".new", self.person_file)

    # The service's own controls

    def _send(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=START_SECONDS) as answer:
            return json.loads(answer.read() or b"{}")

    def add_user(self, email, password, given_name, family_name):
        """An account; its id."""
        return self._send("POST", "/__test__/users", {"email": email, "password": password,
                                                       "given_name": given_name, "family_name": family_name})["id"]

    def add_document(self, owner_id, title, pdf_path, pages, users=None):
        """A document in the owner's account, shared with users ({id: role}); its id and its pages' ids."""
        page_ids = [f"{title}-page-{number}".replace(" ", "-").lower() for number in range(1, pages + 1)]
        with open(pdf_path, "rb") as file:
            pdf = base64.b64encode(file.read()).decode()
        answer = self._send("POST", "/__test__/documents", {"ownerId": owner_id, "title": title, "pages": page_ids,
                                                             "pdfBase64": pdf, "users": users or {}})
        return answer["id"], page_ids

    def add_template(self, user_id, name, pdf_path):
        with open(pdf_path, "rb") as file:
            pdf = base64.b64encode(file.read()).decode()
        return self._send("POST", "/__test__/templates", {"userId": user_id, "name": name, "pdfBase64": pdf})["id"]

    def state(self):
        return self._send("GET", "/__test__/state")

    def requests(self):
        """Every request the service has answered, in order: method, path and status."""
        return self._send("GET", "/__test__/log")

    def annotations(self, document_id, page_id):
        """The annotations the service keeps on a page."""
        for document in self.state()["documents"]:
            if document["id"] == document_id:
                for page in document["pages"]:
                    if page["id"] == page_id:
                        return page["annotations"]
        return []
