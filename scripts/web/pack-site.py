#!/usr/bin/env python3
"""Finishes the built site: its file list, its service worker, and compressed copies of its files.

    scripts/web/pack-site.py SITE WORKER_SOURCE [FIRST...]

Every file of SITE (whatever the build put there) is listed with its size and SHA-256 in
site-files.js, which the page reads for its loading bar, with the FIRST of the files that come
after the first frame, in the order the page fetches them before the others; the service worker
is WORKER_SOURCE after the same list, so the worker changes, and the browser installs it anew,
exactly when a file of the site, that order or the worker's code does. The version is a hash of
them all. Files that shrink get a .gz copy (gzip -9) and, when Debian's brotli is at hand, a .br
copy, made again only when their file is newer.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

LIST = "site-files.js"
WORKER = "service-worker.js"
COMPRESSED = (".gz", ".br")
# Pictures are compressed already; small files gain less than a header costs.
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".css", ".svg", ".ico", ".ttf", ".txt",
                ".md"}
SMALLEST = 1024
# brotli's best level with a 16 MB window: the .wasm comes 11 % smaller than at level 9, for
# about 7 s more of the build, spent again only when the game relinks.
BROTLI = ["brotli", "--quality=11", "--lgwin=24", "--force"]


def site_files(site):
    """The site's own files, by name relative to the site, without generated or compressed ones."""
    out = []
    for path in sorted(site.rglob("*")):
        name = path.relative_to(site).as_posix()
        if path.is_file() and name not in (LIST, WORKER) and path.suffix not in COMPRESSED \
                and not name.startswith(".") and not name.endswith(".tmp"):
            out.append(name)
    return out


def describe(data):
    return {"size": len(data), "sha256": hashlib.sha256(data).hexdigest()}


def write_if_changed(path, text):
    """Keeps the file (and its time) when it already holds the text, so nothing downstream reruns."""
    data = text.encode("utf-8")
    if path.exists() and path.read_bytes() == data:
        return
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)


def compress(path, brotli):
    """Writes path.gz and path.br when they would be older than path; drops a copy that saves nothing."""
    data = path.read_bytes()
    mtime = path.stat().st_mtime_ns
    gz = path.with_name(path.name + ".gz")
    if not gz.exists() or gz.stat().st_mtime_ns < mtime:
        # No name or time in the header, so the same file always packs to the same bytes.
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data) * 0.95:
            tmp = gz.with_name(gz.name + ".tmp")
            tmp.write_bytes(packed)
            os.replace(tmp, gz)
        else:
            gz.unlink(missing_ok=True)
    br = path.with_name(path.name + ".br")
    if brotli and (not br.exists() or br.stat().st_mtime_ns < mtime):
        tmp = br.with_name(br.name + ".tmp")
        subprocess.run(BROTLI + ["--output=" + str(tmp), str(path)], check=True)
        if tmp.stat().st_size < len(data) * 0.95:
            os.replace(tmp, br)
        else:
            tmp.unlink()
            br.unlink(missing_ok=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    site, worker_source, first = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:]
    names = site_files(site)
    absent = [name for name in first if name not in names]
    if absent:
        sys.exit(f"pack-site: not in the site: {' '.join(absent)}")
    files = {name: describe((site / name).read_bytes()) for name in names}
    # The worker's own code counts too: a new worker is a new version, with a cache of its own.
    worker_code = worker_source.read_text(encoding="utf-8")
    lines = [f"{n} {f['sha256']}\n" for n, f in files.items()] + [f"first: {name}\n" for name in first]
    lines += [WORKER + " " + describe(worker_code.encode())["sha256"]]
    version = hashlib.sha256("".join(lines).encode()).hexdigest()[:16]

    header = "// Written by the build: the site's files, their sizes and SHA-256, and the version they make.\n"
    listing = header + "self.brimbleSite = " + json.dumps({"version": version, "files": files, "first": first},
                                                         indent=1) + ";\n"
    write_if_changed(site / LIST, listing)
    # The worker also keeps the list itself, which it checks like every other file.
    with_list = dict(files, **{LIST: describe(listing.encode("utf-8"))})
    worker = (header + "self.brimbleSite = " + json.dumps({"version": version, "files": with_list}, indent=1)
              + ";\n\n" + worker_code)
    write_if_changed(site / WORKER, worker)

    # Copies of files that are gone would be served in their place.
    for path in site.rglob("*"):
        if path.suffix in COMPRESSED and not path.with_suffix("").exists():
            path.unlink()
    brotli = shutil.which("brotli") is not None
    for name in names + [LIST, WORKER]:
        path = site / name
        if path.suffix in COMPRESSIBLE and path.stat().st_size >= SMALLEST:
            compress(path, brotli)
    print(f"site: {len(names)} files, version {version}{'' if brotli else ' (no brotli: .gz copies only)'}")


if __name__ == "__main__":
    main()
