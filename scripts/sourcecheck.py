"""What the source checks (check-names.py, check-includes.py) share: the
files they read and how they report what they found."""
import os
import sys


def source_files(top, endings):
    """The files under the folder top whose names end with one of endings,
    folder by folder and name by name in sorted order."""
    for base, _, files in sorted(os.walk(top)):
        for name in sorted(files):
            if name.endswith(endings):
                yield os.path.join(base, name)


def report(found, summary):
    """Prints each finding (FILE:LINE: what) and, when there is one, the
    summary with their count to standard error; answers the exit status."""
    for line in found:
        print(line)
    if found:
        print("%d %s" % (len(found), summary), file=sys.stderr)
        return 1
    return 0
