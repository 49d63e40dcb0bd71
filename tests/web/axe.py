"""axe-core, the accessibility rules engine, for the browser road: one pinned version, fetched
once with npm from the registry the machine is set up for and checked against the registry's
integrity value, kept in the browser build's cache."""

import base64
import glob
import hashlib
import os
import shutil
import subprocess
import tarfile
import tempfile

VERSION = "4.10.2"
INTEGRITY = ("sha512-RE3mdQ7P3FRSe7eqCWoeQ/Z9QXrtniSjp1wUjt5nRC3WIpz5rSCve6o3fsZ2aCpJtrZjSZgjw"
             "XAoTO5k4tEI0w==")


def cache_folder():
    return os.environ.get("TESSELLARY_WEB_CACHE",
                          os.path.join(os.path.expanduser("~"), ".cache", "tessellary-web"))


def source():
    """The text of axe.min.js."""
    script = os.path.join(cache_folder(), f"axe-core-{VERSION}", "axe.min.js")
    if not os.path.exists(script):
        if not shutil.which("npm"):
            raise RuntimeError("axe-core is fetched with npm, which this machine lacks (it comes "
                               "with Node.js, or as Debian's package npm)")
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run(["npm", "pack", f"axe-core@{VERSION}", "--pack-destination", scratch,
                            "--silent"], check=True, capture_output=True, timeout=300)
            tarball = glob.glob(os.path.join(scratch, "axe-core-*.tgz"))[0]
            with open(tarball, "rb") as packed:
                digest = "sha512-" + base64.b64encode(hashlib.sha512(packed.read()).digest()).decode()
            if digest != INTEGRITY:
                raise RuntimeError(f"axe-core {VERSION} from the registry is not the pinned one: "
                                   f"{digest}")
            with tarfile.open(tarball) as archive:
                text = archive.extractfile("package/axe.min.js").read()
            os.makedirs(os.path.dirname(script), exist_ok=True)
            partial = script + f".{os.getpid()}.tmp"
            with open(partial, "wb") as out:
                out.write(text)
            os.replace(partial, script)
    with open(script, encoding="utf-8") as file:
        return file.read()
