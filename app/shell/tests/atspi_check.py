#!/usr/bin/python3
"""The program as a screen reader sees it, over the real AT-SPI bus.

Run by atspi_test.sh inside a private session bus, on an X server with a
window manager. Starts the AT-SPI bus and wakes its registry, starts the
program on the virtual controller, then:

- walks the profile page and all ten tabs: every showing control has a name
  and a role that matches what it does;
- opens a profile and changes a mapping through AT-SPI actions only, and
  finds the change in the virtual controller's memory file.

usage: atspi_check.py [dump|fit|double]
  dump: print the tree of each screen instead
  fit:  only that the window and its controls lie wholly on the screen, at
        the desktop's scale as far as the screen holds it
  double: "4K适配" doubles the window's size at once and undoes it
"""
import json
import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

PROGRAM = os.environ["KP_ATSPI_PROGRAM"]
LAUNCHER = os.environ["KP_ATSPI_LAUNCHER"]
WM = os.environ["KP_ATSPI_WM"]
WORK = os.environ["KP_ATSPI_WORK"]
STATE = os.path.join(WORK, "pad.json")
APP_NAME = "KARVONITE-GamePad"
SCREEN_W, SCREEN_H = (int(v) for v in os.environ.get("KP_ATSPI_SCREEN", "1920x1080").split("x"))
DPI = int(os.environ.get("KP_ATSPI_DPI", "144"))

# Roles a user acts on; each needs a name.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "slider",
    "spin button", "page tab", "text", "entry", "menu item", "list item", "dial", "scroll bar",
}
# Roles that say nothing about what a control does.
VAGUE_ROLES = {"unknown", "filler", "panel", "redundant object", "invalid"}

failures = []
children = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def wait_for(what, predicate, seconds):
    """Polls predicate until it returns something true, at most `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SystemExit("FAIL: timed out waiting for " + what)
        time.sleep(0.1)


def session_call(name, path, interface, method, args, reply):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return bus.call_sync(name, path, interface, method, args, reply, Gio.DBusCallFlags.NONE, 5000, None)


def has_owner(name):
    answer = session_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"))
    return answer.unpack()[0]


def start(args, **kwargs):
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT, **kwargs)
    children.append(process)
    return process


def stop_children():
    for process in reversed(children):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(5)


def start_stack():
    start([LAUNCHER, "--launch-immediately"])
    wait_for("the accessibility bus", lambda: has_owner("org.a11y.Bus"), 15)
    # What a screen reader does when it starts: toolkits then talk to the bus.
    session_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                 GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))), None)
    # The registry is started on the accessibility bus when first asked.
    import pyatspi
    wait_for("the registry", lambda: pyatspi.Registry.getDesktop(0) is not None, 15)
    start([WM])
    env = dict(os.environ, LANGUAGE="zh_CN")
    global program_log
    program_log = open(os.path.join(WORK, "program.log"), "w")
    children.append(subprocess.Popen([PROGRAM, "--virtual", "--virtual-state", STATE], env=env, stdout=program_log, stderr=subprocess.STDOUT))
    return pyatspi


def find_app(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP_NAME:
            return app
    return None


def main_frame(pyatspi, app):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRoleName() in ("frame", "window", "filler"):
            if child.getState().contains(pyatspi.STATE_SHOWING) and child.name != "":
                return child
    return None


def walk(pyatspi, node, visit, depth=0):
    """Calls visit(node, depth) for node and every showing descendant."""
    visit(node, depth)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        walk(pyatspi, child, visit, depth + 1)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def find(pyatspi, root, predicate):
    """The first showing node under root for which predicate holds."""
    found = []

    def visit(node, depth):
        if not found and predicate(node):
            found.append(node)

    walk(pyatspi, root, visit)
    return found[0] if found else None


def act(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise SystemExit("FAIL: %s has no action %s" % (describe(node), name))


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def dump(pyatspi, root, title):
    print("== " + title)

    def visit(node, depth):
        try:
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            where = "(%d,%d %dx%d)" % (e.x, e.y, e.width, e.height)
        except NotImplementedError:
            where = ""
        print("  " * depth + describe(node), where, actions_of(node))

    walk(pyatspi, root, visit)


def extents(pyatspi, node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


# What some controls do, by name: they act, so they are pressed.
PRESSED = {"导入", "导出", "编辑", "保存", "重置", "设置", "最小化", "关闭此窗口", "返回配置列表"}


def check_screen(pyatspi, root, title, dumping):
    """Every showing control under root has a name and a role that fits."""
    if dumping:
        dump(pyatspi, root, title)
        return
    problems = []
    frame_box = extents(pyatspi, root)

    def visit(node, depth):
        role = node.getRoleName()
        states = node.getState()
        actions = [a for a in actions_of(node) if a != "SetFocus"]
        focusable = states.contains(pyatspi.STATE_FOCUSABLE)
        inside_combo = node.parent is not None and node.parent.getRoleName() == "list" and \
            node.parent.parent is not None and node.parent.parent.getRoleName() == "combo box"
        if inside_combo:
            return
        control = role in CONTROL_ROLES or bool(actions) or focusable
        if not control:
            return
        what = "%s at (%d,%d %dx%d)" % ((describe(node),) + extents(pyatspi, node))
        if not node.name.strip():
            problems.append("no name: " + what)
        if role in VAGUE_ROLES:
            problems.append("no role that says what it does: " + what)
        if role == "check box" and "Toggle" not in actions:
            problems.append("a check box that cannot be checked: " + what)
        if role in ("check box", "toggle button", "radio button") and node.name in PRESSED:
            problems.append("an action shown as a switch: " + what)
        if role == "push button" and not actions and not focusable:
            problems.append("shows a state but is offered as a button: " + what)
        if role == "push button" and "Press" not in actions and states.contains(pyatspi.STATE_ENABLED):
            problems.append("a button that cannot be pressed: " + what)
        x, y, w, h = extents(pyatspi, node)
        fx, fy, fw, fh = frame_box
        if w > 0 and h > 0 and not (fx - 1 <= x and fy - 1 <= y and x + w <= fx + fw + 1 and y + h <= fy + fh + 1):
            problems.append("outside the window at (%d,%d %dx%d): %s" % (x, y, w, h, what))

    walk(pyatspi, root, visit)
    for p in problems:
        fail("%s: %s" % (title, p))
    print("checked %s: %d problems" % (title, len(problems)), flush=True)


def page_tabs(pyatspi, frame):
    tabs = find(pyatspi, frame, lambda n: n.getRoleName() == "page tab list")
    if tabs is None:
        return None, []
    return tabs, [tabs.getChildAtIndex(i) for i in range(tabs.childCount)
                  if tabs.getChildAtIndex(i) is not None and tabs.getChildAtIndex(i).getRoleName() == "page tab"]


def settle(pyatspi, root):
    """Waits until what shows under root stays the same for a moment (a page
    is built when first shown and filled by the read-back)."""
    def count():
        n = [0]
        walk(pyatspi, root, lambda node, depth: n.__setitem__(0, n[0] + 1))
        return n[0]

    last = [count()]

    def steady():
        time.sleep(0.3)
        now = count()
        same = now == last[0]
        last[0] = now
        return same

    wait_for("the window to settle", steady, 10)


def showing_named(pyatspi, root, role, name_test):
    return find(pyatspi, root, lambda n: n.getRoleName() == role and name_test(n.name))


def read_state():
    try:
        with open(STATE, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def mapping_in_memory(profile, own):
    state = read_state()
    if not state:
        return None
    return state["profiles"][profile]["keyMap"].get(str(own))


def main():
    dumping = len(sys.argv) > 1 and sys.argv[1] == "dump"
    fitting = len(sys.argv) > 1 and sys.argv[1] == "fit"
    doubling = len(sys.argv) > 1 and sys.argv[1] == "double"
    try:
        pyatspi = start_stack()
        app = wait_for("the program on the accessibility bus", lambda: find_app(pyatspi), 30)
        frame = wait_for("its window", lambda: main_frame(pyatspi, app), 30)
        if frame.name != "KARVONITE GamePad":
            fail("the window is called %r" % frame.name)
        # Wholly on the screen, at the desktop's scale as far as the screen
        # holds 1400 x 800 at it, and its controls where they are drawn.
        wait_for("the profiles", lambda: showing_named(pyatspi, frame, "push button", lambda n: n == "配置二：编辑"), 20)
        x, y, w, h = extents(pyatspi, frame)
        scale = min(DPI / 96.0, SCREEN_W / 1400.0, SCREEN_H / 800.0)
        if x < 0 or y < 0 or x + w > SCREEN_W or y + h > SCREEN_H or abs(w - 1400 * scale) > 2 or abs(h - 800 * scale) > 2:
            fail("the window is at (%d,%d %dx%d) on a %dx%d screen at %d dpi; %dx%d expected"
                 % (x, y, w, h, SCREEN_W, SCREEN_H, DPI, round(1400 * scale), round(800 * scale)))
        check_screen(pyatspi, frame, "profile page", dumping)
        if doubling:
            box = showing_named(pyatspi, frame, "check box", lambda n: n == "4K适配")
            for on in (True, False):
                act(box, "Toggle")
                want = (2 if on else 1) * 1400 * scale
                wait_for("the window %s" % ("doubled" if on else "back"),
                         lambda: abs(extents(pyatspi, frame)[2] - want) <= 2, 10)
                x, y, w, h = extents(pyatspi, frame)
                if x < 0 or y < 0 or x + w > SCREEN_W or y + h > SCREEN_H:
                    fail("the window is at (%d,%d %dx%d), off the screen" % (x, y, w, h))
                check_screen(pyatspi, frame, "profile page, 4K %s" % ("on" if on else "off"), dumping)
            return finish()
        if fitting:
            act(showing_named(pyatspi, frame, "push button", lambda n: n == "配置二：编辑"), "Press")
            tabs = wait_for("the tab pages", lambda: page_tabs(pyatspi, frame)[0], 20)
            act(page_tabs(pyatspi, frame)[1][1], "Press")
            wait_for("the key page", lambda: tabs.name.startswith("按"), 10)
            settle(pyatspi, frame)
            check_screen(pyatspi, frame, "key page", dumping)
            return finish()

        # The pencil of profile 2 (not the controller's active one) opens it.
        act(showing_named(pyatspi, frame, "push button", lambda n: n == "配置二：编辑"), "Press")
        tabs = wait_for("the tab pages", lambda: page_tabs(pyatspi, frame)[0], 20)
        for tab in page_tabs(pyatspi, frame)[1]:
            title = tab.name
            act(tab, "Press")
            wait_for("tab " + title, lambda: tabs.name.startswith(title), 10)
            settle(pyatspi, frame)
            check_screen(pyatspi, frame, "tab " + title, dumping)

        # A mapping changed with screen-reader actions only: A sends Q.
        act(page_tabs(pyatspi, frame)[1][1], "Press")
        mapping = wait_for("the mapping of A", lambda: showing_named(
            pyatspi, frame, "push button", lambda n: n.startswith("A：")), 10)
        act(mapping, "Press")
        picker = wait_for("the key picker", lambda: find(pyatspi, frame, lambda n: n.getRoleName() == "dialog"), 10)
        if showing_named(pyatspi, frame, "push button", lambda n: n.startswith("B：")):
            fail("the mapping buttons under the key picker are still showing")
        check_screen(pyatspi, picker, "key picker", dumping)
        keyboard_tab = showing_named(pyatspi, picker, "page tab", lambda n: n == "键盘")
        act(keyboard_tab, "Press")
        key = wait_for("the Q key", lambda: showing_named(pyatspi, picker, "push button", lambda n: n == "Q"), 10)
        act(key, "Press")
        wait_for("A to send Q", lambda: showing_named(pyatspi, frame, "push button", lambda n: n == "A：映射为 Q"), 10)
        act(showing_named(pyatspi, frame, "push button", lambda n: n == "保存"), "Press")
        # Profile 2, A (0xA0) to the keyboard's Q (HID usage 0x14 in byte 1).
        wait_for("the controller to keep A -> Q in profile 2", lambda: mapping_in_memory(1, 0xA0) == 0x14 << 8, 20)
        print("profile 2 in the controller's memory: A sends Q", flush=True)
        return finish()
    finally:
        stop_children()


def finish():
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
