#!/usr/bin/python3
"""Makes a browser build folder ready to install and to serve: writes its service worker
(sw.js, from web/offline/sw.js) with the build's files and their SHA-256, the cache being named
after a hash of them all, and a brotli and a gzip copy beside every file that compresses, for
scripts/serve-web or any static host to send with a Content-Encoding.

  web/offline/pack.py BUILD_DIR

Compressed copies newer than their file are kept, so a build that changed one file packs fast.
"""

import gzip
import hashlib
import json
import os
import sys

import brotli

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "sw.js")

# What the page loads, icons and manifest included: an installed game opens with no network.
OFFLINE = ("index.html", "single-tab.js", "page.js", "page.css", "manifest.webmanifest", "gapdrive.js", "gapdrive.wasm",
           "gapdrive.data", "icons/icon.svg", "icons/icon-192.png", "icons/icon-512.png",
           "icons/icon-maskable-512.png")
COMPRESSIBLE = (".html", ".js", ".css", ".wasm", ".data", ".svg", ".webmanifest", ".json")


def digest(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def compress(path):
    """Writes path.br and path.gz unless they are newer than path."""
    with open(path, "rb") as file:
        data = None
        for suffix, pack in ((".br", lambda raw: brotli.compress(raw, quality=11)),
                             (".gz", lambda raw: gzip.compress(raw, 9, mtime=0))):
            target = path + suffix
            if os.path.isfile(target) and os.path.getmtime(target) >= os.path.getmtime(path):
                continue
            if data is None:
                data = file.read()
            packed = pack(data)
            with open(target + ".tmp", "wb") as out:
                out.write(packed)
            os.replace(target + ".tmp", target)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[1]
    missing = [name for name in OFFLINE if not os.path.isfile(os.path.join(folder, name))]
    if missing:
        print(f"pack.py: {folder} lacks {', '.join(missing)}: build the web preset first", file=sys.stderr)
        return 1
    files = {name: digest(os.path.join(folder, name)) for name in OFFLINE}
    version = hashlib.sha256("".join(f"{name} {files[name]}\n" for name in OFFLINE).encode()).hexdigest()[:16]
    with open(TEMPLATE) as file:
        worker = file.read()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(files, indent=2))
    target = os.path.join(folder, "sw.js")
    old = open(target).read() if os.path.isfile(target) else None
    if old != worker:
        with open(target + ".tmp", "w") as file:
            file.write(worker)
        os.replace(target + ".tmp", target)
    for name in OFFLINE + ("sw.js",):
        if name.endswith(COMPRESSIBLE):
            compress(os.path.join(folder, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
