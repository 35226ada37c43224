"""A screen reader started after the program: the demo, started while the
desktop's accessibility service says no one listens, stays off the bus and
idle, then joins it as soon as the service says accessibility is enabled.

Run by run-demo-atspi.sh (the demo's pid in DEMO_PID).
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

TITLE = "OrvekTabControl"
CAPTION = "TOrvekTabControl v1.0.1 Demo"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def apps():
    # The desktop's list follows the registry's events, which the main loop
    # delivers.
    ctx = GLib.MainContext.default()
    while ctx.iteration(False):
        pass
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None:
            found.append(a)
    return found


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


pid = int(os.environ["DEMO_PID"])
time.sleep(2.0)  # the demo is up (asking the registry starts the service)
check(TITLE not in [a.name for a in apps()], "not asked for: the demo is not on the bus")
start = cpu_ticks(pid)
time.sleep(2.0)
used = cpu_ticks(pid) - start
check(used <= 2, "not asked for: %d clock ticks of CPU in 2 seconds" % used)

subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                "variant:boolean:true"], check=False, stdout=subprocess.DEVNULL)
app = None
end = time.time() + 10
while app is None and time.time() < end:
    app = next((a for a in apps() if a.name == TITLE), None)
    time.sleep(0.2)
check(app is not None, "asked for: the demo joins the bus")
if app is not None:
    frame = app.getChildAtIndex(0)
    check(frame is not None and frame.name == CAPTION and frame.childCount > 0, "asked for: its window and controls")

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
