#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks each of the program's windows as a screen reader does, over AT-SPI.

    dbus-run-session -- python3 atspi_walk.py PROGRAM_WINDOWS_SHOW DATA_FOLDER WINDOW...

Starts a private X display and the accessibility bus, opens each window with
program_windows_show, walks its tree from the application down and prints,
per window, how many of its controls carry a name. Fails (status 1) when a
control has none, when the window never appears, or when the bus is not there.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def start_display():
    """An X server on a display number it picks itself (no clash with another one)."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as answer:
        while not number.endswith(b"\n"):
            chunk = answer.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


CONTROL_ROLES = None
ITEM_ROLES = None


def roles(pyatspi):
    global CONTROL_ROLES, ITEM_ROLES
    CONTROL_ROLES = {
        pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
        pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
        pyatspi.ROLE_SLIDER, pyatspi.ROLE_DIAL, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE,
        pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_PAGE_TAB,
        pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
        pyatspi.ROLE_MENU, pyatspi.ROLE_CANVAS, pyatspi.ROLE_IMAGE,
    }
    ITEM_ROLES = {
        pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_ROW,
        pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER, pyatspi.ROLE_COLUMN_HEADER,
        pyatspi.ROLE_ROW_HEADER,
    }


def is_control(pyatspi, node, role):
    if role == pyatspi.ROLE_TEXT:  # a field the user types in, not a read-only text
        return node.getState().contains(pyatspi.STATE_EDITABLE)
    return role in CONTROL_ROLES


def value_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except Exception:
        return None


def walk(pyatspi, node, found, depth=0):
    if node is None or depth > 40:
        return
    state = node.getState()
    if not state.contains(pyatspi.STATE_SHOWING) and depth > 0:
        return
    role = node.getRole()
    if role in ITEM_ROLES:
        return
    if is_control(pyatspi, node, role):
        name = (node.name or "").strip()
        value = value_of(node)
        labels = [(t.getTarget(i).name or "").strip() for t in node.getRelationSet()
                  if t.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(t.getNTargets())]
        labelled = any(labels)
        if role == pyatspi.ROLE_COMBO_BOX:
            # A list box's name here is the item it shows: only a label says what it is for.
            named = labelled
        elif role in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON):
            named = labelled or (name and (value is None or name != value.strip()))
        else:
            named = bool(name) or labelled
        if os.environ.get("ATSPI_WALK_LIST"):
            print(f"    {node.getRoleName()}: «{name}» value «{value}» labelled by {labels}")
        if not named:
            found["unnamed"].append(f"{node.getRoleName()} «{name[:30]}»")
        else:
            found["named"] += 1
    for i in range(node.childCount):
        try:
            walk(pyatspi, node.getChildAtIndex(i), found, depth + 1)
        except Exception as error:  # an object gone while walked
            found["errors"].append(str(error))


def wait_for_bus(timeout):
    """True once the accessibility bus answers on the session bus: a program
    started before that looks for it once, finds none, and never registers."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                 "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if answer.returncode == 0:
            return True
        time.sleep(0.1)
    return False


def walk_settled(pyatspi, app, timeout):
    """Walks the application until every control is named or the time is up:
    a window sets some names after its first layout (texts read from the
    language file), so one early walk can meet a control not named yet."""
    deadline = time.monotonic() + timeout
    while True:
        found = {"named": 0, "unnamed": [], "errors": []}
        walk(pyatspi, app, found)
        total = found["named"] + len(found["unnamed"])
        if (total > 0 and not found["unnamed"] and not found["errors"]) or time.monotonic() >= deadline:
            return found
        time.sleep(0.3)


def pump_events():
    """Delivers the accessibility bus's pending signals: the client keeps the
    desktop's list of applications from them, so without this a program that
    registered after the list was first read stays unseen."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def find_application(pyatspi, pid, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump_events()
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    window = app.getChildAtIndex(0)
                    if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
                        return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, data = sys.argv[1], sys.argv[2]
    os.makedirs(data, exist_ok=True)
    windows = sys.argv[3:]
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("atspi_walk: no session bus (run under dbus-run-session)", file=sys.stderr)
        return 1
    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher) or not shutil.which("Xvfb"):
        print("atspi_walk: at-spi2-core or Xvfb is missing", file=sys.stderr)
        return 1
    xvfb, display = start_display()
    os.environ["DISPLAY"] = display
    bus = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failed = False
    settings = None
    try:
        if not wait_for_bus(30):
            print("atspi_walk: the accessibility bus did not start", file=sys.stderr)
            return 1
        import pyatspi  # after the display and the bus are there
        roles(pyatspi)
        pyatspi.Registry.getDesktop(0).childCount  # the client listens from now on
        # Settings of its own: another test's remembered window (state, place) must not decide what shows.
        settings = tempfile.mkdtemp(prefix="atspi-config-")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   XDG_CONFIG_HOME=settings)
        for window in windows:
            shown = subprocess.Popen([program, window, data], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE)
            try:
                app = find_application(pyatspi, shown.pid, 60)
                if app is None:
                    print(f"{window}: never appeared on the accessibility bus")
                    failed = True
                    continue
                found = walk_settled(pyatspi, app, 10)
                total = found["named"] + len(found["unnamed"])
                print(f"{window}: {found['named']} of {total} controls named")
                for unnamed in found["unnamed"]:
                    print(f"    unnamed: {unnamed}")
                if found["unnamed"] or total == 0 or found["errors"]:
                    failed = True
                for error in found["errors"]:
                    print(f"    error: {error}")
            finally:
                shown.kill()
                shown.wait()
    finally:
        if settings:
            shutil.rmtree(settings, ignore_errors=True)
        bus.terminate()
        bus.wait()
        xvfb.terminate()
        xvfb.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
