"""The demo on the accessibility bus, as a screen reader sees it.

Run by run-demo-atspi.sh inside its own X server and D-Bus session, with the
demo already started (its pid in DEMO_PID). Reads the demo's tree through
pyatspi, acts through Action, Selection and EditableText, drives the real
window with xdotool, and listens for the events that follow.
"""
import ctypes
import subprocess
import sys

from screenreader import CAPTION, check, find_app, finish, pump, pyatspi, ticks_while_waiting, wait_for


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def named(root, role, name):
    for n in walk(root):
        if n.getRole() == role and n.name == name:
            return n
    return None


def states(node):
    return set(node.getState().getStates())


def action_index(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return i
    return -1


# --- pixels of the screen, read with Xlib through ctypes
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int)]


xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
display = xlib.XOpenDisplay(None)


def picture(x, y, w, h):
    """The pixels of a screen rectangle, as one tuple."""
    img = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, w, h, 0xFFFFFFFF, 2)
    if not img:
        return ()
    pixels = tuple(xlib.XGetPixel(img, i, j) for j in range(0, h, 2) for i in range(0, w, 2))
    xlib.XDestroyImage(img)
    return pixels


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=False)


def click_centre(node):
    x, y, w, h = extents(node)
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")


# --- events heard
events = []


def heard(event):
    try:
        name = event.source.name
    except Exception:
        name = "?"
    events.append((event.type, name, event.detail1))


for kind in ("object:state-changed", "object:children-changed", "object:text-changed", "object:property-change",
             "object:selection-changed", "object:text-caret-moved", "focus:", "window:activate"):
    pyatspi.Registry.registerEventListener(heard, kind)


def saw(kind, name, detail1=None):
    return any(t.startswith(kind) and n == name and (detail1 is None or d == detail1) for t, n, d in events)


app = find_app()
check(app is not None, "the demo's application is on the bus under the program's title")
if app is None:
    sys.exit(1)
frame = app.getChildAtIndex(0)
check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == CAPTION, "its window is a frame named by its caption")
check(pyatspi.STATE_ACTIVE in states(frame), "the window is active")

# --- the whole tree: every component of the main window under its role and name
expected = [
    (pyatspi.ROLE_PANEL, n) for n in ("Tabs", "Colors and Font", "Other", "Margins", "Text Margins")
] + [
    (pyatspi.ROLE_PUSH_BUTTON, n)
    for n in ("Add", "Remove", "BackColor1", "BackColor2", "BoxColor1", "BoxColor2", "Over Color", "Arrow Color",
              "Focus Line Color", "Close Button Color", "Font")
] + [
    (pyatspi.ROLE_CHECK_BOX, n)
    for n in ("Rotate Tabs", "RightToLeft", "RTL Reading", "Draw Close Button", "Draw Custom Close",
              "Draw Custom Arrow")
] + [
    (pyatspi.ROLE_ENTRY, n)
    for n in ("Width", "Height", "Image Tangential Position", "Image Normal Position", "Close Tangential Position",
              "Close Normal Position", "Top", "Left", "Right", "Bottom", "Caption")
] + [
    (pyatspi.ROLE_COMBO_BOX, n) for n in ("Position", "Background Gradinet Direction", "Color Scheme", "Image Index")
] + [
    (pyatspi.ROLE_LABEL, n) for n in ("Width", "Position", "OrvekTabControl", "Version 1.0.1")
] + [(pyatspi.ROLE_PAGE_TAB_LIST, "")]
for role, name in expected:
    check(named(frame, role, name) is not None, "%s %r in the tree" % (str(role), name))
width_label = named(frame, pyatspi.ROLE_LABEL, "Width")
width_edit = named(frame, pyatspi.ROLE_ENTRY, "Width")
relations = {r.getRelationType(): r for r in width_label.getRelationSet()}
check(pyatspi.RELATION_LABEL_FOR in relations and relations[pyatspi.RELATION_LABEL_FOR].getTarget(0) == width_edit,
      "the label Width is the label for its edit")

tabs = named(frame, pyatspi.ROLE_PAGE_TAB_LIST, "")
page_tabs = [tabs.getChildAtIndex(i) for i in range(tabs.childCount)]
page_tabs = [t for t in page_tabs if t.getRole() == pyatspi.ROLE_PAGE_TAB]
check([t.name for t in page_tabs] == ["Pontrel", "Support", "Test Tab 1"], "the three page tabs by caption")
first, support, test_tab = page_tabs
check({pyatspi.STATE_SELECTABLE, pyatspi.STATE_SELECTED, pyatspi.STATE_SHOWING} <= states(first),
      "the first page tab is selectable, selected and showing")
check(pyatspi.STATE_SELECTED not in states(support), "the second page tab is not selected")
sheet = first.getChildAtIndex(0)
check(sheet.getRole() == pyatspi.ROLE_PANEL and named(sheet, pyatspi.ROLE_LABEL, "OrvekTabControl") is not None,
      "a page tab holds its sheet with the sheet's controls")

# --- a page selected through Action: the picture changes, OnChange runs
page_list = named(frame, pyatspi.ROLE_PANEL, "Tabs").getChildAtIndex(0)  # the demo's page list
box = extents(tabs)
before = picture(*box)
support.queryAction().doAction(action_index(support, "select"))
check(wait_for(lambda: pyatspi.STATE_SELECTED in states(support)), "select: the page tab is selected")
check(wait_for(lambda: picture(*box) != before), "select: the control's picture changed")
check(wait_for(lambda: page_list.getChildAtIndex(0).getChildAtIndex(1).getState().contains(pyatspi.STATE_SELECTED)),
      "select: OnChange ran (the demo's page list follows)")
check(wait_for(lambda: saw("object:state-changed:selected", "Support", 1)), "select: state-changed:selected heard")

# --- and through Selection
before = picture(*box)
tabs.querySelection().selectChild(page_tabs.index(test_tab))
check(wait_for(lambda: tabs.querySelection().isChildSelected(2)), "Selection: the third page is selected")
check(wait_for(lambda: picture(*box) != before), "Selection: the picture changed")
check(wait_for(lambda: page_list.getChildAtIndex(0).getChildAtIndex(2).getState().contains(pyatspi.STATE_SELECTED)),
      "Selection: OnChange ran")

# --- an edit's text and caret, and text inserted through EditableText
caption = named(test_tab, pyatspi.ROLE_ENTRY, "Caption")
text = caption.queryText()
check(text.getText(0, -1) == "Test Tab 1", "the Caption edit's text is read")
check(text.setCaretOffset(4) and wait_for(lambda: caption.queryText().caretOffset == 4), "its caret is set and read")
caption.queryEditableText().insertText(10, "0", 1)
check(wait_for(lambda: caption.queryText().getText(0, -1) == "Test Tab 10"), "EditableText: the text is inserted")
check(wait_for(lambda: test_tab.name == "Test Tab 10"), "EditableText: OnChange ran (the page is renamed)")
check(wait_for(lambda: saw("object:text-changed:insert", "Caption", 10)), "text-changed:insert heard")
check(wait_for(lambda: saw("object:property-change:accessible-name", "Test Tab 10")), "the tab's name change heard")

# --- a check box toggled through its action, then a page closed through "close"
draw_close = named(frame, pyatspi.ROLE_CHECK_BOX, "Draw Close Button")
draw_close.queryAction().doAction(action_index(draw_close, "toggle"))
check(wait_for(lambda: pyatspi.STATE_CHECKED in states(draw_close)), "toggle: the check box is checked")
check(wait_for(lambda: action_index(test_tab, "close") >= 0), "with the close button shown, a page tab can close")
check(wait_for(lambda: any(tabs.getChildAtIndex(i).name == "Close" for i in range(tabs.childCount))),
      "the close button is a child of the tab list")
test_tab.queryAction().doAction(action_index(test_tab, "close"))
check(wait_for(lambda: [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)
                        if tabs.getChildAtIndex(i).getRole() == pyatspi.ROLE_PAGE_TAB] == ["Pontrel", "Support"]),
      "close: the page is gone")
check(wait_for(lambda: saw("object:children-changed:remove", "")), "close: children-changed:remove heard")

# --- real input: a click on a check box, Tab to the next control
rotate = named(frame, pyatspi.ROLE_CHECK_BOX, "Rotate Tabs")
events.clear()
click_centre(rotate)
check(wait_for(lambda: saw("object:state-changed:checked", "Rotate Tabs", 1)), "click: state-changed:checked heard")
check(wait_for(lambda: saw("object:state-changed:focused", "Rotate Tabs", 1)), "click: the box took the focus")
xdotool("key", "Tab")
check(wait_for(lambda: saw("object:state-changed:focused", "Width", 1)), "Tab: the Width edit took the focus")
check(wait_for(lambda: saw("focus:", "Width")), "Tab: focus event heard")
xdotool("type", "--delay", "20", "7")
check(wait_for(lambda: saw("object:text-changed:insert", "Width")), "typing: text-changed:insert heard")

# --- no CPU while idle, with accessibility active
pump(1.0)
used = ticks_while_waiting(3.0)
check(used <= 3, "idle: %d clock ticks of CPU in 3 seconds" % used)

finish()
