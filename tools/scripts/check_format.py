#!/usr/bin/env python3
"""Fails on a tracked C++ source that clang-format would change, naming each and how to mend them all."""
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

WORKERS = 3
BATCH = 100


def tracked_sources(root):
    listed = subprocess.run(["git", "ls-files", "-z", "--", "*.h", "*.cpp"], cwd=root, check=True, capture_output=True)
    return [root / name for name in listed.stdout.decode().split("\0") if name and (root / name).exists()]


def warned_of(paths):
    """The files of which a dry run warns, which is quick over many at once."""
    warned = subprocess.run(["clang-format", "--dry-run", *map(str, paths)], capture_output=True, text=True).stderr
    return [path for path in paths if f"{path}:" in warned]


# A dry run may warn of a change that changes nothing, so the formatted text is compared with the file's own.
def is_formatted(path):
    formatted = subprocess.run(["clang-format", str(path)], cwd=path.parent, check=True, capture_output=True)
    return formatted.stdout == path.read_bytes()


def unformatted(root, paths):
    batches = [paths[start:start + BATCH] for start in range(0, len(paths), BATCH)]
    with ThreadPoolExecutor(WORKERS) as pool:
        suspects = [path for batch in pool.map(warned_of, batches) for path in batch]
        return [path.relative_to(root) for path, ok in zip(suspects, pool.map(is_formatted, suspects)) if not ok]


if __name__ == "__main__":
    ROOT = Path(__file__).resolve().parents[2]
    found = unformatted(ROOT, tracked_sources(ROOT))
    if found:
        sys.exit("\n".join(f"{path}: not formatted as .clang-format says" for path in found) +
                 "\n`make format` formats the files that differ from main, `make format ALL=1` every one.")
