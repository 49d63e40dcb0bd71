#!/usr/bin/env python3
"""Tells apart, in CTest's JUnit results, the failures that are only LeakSanitizer's own tracer
crashing at exit ("Tracer caught signal 11"): a known fault of the sanitizer runtime under load,
which stops the leak check before it runs and says nothing of the test. Such a test is worth one
more run; any other failure stands.

usage: tracer_crashes.py RESULTS.xml
Prints a CTest regular expression naming the tests to run again and exits 0 when every failure
is a tracer crash; prints the other failures and exits 1 otherwise (or when nothing failed)."""
import re
import sys
import xml.etree.ElementTree as ElementTree

CRASH = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")
# Words of a real verdict: a failed assertion, a leak, memory misuse, undefined behaviour.
VERDICTS = ("[  FAILED  ]", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer: detected",
            "runtime error:")


def is_tracer_crash(output):
    return all(word in output for word in CRASH) and not any(v in output for v in VERDICTS)


def split_failures(results_path):
    crashes, others = [], []
    for case in ElementTree.parse(results_path).getroot().iter("testcase"):
        if case.get("status") != "fail":
            continue
        output = case.findtext("system-out") or ""
        (crashes if is_tracer_crash(output) else others).append(case.get("name"))
    return crashes, others


def main(argv):
    crashes, others = split_failures(argv[1])
    if others or not crashes:
        print("\n".join(others))
        return 1
    print("^(" + "|".join(re.escape(name) for name in crashes) + ")$")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
