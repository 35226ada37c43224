"""A screen reader started after the program: the demo, started while the
desktop's accessibility service says no one listens, stays off the bus and
idle, then joins it as soon as the service says accessibility is enabled.

Run by run-demo-atspi.sh (the demo's pid in DEMO_PID).
"""
import subprocess
import time

from screenreader import CAPTION, TITLE, apps, check, find_app, finish, ticks_while_waiting


time.sleep(2.0)  # the demo is up (asking the registry starts the service)
check(TITLE not in [a.name for a in apps()], "not asked for: the demo is not on the bus")
used = ticks_while_waiting(2.0)
check(used <= 2, "not asked for: %d clock ticks of CPU in 2 seconds" % used)

subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                "variant:boolean:true"], check=False, stdout=subprocess.DEVNULL)
app = find_app(10)
check(app is not None, "asked for: the demo joins the bus")
if app is not None:
    frame = app.getChildAtIndex(0)
    check(frame is not None and frame.name == CAPTION and frame.childCount > 0, "asked for: its window and controls")

finish()
