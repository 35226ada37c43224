"""What the end-to-end accessibility scripts share: reading the demo through
pyatspi as a screen reader does, and reporting checks.

The scripts are run by run-demo-atspi.sh inside its own X server and D-Bus
session, with the demo already started (its pid in DEMO_PID).
"""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402,F401  (the scripts take it from here)

# The application is named by the program's title, its window by its caption.
TITLE = "OrvekTabControl"
CAPTION = "TOrvekTabControl v1.0.1 Demo"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def finish():
    """Prints the count of failed checks and exits with 1 if there was one."""
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)


def pump(seconds=0.0):
    """Lets the bus deliver replies and events for a while."""
    ctx = GLib.MainContext.default()
    end = time.time() + seconds
    while True:
        while ctx.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.02)


def wait_for(test, seconds=5.0):
    end = time.time() + seconds
    while time.time() < end:
        pump()
        try:
            if test():
                return True
        except Exception:  # an object that went while we looked
            pass
        time.sleep(0.05)
    return False


def apps():
    """The applications on the desktop now (its list follows the registry's
    events, which the main loop delivers)."""
    pump()
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None:
            found.append(a)
    return found


def find_app(seconds=20):
    """The demo's application once it is on the bus, or None."""
    found = []
    wait_for(lambda: found.append(next((a for a in apps() if a.name == TITLE), None)) or found[-1] is not None,
             seconds)
    return found[-1] if found else None


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def demo_pid():
    return int(os.environ["DEMO_PID"])


def ticks_while_waiting(seconds):
    """The clock ticks of CPU the demo uses while this script sleeps."""
    start = cpu_ticks(demo_pid())
    time.sleep(seconds)
    return cpu_ticks(demo_pid()) - start
