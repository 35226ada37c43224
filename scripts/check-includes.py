#!/usr/bin/env python3
"""Checks that every layer includes only itself and the layers it stands on.

The layers and what each stands on are the table under "## Layers" in
docs/conventions.md (one row per folder: | `folder` | `library` | `below`, ... |).
Every quoted #include of a file under platform/ and OrvekTabControl/ that names a
header of the project is checked: it must lie in the including file's own layer
or in one that layer stands on, directly or through others. Each violation is
printed as FILE:LINE: what; the exit status is 1 when there was one, 2 when the
table cannot be read. Run from anywhere: python3 scripts/check-includes.py
"""
import os
import re
import sys

from sourcecheck import report, source_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "docs", "conventions.md")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers():
    """{layer folder: [folders it stands on]} from the conventions' table."""
    with open(TABLE, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^## Layers\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if not m:
        sys.exit("check-includes: no '## Layers' section in docs/conventions.md")
    layers = {}
    for line in m.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        layers[cells[0].strip("`")] = re.findall(r"`([^`]+)`", cells[2])
    for layer, below in layers.items():
        for b in below:
            if b not in layers:
                sys.exit("check-includes: layer %s stands on %s, which the table does not list" % (layer, b))
    if not layers:
        sys.exit("check-includes: the layer table in docs/conventions.md is empty")
    return layers


def closure(layers):
    """{layer: every layer it may include}, itself included; exits on a cycle."""
    reach = {}

    def visit(layer, path):
        if layer in reach:
            return reach[layer]
        if layer in path:
            sys.exit("check-includes: the layers stand on each other: " + " -> ".join(path + [layer]))
        allowed = {layer}
        for b in layers[layer]:
            allowed |= visit(b, path + [layer])
        reach[layer] = allowed
        return allowed

    for layer in layers:
        visit(layer, [])
    return reach


def layer_of(path, layers):
    """The layer a project path lies in (the longest matching folder), or None."""
    best = None
    for layer in layers:
        if path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def main():
    layers = read_layers()
    reach = closure(layers)
    found = []
    for top in sorted({layer.split("/")[0] for layer in layers}):
        for file in source_files(os.path.join(ROOT, top), (".h", ".cpp")):
            path = os.path.relpath(file, ROOT)
            own = layer_of(path, layers)
            if own is None:
                continue
            with open(file, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = layer_of(m.group(1), layers)
                    if target is not None and target not in reach[own]:
                        where = "above" if own in reach[target] else "beside"
                        found.append("%s:%d: %s includes %s, a layer %s it" % (path, number, own, m.group(1), where))
    return report(found, "include(s) across the layers; the order is in docs/conventions.md")


if __name__ == "__main__":
    sys.exit(main())
