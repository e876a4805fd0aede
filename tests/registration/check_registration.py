#!/usr/bin/env python3
"""Fails when a GoogleTest binary holds a test that no ctest test runs.

Usage: check_registration.py CTEST BUILD_DIR BINARIES_FILE
BINARIES_FILE names every GoogleTest binary of the build, one path a line. Each binary is asked
for its tests (--gtest_list_tests); each ctest test that starts it (directly or through a
wrapper script that gets its path) runs the tests its --gtest_filter selects, or all of them.
"""
import json
import os
import re
import subprocess
import sys


def listed_tests(binary):
    """The full names (Suite.Test) the binary holds, disabled ones included."""
    out = subprocess.run([binary, "--gtest_list_tests"], check=True, capture_output=True,
                         text=True, timeout=120).stdout
    tests, suite = [], None
    for line in out.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        name = line.split("#", 1)[0].rstrip()
        if not line.startswith(" "):
            suite = name
        elif suite is not None:
            tests.append(suite + name.strip())
    return tests


def pattern_regex(patterns):
    """A regex for a ':'-separated list of gtest patterns ('*' and '?' wildcards)."""
    parts = [re.escape(p).replace(r"\*", ".*").replace(r"\?", ".") for p in patterns.split(":") if p]
    return re.compile("^(?:" + "|".join(parts) + ")$") if parts else None


def filter_matcher(gtest_filter):
    """A predicate over full test names with the meaning of --gtest_filter."""
    positive, _, negative = gtest_filter.partition("-")
    include = pattern_regex(positive or "*")
    exclude = pattern_regex(negative)
    return lambda name: bool(include and include.match(name)) and not (
        exclude and exclude.match(name))


def ctest_commands(ctest, build_dir):
    shown = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, check=True,
                           capture_output=True, text=True, timeout=300).stdout
    return [test.get("command", []) for test in json.loads(shown)["tests"]]


def main():
    ctest, build_dir, binaries_file = sys.argv[1:4]
    with open(binaries_file, encoding="utf-8") as f:
        binaries = [os.path.realpath(line.strip()) for line in f if line.strip()]
    commands = ctest_commands(ctest, build_dir)
    missing = {}
    for binary in binaries:
        runs = []
        for command in commands:
            if binary not in (os.path.realpath(arg) for arg in command if os.sep in arg):
                continue
            filters = [a.split("=", 1)[1] for a in command if a.startswith("--gtest_filter=")]
            runs.append(filter_matcher(filters[-1] if filters else "*"))
        unrun = [name for name in listed_tests(binary) if not any(run(name) for run in runs)]
        if unrun:
            missing[binary] = unrun
    for binary, names in missing.items():
        suites = sorted({name.split(".", 1)[0] for name in names})
        print(f"{binary}: {len(names)} tests no ctest test runs, in suites: {', '.join(suites)}")
        for name in names[:20]:
            print(f"    {name}")
    if missing:
        print("Register the binary with quorvel_add_gtests (cmake/TestRegistration.cmake).")
        return 1
    print(f"Every test of {len(binaries)} GoogleTest binaries is run by a ctest test.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
