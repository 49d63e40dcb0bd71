"""Every suite that work_users.cmake names has tests in the binary: a renamed suite would
otherwise drop out of the main-loop run without a word.
usage: check_named_suites.py TEST_BINARY "A.*:B/C.*" """

import subprocess
import sys

listing = subprocess.run([sys.argv[1], "--gtest_list_tests"], capture_output=True, text=True,
                         check=True).stdout
suites = {line.split()[0].rstrip(".") for line in listing.splitlines()
          if line and not line.startswith(" ")}
named = [entry.removesuffix(".*") for entry in sys.argv[2].split(":") if entry]
missing = [name for name in named if name not in suites]
for name in missing:
    print(f"named in work_users.cmake but no such suite: {name}")
print(f"{len(named) - len(missing)} of {len(named)} named suites exist")
sys.exit(1 if missing else 0)
