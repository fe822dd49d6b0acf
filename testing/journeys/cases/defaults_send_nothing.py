"""A new user who changes nothing: every reporting channel has an address on
this machine where a collector listens, and the app is started, a page is
drawn on and saved, and the window closed. The usage-statistics switch of
the welcome starts off, and the collector hears nothing: what the sinks
would have sent is held in the outbox the user can read, none of it sent.
(The profile form's product-updates box follows a sign-in only, which needs
an account service this session has not.)"""

import http.server
import json
import os
import threading

from journeys import accessible, judge, steps
from journeys.wait import JourneyFailure

# Each channel's address setting, as a deployment sets it.
ADDRESSES = ("RemoteLogAddress", "CrashReportingAddress", "MetricsAddress", "CampaignEventsAddress",
             "CampaignProfilesAddress", "AnalyticsAddress")
CONSENT = "Send usage statistics"
STEPS = 40
STROKE = [(0.25 + 0.5 * i / STEPS, 0.5) for i in range(STEPS + 1)]
STROKE_PIXELS = 150
SAVE_SECONDS = 30


class Collector(http.server.ThreadingHTTPServer):
    """Answers every request with 200 and keeps its method and path."""

    def __init__(self):
        self.heard = []
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), CollectorHandler)

    @property
    def address(self):
        return f"http://127.0.0.1:{self.server_address[1]}"


class CollectorHandler(http.server.BaseHTTPRequestHandler):
    def _answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        with self.server.lock:
            self.server.heard.append(f"{self.command} {self.path}")
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")

    do_GET = do_POST = do_PUT = _answer

    def log_message(self, *arguments):
        pass


def outbox_entries(profile):
    """Every line of the outbox the transport writes before it sends or holds."""
    folder = os.path.join(profile.home, ".local", "state", "Kestrova", "Kestrova", "telemetry")
    entries = []
    for file_name in ("outbox.2.jsonl", "outbox.1.jsonl", "outbox.jsonl"):
        try:
            with open(os.path.join(folder, file_name), encoding="utf-8") as file:
                entries += [json.loads(line) for line in file if line.strip()]
        except FileNotFoundError:
            pass
    return entries


def run(journey):
    collector = Collector()
    listening = threading.Thread(target=collector.serve_forever, daemon=True)
    listening.start()
    try:
        for setting in ADDRESSES:
            journey.profile.write_setting(setting, f"{collector.address}/{setting}", "local")
        journey.profile.write_setting("AnalyticsTrackingId", "UA-0000000-1", "local")
        notes = journey.pdf("Notes.pdf", [["Notes", "Write in the space below."]])
        written_before = os.stat(notes).st_mtime_ns

        app = journey.start_app(notes)
        consent = app.wait_for_control(CONSENT, timeout=steps.WELCOME_SECONDS)
        if accessible.is_checked(consent):
            raise JourneyFailure(f"'{CONSENT}' starts on: a consent starts off")
        app.screenshot("defaults-welcome.png")
        steps.continue_without_an_account(app)
        steps.wait_for_drawn_page(app, 1)
        steps.pick_tool(app, "Pen")
        points = [app.visible_part(app.page_extents(1)).at(fx, fy) for fx, fy in STROKE]
        screen_before = journey.grab()
        app.drag(points)
        app.wait_until(lambda: judge.new_ink(screen_before, journey.grab(), app.visible_part(app.page_extents(1)))
                       >= STROKE_PIXELS, "the stroke to show on the page")
        app.key("ctrl+s")
        app.wait_until(lambda: os.stat(notes).st_mtime_ns != written_before, "Notes.pdf saved",
                       timeout=SAVE_SECONDS)
        judge.check_pdf(notes)
        app.click(app.wait_for("push button", "Close", within=app.window()))
        app.click(app.wait_for("push button", "Close all documents"))
        journey.wait_for_exit(app.process, "the app after its window closed")
    finally:
        collector.shutdown()
        collector.server_close()

    if collector.heard:
        raise JourneyFailure(f"with the defaults the collector heard {len(collector.heard)} requests: "
                             + ", ".join(collector.heard[:10]))
    entries = outbox_entries(journey.profile)
    left = [entry for entry in entries if not str(entry.get("disposition", "")).startswith("held")]
    if left:
        raise JourneyFailure(f"the outbox has {len(left)} requests not held: {left[:3]}")
    # The sinks did mean to report to the collector: its silence is the
    # consent's doing, not a sink that never tried.
    held = {entry.get("channel") for entry in entries
            if entry.get("disposition") == "held: consent off"
            and str(entry.get("address", "")).startswith(collector.address)}
    if not held:
        raise JourneyFailure("no report was held for want of consent: the sinks never addressed the collector")
