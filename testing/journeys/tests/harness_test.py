#!/usr/bin/python3
"""The journeys' harness under the sanitizers: a program of a session that
meets a fault leaves a report the journey fails on, and a leak report
counts only the leaks of code with names.

    /usr/bin/python3 harness_test.py --freed-read PATH
"""

import argparse
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from journeys import sanitizer  # noqa: E402
from journeys.journey import Journey  # noqa: E402

FREED_READ = None

# A leak report as the sanitizer writes it, trimmed to the blocks that matter.
LEAKS = """
=================================================================
==1==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 128 byte(s) in 1 object(s) allocated from:
    #0 0x7f441a2b78d5 in __interceptor_realloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:85
    #1 0x7f4415abfed5  (<unknown module>)

Indirect leak of 168 byte(s) in 1 object(s) allocated from:
    #0 0x7eff35eb94c8 in operator new(unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:95
    #1 0x55b14b042dc0 in Observe ../Shared/Kv.Shared.Types/Async/FireAndForget.h:28

{direct}
SUMMARY: AddressSanitizer: 9264 byte(s) leaked in 45 allocation(s).
"""
OURS = """Direct leak of 768 byte(s) in 1 object(s) allocated from:
    #0 0x7fd0b68b94c8 in operator new(unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:95
    #1 0x5641fe1bc71b in Kestrova::Save() Source/Kv.App/Save.cpp:135
"""


class SanitizerReports(unittest.TestCase):
    def test_a_freed_read_leaves_the_report_the_journey_fails_on(self):
        artifacts = tempfile.TemporaryDirectory(prefix="kv-harness-")
        self.addCleanup(artifacts.cleanup)
        journey = Journey("HarnessFreedRead", FREED_READ, artifacts.name)
        journey.start()
        try:
            process = journey.launch()
            self.assertEqual(journey.wait_for_exit(process, "the freed read"), 1)
        finally:
            reports = journey.close()
        self.assertEqual(len(reports), 1)
        self.assertIn("heap-use-after-free", reports[0][1])
        self.assertIn("freed_read.cpp", reports[0][1])

    def test_only_named_direct_leaks_count(self):
        cases = [
            ("a driver's leak and a suspended flow's", "", 0),
            ("a leak of ours beside them", OURS, 1),
        ]
        for what, direct, counted in cases:
            with self.subTest(what):
                leaks = sanitizer.counted_leaks(LEAKS.format(direct=direct))
                self.assertEqual(len(leaks), counted)
                if counted:
                    self.assertIn("Kestrova::Save()", leaks[0])

    def test_a_plain_program_reads_as_not_instrumented(self):
        self.assertTrue(sanitizer.instrumented(FREED_READ))
        self.assertFalse(sanitizer.instrumented(sys.executable))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--freed-read", required=True)
    options, rest = parser.parse_known_args()
    FREED_READ = os.path.abspath(options.freed_read)
    unittest.main(argv=[sys.argv[0], *rest])
