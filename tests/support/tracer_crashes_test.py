"""scripts/tracer_crashes.py: only a test whose one fault is the leak checker's tracer crashing
is run again; a failed assertion or a leak beside the crash, or any other failure, stands."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "tracer_crashes.py")
CRASH = ("Tracer caught signal 11: addr=0x3b08 pc=0x7fe2ea2e80f0\n"
         "==895==LeakSanitizer has encountered a fatal error.\n")


def case(name, status, output):
    failure = '<failure message=""/>' if status == "fail" else ""
    return (f'<testcase name="{name}" classname="{name}" status="{status}">{failure}'
            f"<system-out>{output}</system-out></testcase>")


class TracerCrashes(unittest.TestCase):
    def run_on(self, *cases):
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False) as results:
            results.write("<testsuite>" + "".join(cases) + "</testsuite>")
        try:
            done = subprocess.run([sys.executable, SCRIPT, results.name], capture_output=True,
                                  text=True)
        finally:
            os.unlink(results.name)
        return done.returncode, done.stdout.strip()

    def test_only_tracer_crashes_are_named_for_a_second_run(self):
        status, regex = self.run_on(case("Play/Pixels.A", "fail", "[  PASSED  ] 1 test.\n" + CRASH),
                                    case("e2e.road_kill", "fail", CRASH),
                                    case("fine", "run", CRASH))
        self.assertEqual(status, 0)
        self.assertEqual(regex, r"^(Play/Pixels\.A|e2e\.road_kill)$")

    def test_any_other_failure_stands(self):
        for output in ("[  FAILED  ] Play.A\n" + CRASH,
                       "ERROR: LeakSanitizer: detected memory leaks\n" + CRASH,
                       "src/a.cpp:3: runtime error: signed integer overflow\n" + CRASH,
                       "the window did not close on a key"):
            with self.subTest(output=output.splitlines()[0]):
                status, names = self.run_on(case("crashed", "fail", CRASH),
                                            case("broken", "fail", output))
                self.assertEqual(status, 1)
                self.assertEqual(names, "broken")

    def test_nothing_failed_is_nothing_to_run_again(self):
        self.assertEqual(self.run_on(case("fine", "run", ""))[0], 1)


if __name__ == "__main__":
    unittest.main()
