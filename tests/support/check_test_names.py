"""Every CTest name is plain (letters, digits and _ . / -): a parameterised case without a name
generator would carry its printed parameter, raw bytes among it, into the name."""

import json
import re
import subprocess
import sys

listing = subprocess.run(["ctest", "--test-dir", sys.argv[1], "--show-only=json-v1"],
                         capture_output=True, text=True, check=True)
names = [test["name"] for test in json.loads(listing.stdout)["tests"]]
bad = [name for name in names if not re.fullmatch(r"[A-Za-z0-9_./-]+", name)]
for name in bad:
    print(f"not a plain test name: {name!r}")
print(f"{len(names) - len(bad)} of {len(names)} test names are plain")
sys.exit(1 if bad else 0)
