#!/usr/bin/python3
"""scripts/check-layers on the two fixture trees: the good one passes; the wrong one fails and
names every include against the order (file, line, include), and the area the order lacks."""
import pathlib
import subprocess
import sys

repo = pathlib.Path(__file__).resolve().parents[2]
script = repo / "scripts" / "check-layers"
fixtures = repo / "tests" / "fixtures" / "layers"
order = fixtures / "layers.txt"


def run(*args):
    result = subprocess.run([str(script), *map(str, args)], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


failures = []


def expect(what, actual, wanted):
    if actual != wanted:
        failures.append(f"{what}:\n  got    {actual!r}\n  wanted {wanted!r}")


code, lines = run("--order", order, fixtures / "good")
expect("good tree: exit status", code, 0)
expect("good tree: output", lines, [])

wrong = fixtures / "wrong"
code, lines = run("--order", order, wrong)
expect("wrong tree: exit status", code, 1)
expect("wrong tree: output", lines, [
    f'{wrong}/core/base/error.h:4: #include "core/text/lines.h" -- core/base may not include core/text, which lies above it',
    f"{wrong}/core/stray/loose.h:1: area core/stray is not in the layer order; give it a line in the order file",
    f'{wrong}/core/text/lines.cpp:3: #include "core/version.h" -- names no area (core/<area>/..., gui/<area>/... or app/...)',
    f'{wrong}/core/text/lines.cpp:4: #include "gui/controls/button.h" -- core/text may not include gui/controls, which lies above it',
])

code, lines = run("--order", fixtures / "missing.txt", fixtures / "good")
expect("missing order file: exit status", code, 2)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
