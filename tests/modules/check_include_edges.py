#!/usr/bin/env python3
"""Fails when a module under src/ includes a module it must not, or includes Qt outside platform.

Usage: check_include_edges.py SRC_DIR
A module is a folder of SRC_DIR; an edge is an `#include "<module>/..."` in any of its files
(subfolders too). The files directly in SRC_DIR are the program, which may include any module.
A module folder without a row below fails too: a new module states what it builds on.
"""
import pathlib
import re
import sys

# Which modules each module may include: each builds only on the ones below it, so no include
# runs back up a layer and none closes a cycle.
ALLOWED = {
    "common": set(),
    "json": {"common"},
    "records": {"common", "json"},
    "variables": {"common", "records"},
    "secrets": {"common", "records"},
    "storage": {"common", "json", "records", "secrets", "variables"},
    "request": {"common", "records"},
    "curl_command": {"common", "records", "request"},
    "collections": {"common", "json", "records", "secrets", "storage"},
    "platform": {"common"},
    "screen_parts": {"common", "json", "platform", "records", "request"},
    "history_window": {"common", "platform", "records", "screen_parts", "storage"},
    "ui": {
        "common",
        "curl_command",
        "history_window",
        "json",
        "platform",
        "records",
        "request",
        "screen_parts",
        "storage",
        "variables",
    },
}

# Known violations, allowed only until the changes that remove them are in; add one only with
# the change that removes it in sight, and delete it when its edge is gone.
TEMPORARILY_ALLOWED: set[tuple[str, str]] = set()

# Only the platform layer includes Qt.
QT_MODULES = {"platform"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/')
# The platform's public headers are "platform/<name>.h"; its folders are its own.
PLATFORM_INTERNAL = re.compile(r'^\s*#\s*include\s*"platform/[^"]*/')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s*<(Q[A-Za-z]+|qt[a-z]*)[/>.]")
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def module_files(folder):
    return sorted(p for p in folder.rglob("*") if p.is_file() and p.suffix in SOURCES)


def check(src):
    modules = sorted(p.name for p in src.iterdir() if p.is_dir())
    faults = [f"{m}: a module folder with no row in ALLOWED" for m in modules if m not in ALLOWED]
    for module in modules:
        allowed = ALLOWED.get(module, set()) | {module}
        allowed |= {to for (frm, to) in TEMPORARILY_ALLOWED if frm == module}
        for path in module_files(src / module):
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                where = f"{path.relative_to(src)}:{number}"
                found = INCLUDE.match(line)
                if found and found.group(1) in modules and found.group(1) not in allowed:
                    faults.append(f"{where}: {module} must not include {found.group(1)}/")
                if PLATFORM_INTERNAL.match(line) and module != "platform":
                    faults.append(f"{where}: the platform's internal headers are its own")
                if QT_INCLUDE.match(line) and module not in QT_MODULES:
                    faults.append(f"{where}: only {', '.join(sorted(QT_MODULES))} includes Qt")
    return faults


def main():
    faults = check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print("Module edges are listed in tests/modules/check_include_edges.py.")
        return 1
    print("Every include between modules follows the table.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
