"""A user with a microphone (here a sound server whose input hears a steady
tone) picks the sound note tool, taps the page and chooses Record. They start
the recorder, stop it once its clock shows three seconds, and add the note.
Saved with Ctrl+S, the file holds one sound annotation on the page whose
embedded recording lasts about three seconds."""

import base64
import json
import os
import re

from journeys import judge, steps
from journeys.wait import JourneyFailure, wait_until

SAVE_SECONDS = 30
SERVER_SECONDS = 20
# A steady tone played into a sink nobody hears, its monitor as the input.
SOUND_MODULES = ["module-null-sink sink_name=null", "module-sine sink=null frequency=440",
                 "module-remap-source master=null.monitor source_name=tone", "module-always-sink"]
RECORDED_SECONDS = 3
# The capture begins a moment after the clock on a loaded machine.
LEAST_SECONDS, MOST_SECONDS = 1.5, 5.0


def start_sound_server(journey):
    """The session's own sound server, at the place a desktop's stands
    ($XDG_RUNTIME_DIR/pulse/native), the tone the default input."""
    arguments = ["pulseaudio", "-n", "--daemonize=no", "--system=no", "--exit-idle-time=-1",
                 "--use-pid-file=no", "--disable-shm=yes"]
    for module in SOUND_MODULES + ["module-native-protocol-unix auth-anonymous=1"]:
        arguments += ["-L", module]
    journey.session.spawn("sound-server", arguments)
    wait_until(lambda: "tone" in journey.session.run(["pactl", "list", "short", "sources"], check=False),
               SERVER_SECONDS, "the sound server and its input")
    journey.session.run(["pactl", "set-default-source", "tone"])


# MPEG audio: bit rates (kbit/s) of layer III by version, sample rates by version.
BITRATES = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
            2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
SAMPLE_RATES = {1: [44100, 48000, 32000], 2: [22050, 24000, 16000], 25: [11025, 12000, 8000]}


def mp3_seconds(data):
    """The length of an MP3 stream, from its frames' headers."""
    at, seconds = 0, 0.0
    if data[:3] == b"ID3" and len(data) > 10:
        at = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F))
    while at + 4 <= len(data):
        header = int.from_bytes(data[at:at + 4], "big")
        if header >> 21 != 0x7FF:
            at += 1
            continue
        version = {3: 1, 2: 2, 0: 25}.get((header >> 19) & 3)
        layer, rate_index = (header >> 17) & 3, (header >> 10) & 3
        bitrate = BITRATES[1 if version == 1 else 2][(header >> 12) & 15] if (header >> 12) & 15 < 15 else 0
        if version is None or layer != 1 or rate_index == 3 or bitrate == 0:
            at += 1
            continue
        rate = SAMPLE_RATES[version][rate_index]
        samples = 1152 if version == 1 else 576
        length = samples // 8 * bitrate * 1000 // rate + ((header >> 9) & 1)
        seconds += samples / rate
        at += max(length, 1)
    return seconds


def embedded_recordings(path):
    """The embedded files' data of the PDF, decoded."""
    code, out, err = judge._tool(["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=inline",
                                  "--decode-level=generalized", path])
    if code not in (0, 3):
        raise JourneyFailure(f"qpdf --json failed ({code}): {err.strip()}")
    objects = json.loads(out)["qpdf"][1]
    found = []
    for entry in objects.values():
        stream = entry.get("stream") if isinstance(entry, dict) else None
        if stream and stream.get("dict", {}).get("/Type") == "/EmbeddedFile" and "data" in stream:
            found.append(base64.b64decode(stream["data"]))
    return found


def run(journey):
    start_sound_server(journey)
    report = journey.pdf("Notes.pdf", [["Notes", "Say something here."]])
    app = journey.start_app(report)
    steps.continue_without_an_account(app)
    steps.wait_for_drawn_page(app, 1)

    # The sound note is in the catalogue's Insert group.
    app.click(app.wait_for_control("Add a tool"))
    app.click(app.wait_for_control("Insert"))
    app.click(app.wait_for_control("Add Sound note"))
    steps.pick_tool(app, "Sound note")
    page = app.visible_part(app.page_extents(1))
    journey.input.click(page.at(0.2, 0.2))
    app.click(app.wait_for_control("Record"))
    app.click(app.wait_for_control("Start"))
    stop = app.wait_for_control("Stop")
    app.wait_for("label", re.compile(rf"^00:00:0{RECORDED_SECONDS}$"), timeout=30)
    app.click(stop)
    journey.screenshot("sound-review.png")
    app.click(app.wait_for_control("Add"))
    app.wait_for_gone("push button", "Add")

    before = os.path.getmtime(report)
    app.key("ctrl+s")
    app.wait_until(lambda: os.path.getmtime(report) != before and judge.annotations(report, "/RichMedia")
                   or judge.annotations(report, "/Sound"), "Notes.pdf saved with the sound note",
                   timeout=SAVE_SECONDS)
    judge.check_pdf(report)
    notes = judge.annotations(report, "/RichMedia") + judge.annotations(report, "/Sound")
    if len(notes) != 1 or notes[0][0] != 1:
        raise JourneyFailure(f"the file holds {len(notes)} sound annotations, not one on page 1")
    lengths = [mp3_seconds(data) for data in embedded_recordings(report)]
    if not any(LEAST_SECONDS <= seconds <= MOST_SECONDS for seconds in lengths):
        raise JourneyFailure(f"the embedded recordings last {lengths} s, not about {RECORDED_SECONDS} s")
