#!/usr/bin/python3
"""Runs one journey against the built program.

    /usr/bin/python3 run_journey.py NAME --app build/bin/Kv.App --artifacts build/test-artifacts/journeys

NAME is the journey's name (FirstStartWithAFile); its steps are in
cases/first_start_with_a_file.py, a function run(journey).
"""

import argparse
import importlib
import importlib.util
import os
import re
import signal
import sys
import traceback

# The source tree stays as it is checked out.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from journeys.journey import Journey  # noqa: E402
from journeys.wait import JourneyFailure  # noqa: E402


def module_name(name):
    return "cases." + re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()


def journey_step(error):
    """The journey's own line the failure came from, as "file:line: code"."""
    cases = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")
    steps = [frame for frame in traceback.extract_tb(error.__traceback__) if frame.filename.startswith(cases)]
    if not steps:
        return ""
    frame = steps[-1]
    return f"\n  at {os.path.relpath(frame.filename, os.path.dirname(cases))}:{frame.lineno}: {frame.line}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name")
    parser.add_argument("--app", required=True, help="the program to start")
    parser.add_argument("--artifacts", required=True, help="where screenshots and a failure's evidence go")
    parser.add_argument("--keep", action="store_true", help="keep the journey's temporary folder")
    options = parser.parse_args()
    if importlib.util.find_spec(module_name(options.name)) is None:
        print(f"journey {options.name}: no steps at {module_name(options.name)}")
        return 1
    if not os.access(options.app, os.X_OK):
        print(f"journey {options.name}: no program at {options.app} (build Kv.App first)")
        return 1

    journey = Journey(options.name, os.path.abspath(options.app), os.path.abspath(options.artifacts))
    # A runner stopped from outside (CTest's timeout) still stops what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    failed = False
    try:
        journey.start()
        # Only now: the accessibility binding connects to the session's buses.
        steps = importlib.import_module(module_name(options.name))
        steps.run(journey)
    except JourneyFailure as failure:
        failed = True
        print(journey.save_evidence(f"journey {options.name} failed: {failure}{journey_step(failure)}"))
    except Exception:  # noqa: BLE001 - a fault of the journey itself, with its evidence too
        failed = True
        print(journey.save_evidence(f"journey {options.name} broke:\n{traceback.format_exc()}"))
    finally:
        reports = journey.close(keep_files=options.keep)
    for path, text in reports:
        failed = True
        print(f"journey {options.name}: a sanitizer report ({os.path.basename(path)}):\n{text}")
    print(f"journey {options.name}: {'failed' if failed else 'passed'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
