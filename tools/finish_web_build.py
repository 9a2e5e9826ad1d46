#!/usr/bin/env python3
"""Finishes a browser build folder: writes its service worker with the build's version and file list, then the
precompressed copies (name.br, name.gz) a host sends to browsers that accept them.

    python3 tools/finish_web_build.py BUILD_FOLDER [--worker web/sw.js] [--cache DIR]

The version is a hash of every file of the build (paths and contents), so any change to any file makes a new
service worker, which is what tells a browser that a new build is out. The worker itself is not in its list:
the browser fetches and compares it on its own.

Compressing is slow at the best levels (brotli -q 11 takes seconds on the wasm), so with --cache the copies
are kept by content hash and an unchanged file costs a copy. Debian's brotli and gzip do the work
(scripts/setup-web.sh installs them); gzip -n leaves out the name and time, so the copies are reproducible.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

WORKER = "sw.js"
COMPRESSED = {".br": ["brotli", "-q", "11", "-c"], ".gz": ["gzip", "-9", "-n", "-c"]}
# Formats that are compressed already gain nothing.
INCOMPRESSIBLE = (".png", ".jpg", ".jpeg", ".webp", ".gif", ".woff2")
BUILD_PATTERN = re.compile(r"/\* BUILD \*/.*?/\* BUILD \*/", re.S)


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        while chunk := f.read(1 << 20):
            digest.update(chunk)
    return digest.hexdigest()


def build_files(folder):
    """The build's files as (path relative to the folder, with '/'), sorted; no worker, no compressed copies."""
    files = []
    for base, dirs, names in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in names:
            if name.startswith(".") or name.endswith(tuple(COMPRESSED)):
                continue
            relative = os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/")
            if relative != WORKER:
                files.append(relative)
    return sorted(files)


def build_version(listed):
    digest = hashlib.sha256()
    for entry in listed:
        digest.update(("%s %s\n" % (entry["sha256"], entry["path"])).encode())
    return digest.hexdigest()[:16]


def write_worker(folder, template_path, listed):
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    if not BUILD_PATTERN.search(template):
        sys.exit("finish_web_build: %s has no /* BUILD */ ... /* BUILD */ block to fill" % template_path)
    build = {"version": build_version(listed), "files": listed}
    stamp = "/* BUILD */ " + json.dumps(build, indent=1) + " /* BUILD */"
    with open(os.path.join(folder, WORKER), "w", encoding="utf-8") as f:
        f.write(BUILD_PATTERN.sub(lambda _: stamp, template))
    return build["version"]


def compress(path, suffix, cache, sha256):
    """Writes path + suffix (from the cache when it holds this content); drops a copy that is no smaller."""
    target = path + suffix
    cached = os.path.join(cache, sha256 + suffix) if cache else None
    if cached and os.path.isfile(cached):
        shutil.copyfile(cached, target)
    else:
        with open(path, "rb") as source, open(target, "wb") as out:
            subprocess.run(COMPRESSED[suffix], stdin=source, stdout=out, check=True)
        if cached:
            os.makedirs(cache, exist_ok=True)
            scratch = tempfile.NamedTemporaryFile(dir=cache, delete=False)
            scratch.close()
            shutil.copyfile(target, scratch.name)
            os.replace(scratch.name, cached)   # a build cut short leaves no half-written copy in the cache
    if os.path.getsize(target) >= os.path.getsize(path):
        os.remove(target)
        return None
    return os.path.getsize(target)


def compress_all(folder, cache):
    for tool in {command[0] for command in COMPRESSED.values()}:
        if shutil.which(tool) is None:
            sys.exit("finish_web_build: '%s' is missing; run scripts/setup-web.sh" % tool)
    sizes = {}
    for relative in build_files(folder) + [WORKER]:
        path = os.path.join(folder, relative)
        for suffix in COMPRESSED:
            if os.path.exists(path + suffix):
                os.remove(path + suffix)   # a copy of an earlier build's file must never outlive it
        if relative.lower().endswith(INCOMPRESSIBLE):
            continue
        sha256 = sha256_of(path)
        sizes[relative] = {suffix: compress(path, suffix, cache, sha256) for suffix in COMPRESSED}
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--worker", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web",
                                                         WORKER), help="the service worker's template")
    parser.add_argument("--cache", help="a folder that keeps compressed copies by content hash")
    args = parser.parse_args()
    listed = [{"path": p, "sha256": sha256_of(os.path.join(args.folder, p))} for p in build_files(args.folder)]
    version = write_worker(args.folder, args.worker, listed)
    sizes = compress_all(args.folder, args.cache)
    raw = sum(os.path.getsize(os.path.join(args.folder, p)) for p in sizes)
    brotli = sum(s[".br"] or os.path.getsize(os.path.join(args.folder, p)) for p, s in sizes.items())
    print("finish_web_build: build %s, %d files; compressed ones %d KiB, as brotli %d KiB" %
          (version, len(listed) + 1, raw // 1024, brotli // 1024))


if __name__ == "__main__":
    main()
