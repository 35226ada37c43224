#!/usr/bin/env python3
"""Checks the naming rules of docs/conventions.md that a machine can read.

Over every C++ file under the given directories (platform/ by default), outside
comments and literals:

- a signed 64-bit integer is spelled Int64: no int64_t (but in the one alias that
  defines Int64) and no i64 alias;
- named constants carry no k prefix (kName);
- no data member of a class, struct or union has a one-letter name, but for the
  coordinates X and Y and the published ones listed in PUBLISHED.

Each violation is printed as FILE:LINE: what; the exit status is 1 when there was
one. Run from anywhere: python3 scripts/check-names.py [DIR...]
"""
import os
import re
import sys

from sourcecheck import report as report_found, source_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# One-letter names that are the written-out ones: a point's coordinates, X
# and Y as the class library's TPoint names them (and x, y as Win32's POINT).
COORDINATES = {"X", "Y"}
PUBLISHED = {("POINT", "x"), ("POINT", "y")}

# The one line allowed to name the standard type: the alias that defines Int64.
INT64_ALIAS = re.compile(r"^\s*using\s+Int64\s*=\s*(std::)?int64_t\s*;")


def strip(text):
    """The text with comments, string and character literals blanked (newlines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # A digit separator (1'000) is not a literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() and \
                    not re.match(r"[uUL8]", text[i - 1]):
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else " " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def top_level_split(s, seps):
    """Splits s at the characters in seps that stand outside (), [], {} and <>."""
    parts, depth, cur = [], 0, []
    for ch in s:
        if ch in "([{<":
            depth += 1
        elif ch in ")]}>":
            depth = max(0, depth - 1)
        if ch in seps and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def member_names(statement):
    """The names a class-scope statement declares as data members (none for functions and the like)."""
    s = re.sub(r"^\s*(public|private|protected)\s*:", "", statement).strip()
    s = re.sub(r"\[\[[^\]]*\]\]", "", s).strip()
    if not s or re.match(r"(using|typedef|friend|static_assert|template|enum|return|namespace)\b", s):
        return []
    if s.startswith("~") or "operator" in s:
        return []
    head = top_level_split(s, "=")[0]
    head = top_level_split(head, "{")[0].rstrip()
    if head.endswith(")") or re.search(r"\)\s*(const|override|final|noexcept|&|&&|\s)*$", head):
        return []
    names = []
    for part in top_level_split(head, ","):
        part = re.sub(r"\[[^\]]*\]", "", part)
        part = part.split(":")[0] if re.search(r":\s*\d+\s*$", part) else part
        m = re.search(r"([A-Za-z_]\w*)\s*$", part)
        if m:
            names.append(m.group(1))
    return names


def check_members(path, text, report):
    """One-letter data members: follows braces, reading the statements of class bodies."""
    stack = []  # (kind, name) per open brace: kind is "class", "enum", "ns" or "block"
    start = 0
    line_of = lambda pos: text.count("\n", 0, pos) + 1
    for pos, ch in enumerate(text):
        if ch == "{":
            header = text[start:pos]
            kind, name = "block", ""
            inside_class = stack and stack[-1][0] == "class"
            if re.search(r"\b(namespace|extern)\b", header) and "(" not in header:
                kind = "ns"
            elif re.search(r"\benum\b", header) and "(" not in header:
                kind = "enum"
            elif re.search(r"\b(class|struct|union)\b", header) and "(" not in header.split("=")[0]:
                m = re.search(r"\b(?:class|struct|union)\s+(?:alignas\s*\([^)]*\)\s*)?([A-Za-z_]\w*)", header)
                kind, name = "class", m.group(1) if m else ""
            elif inside_class and not re.search(r"[)\]]\s*(const|override|final|noexcept|mutable|->[^{]*)?\s*$|"
                                                r"\b(try|else|do)\s*$", header):
                # A brace initialiser of a member (Integer X{0};): part of the statement.
                kind = "init"
            stack.append((kind, name, start if kind in ("init", "enum") else None))
            if kind not in ("init", "enum"):
                start = pos + 1
        elif ch == "}":
            if stack:
                kind, _, begun = stack.pop()
                if kind in ("init", "enum"):
                    continue  # the statement goes on after an initialiser or an enumeration
            start = pos + 1
        elif ch == ";":
            if stack and stack[-1][0] == "class":
                cls = stack[-1][1]
                for name in member_names(text[start:pos]):
                    if len(name) == 1 and name not in COORDINATES and (cls, name) not in PUBLISHED:
                        report(path, line_of(pos), "one-letter member '%s' of %s" % (name, cls or "an unnamed class"))
            if not stack or stack[-1][0] not in ("init", "enum"):
                start = pos + 1


def check_file(path, report):
    with open(path, encoding="utf-8", errors="replace") as f:
        raw = f.read()
    text = strip(raw)
    for number, line in enumerate(text.split("\n"), 1):
        if re.search(r"(?<![\w])(std::)?int64_t\b", line) and not INT64_ALIAS.match(line):
            report(path, number, "int64_t: write Int64")
        if re.search(r"\bi64\b", line):
            report(path, number, "i64: write Int64")
        for m in re.finditer(r"\bk[A-Z]\w*", line):
            report(path, number, "constant %s: named constants take no k prefix" % m.group(0))
    check_members(path, text, report)


def main(argv):
    dirs = argv[1:] or ["platform"]
    found = []

    def report(path, line, what):
        found.append("%s:%d: %s" % (os.path.relpath(path, ROOT), line, what))

    for d in dirs:
        d = d if os.path.isabs(d) else os.path.join(ROOT, d)
        for path in source_files(d, (".h", ".hpp", ".cpp", ".cc")):
            check_file(path, report)
    return report_found(found, "naming violation(s); the rules are in docs/conventions.md")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
