"""AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer reports of
the programs a session starts.

A program built with the sanitizers (build-asan-app) reads its runtime's
options from these variables and writes each report to a file of the
session's own, named after its process; a plain build ignores them. A
journey fails on any such report, even when the program went on or ended
quietly: a freed read that happens not to crash is still a fault.

Leaks are not checked by default: the quit leaves work in flight (a delay,
a fade, a save begun as a tab goes) suspended for good, and whether its
frames then read as leaked depends on how far that work got, so a leak
check at the end of a journey would fail by chance. ASAN_OPTIONS=detect_leaks=1
turns it on for a run; then only direct leaks count (a suspended flow's
frames and the states they await point at each other, so they read as
indirect), less those tools/lsan.supp names, and less those none of whose
frames has a name: the GL driver's, which the display's close unloads
before the check (ours always have names).
"""

import glob
import os
import re
import subprocess

# tools/lsan.supp: leaks inside libraries built without the sanitizer,
# each with its reason; the project's own code gets none.
SUPPRESSIONS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "..", "..", "..", "tools", "lsan.supp"))
REPORT_NAME = "sanitizer"
LEAK_REPORT = "ERROR: LeakSanitizer: detected memory leaks"
FRAME = re.compile(r"^\s*#(\d+) 0x[0-9a-f]+ (in )?")


def environment(folder):
    """The runtime options for every program of a session, its reports in
    folder. The outer environment's own options come last and so win
    (ASAN_OPTIONS=fast_unwind_on_malloc=0 for whole stacks through Qt)."""
    log = f"log_path={os.path.join(folder, REPORT_NAME)}"
    options = {
        # The app's own crash handler would only note a crash for its next
        # start: the sanitizer keeps its handlers and reports every crash,
        # its stack named.
        "ASAN_OPTIONS": [log, "halt_on_error=1", "detect_leaks=0", "abort_on_error=0",
                         "allow_user_segv_handler=0", "handle_abort=1"],
        "UBSAN_OPTIONS": [log, "halt_on_error=1", "print_stacktrace=1"],
        # The engine's display lists keep their objects' pointers at 4-byte
        # offsets, where the leak check would not see them by default.
        "LSAN_OPTIONS": [f"suppressions={SUPPRESSIONS}", "print_suppressions=0", "use_unaligned=1"],
    }
    for name, values in options.items():
        if os.environ.get(name):
            values.append(os.environ[name])
    return {name: ":".join(values) for name, values in options.items()}


def instrumented(program):
    """Whether program was built with AddressSanitizer (it needs its runtime)."""
    result = subprocess.run(["readelf", "--dynamic", program], capture_output=True, text=True, check=False)
    return "libasan" in result.stdout


def counted_leaks(text):
    """The direct leaks of a leak report that count, each its block of text."""
    counted = []
    for block in text.split("\n\n"):
        if not block.lstrip().startswith("Direct leak"):
            continue
        callers = [line for line in block.splitlines() if (match := FRAME.match(line)) and match.group(1) != "0"]
        if any(FRAME.match(line).group(2) for line in callers):
            counted.append(block.strip())
    return counted


def reports(folder):
    """Each report written in folder that fails a journey: (path, what it says),
    oldest process first."""
    found = []
    for path in sorted(glob.glob(os.path.join(folder, REPORT_NAME + ".*")), key=os.path.getmtime):
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        if not text.strip():
            continue
        if LEAK_REPORT not in text:
            found.append((path, text))
            continue
        leaks = counted_leaks(text)
        if leaks:
            found.append((path, "\n\n".join([LEAK_REPORT, *leaks, f"(the whole report: {os.path.basename(path)})"])))
    return found
