#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a Wayland compositor that leaves title bars to the program and has no
way to pass the focus on: a headless weston.

Every window of Datelark keeps one size, and Qt's own title bar would offer to maximize it all
the same: Datelark draws its own instead, the icon, the caption and the buttons in a row.

Captions: Datelark starts with its clock moved by libfaketime, once to a day after a gap in its
checks, when the window of missed events opens, once to a day with an event due, when its
announcement opens; these are the narrowest windows with the longest captions. The room the
title bar leaves its caption, read from the accessible tree (AT-SPI), must hold the caption
measured independently in the desktop's sans-serif font, bold, at 9 points (Qt's font where no
desktop theme gives one); the bar closes these windows and has no Maximize.

The main window's bar has Close and Minimize and no Maximize; weston's screenshooter draws the
desktop in one colour around the window, whose picture is then exactly the window that the
accessible tree gives, with no frame of Qt's around it. The bar's buttons are pressed as a
screen reader presses them (the headless weston has no pointer to click with): Minimize takes
the window off the desktop, and Close then ends Datelark. A message box (a book that cannot be
opened) has the bar too, and its Close closes it.

A later start: it hands over to the running Datelark and ends. Without an activation token
from the desktop, Wayland keeps the running one where it is, and the later start says so in
one line; with a token it passes the token on and says nothing.

Runs inside dbus-run-session; arguments: the datelark binary and a book.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Two starts, their clocks set after the check time of a day (day numbers count from 1 January
# -4000): on 1 July 2025 after 60 days without a check, two events were missed; on 19 June 2025
# a day after the last check, a wedding anniversary is due and announced.
RUNS = [
    ("2025-07-01 13:00:00", 2200768 - 60, "Missed while Datelark was closed"),
    ("2025-06-19 13:00:00", 2200756 - 1, "Datelark - Upcoming Event!"),
]


class Failure(Exception):
    pass


def wait_for(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            result = condition()
        except GLib.Error:
            result = None
        if result:
            return result
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def caption_width(text):
    font = subprocess.run(["fc-match", "-f", "%{file}", "sans-serif:bold"],
                          capture_output=True, text=True, check=True).stdout
    width = subprocess.run(["convert", "-font", font, "-density", "96", "-pointsize", "9",
                            f"label:{text}", "-format", "%w", "info:"],
                           capture_output=True, text=True, check=True).stdout
    return int(width)


def children(node):
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def find_application(pid):
    return next((app for app in children(Atspi.get_desktop(0)) if app.get_process_id() == pid),
                None)


def shown_window(app, title):
    for window in children(app):
        if window.get_name() == title and window.get_state_set().contains(Atspi.StateType.SHOWING):
            return window
    return None


def subtree(node):
    yield node
    for child in children(node):
        yield from subtree(child)


def title_bar(window, title):
    """The caption of the window's own title bar and the names of the bar's buttons."""
    for node in subtree(window):
        if node.get_role_name() == "label" and node.get_name() == title:
            buttons = {child.get_name(): child for child in children(node.get_parent())
                       if child.get_role_name() == "push button"}
            return node, buttons
    return None


def bar_with_whole_caption(window, title):
    """The buttons of the window's title bar, once it is seen to leave room for the caption."""
    caption, buttons = wait_for(lambda: title_bar(window, title), f"the title bar of {title!r}")
    room = caption.get_extents(Atspi.CoordType.WINDOW).width
    needed = caption_width(title)
    print(f"{title!r}: its title bar leaves {room} pixels for a caption of {needed}")
    if room < needed:
        raise Failure(f"the title bar of {title!r} cuts its caption")
    return buttons


def holds_buttons(title, buttons, expected):
    print(f"the title bar of {title!r}: {sorted(buttons)}")
    if sorted(buttons) != sorted(expected):
        raise Failure(f"the title bar of {title!r} has {sorted(buttons)}, not {sorted(expected)}")


def start_datelark(binary, work, env, book=None, document="book.dlk", last_check=None,
                   **more_env):
    """Starts Datelark on Wayland, read by AT-SPI, in a folder of its own under work (with a
    copy of book named document, and the day of its last check, where given) and with its own
    configuration; returns the program and its folder."""
    folder = tempfile.mkdtemp(dir=work)
    if book is not None:
        shutil.copy(book, os.path.join(folder, document))
    if last_check is not None:
        with open(os.path.join(folder, "timer.txt"), "w") as timer:
            timer.write(f"{last_check}\n")
    program = subprocess.Popen(
        [binary, document], cwd=folder,
        env=dict(env, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                 XDG_CONFIG_HOME=os.path.join(folder, "config"), **more_env))
    return program, folder


def caption_fits(binary, book, work, env, now, last_check, title):
    """Starts Datelark at the moment now and checks the window title that opens then."""
    faketime = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")[0]
    program, _ = start_datelark(binary, work, env, book, last_check=last_check,
                                LD_PRELOAD=faketime, FAKETIME=f"@{now}")
    try:
        def started():
            if program.poll() is not None:
                raise Failure(f"datelark ended at start with status {program.returncode}")
            return find_application(program.pid)

        app = wait_for(started, "Datelark in the accessible tree")
        window = wait_for(lambda: shown_window(app, title), f"the window {title!r}")
        holds_buttons(title, bar_with_whole_caption(window, title), ["Close"])
    finally:
        program.kill()
        program.wait()


def screenshot_shows(folder, env):
    """The size of what a screenshot shows on the desktop's one colour, as (width, height), or
    None where it shows the desktop alone."""
    subprocess.run(["weston-screenshooter"], cwd=folder, env=env, check=True, timeout=30)
    shot = glob.glob(os.path.join(folder, "wayland-screenshot*.png"))[0]
    try:
        colours = subprocess.run(["convert", shot, "-format", "%k", "info:"],
                                 capture_output=True, text=True, check=True).stdout
        if int(colours) == 1:
            return None
        size = subprocess.run(["convert", shot, "-trim", "-format", "%w %h", "info:"],
                              capture_output=True, text=True, check=True).stdout
        return tuple(int(number) for number in size.split())
    finally:
        os.remove(shot)


def press(button):
    actions = [button.get_action_name(i) for i in range(button.get_n_actions())]
    button.do_action(actions.index("Press"))


def main_window_has_own_title_bar(binary, book, work, env):
    program, folder = start_datelark(binary, work, env, book)
    try:
        app = wait_for(lambda: find_application(program.pid), "Datelark in the accessible tree")
        window = wait_for(lambda: shown_window(app, "Datelark"), "its main window")
        _, buttons = wait_for(lambda: title_bar(window, "Datelark"), "the main window's title bar")
        holds_buttons("Datelark", buttons, ["Close", "Minimize"])
        extents = window.get_extents(Atspi.CoordType.WINDOW)
        size = (extents.width, extents.height)
        wait_for(lambda: screenshot_shows(folder, env) == size, "a screenshot of the window alone")
        print(f"the main window: {size[0]} x {size[1]} pixels on the screen, no frame around")
        press(buttons["Minimize"])
        wait_for(lambda: screenshot_shows(folder, env) is None, "the desktop without the window")
        print("Minimize pressed: the desktop shows no window")
        press(buttons["Close"])
        status = program.wait(timeout=20)
        print(f"Close pressed: Datelark ended with status {status}")
        if status != 0:
            raise Failure(f"Datelark ended with status {status} after its Close")
    finally:
        program.kill()
        program.wait()


def message_box_has_own_title_bar(binary, work, env):
    """A book that cannot be opened: the message box that says so closes by its bar's Close,
    and the main window comes up after it."""
    title = "Datelark - Error"
    program, _ = start_datelark(binary, work, env, document="missing.dlk")
    try:
        app = wait_for(lambda: find_application(program.pid), "Datelark in the accessible tree")
        box = wait_for(lambda: shown_window(app, title), f"the message box {title!r}")
        buttons = bar_with_whole_caption(box, title)
        holds_buttons(title, buttons, ["Close"])
        press(buttons["Close"])
        wait_for(lambda: shown_window(app, "Datelark"), "the main window after the message box")
        print("Close pressed: the message box went, the main window came")
    finally:
        program.kill()
        program.wait()


def later_start_says(binary, work, env, token):
    """What a later start says on stderr, given token ("" for none) in its environment."""
    later_env = dict(env, QT_QPA_PLATFORM="wayland")
    later_env.pop("XDG_ACTIVATION_TOKEN", None)
    if token:
        later_env["XDG_ACTIVATION_TOKEN"] = token
    later = subprocess.run([binary], cwd=work, env=later_env, capture_output=True, text=True,
                           timeout=30)
    if later.returncode != 0:
        raise Failure(f"the later start ended with status {later.returncode}: {later.stderr}")
    return [line for line in later.stderr.splitlines() if "brought to the front" in line]


def later_start_reports(binary, book, work, env):
    first, folder = start_datelark(binary, work, env, book)
    try:
        app = wait_for(lambda: find_application(first.pid), "the first Datelark")
        wait_for(lambda: shown_window(app, "Datelark"), "its main window")
        without = later_start_says(binary, folder, env, "")
        print(f"without a token: {without}")
        expected = ("Datelark: the Datelark already running could not be brought to the front: "
                    "the desktop gave this start no activation token")
        if without != [expected]:
            raise Failure(f"a later start without a token said {without}, not [{expected!r}]")
        with_token = later_start_says(binary, folder, env, "token-from-the-launcher")
        if with_token:
            raise Failure(f"a later start with a token said {with_token}")
        print("with a token: nothing")
    finally:
        first.kill()
        first.wait()


def runtime_folder_for_the_bus(runtime):
    """The services the session bus starts (the accessibility bus, a notification server) get
    the run's own runtime folder. Left with the one the bus itself began with, or none, they put
    their sockets where every other run on the machine puts them: a parallel run's
    accessibility bus then answers for this one's, or for none at all."""
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": runtime},)),
        None, Gio.DBusCallFlags.NONE, -1)


def main():
    binary, book = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp()
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    runtime_folder_for_the_bus(runtime)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="wayland-datelark")
    env.pop("DISPLAY", None)
    # The desktop in one colour and without a panel, so that a screenshot shows each window's
    # edges; --debug lets the screenshooter in, and Pixman draws what it takes.
    config = os.path.join(work, "weston.ini")
    with open(config, "w") as ini:
        ini.write("[shell]\nbackground-color=0xff204060\npanel-position=none\n")
    compositor = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--socket=wayland-datelark", "--idle-time=0",
         "--use-pixman", "--debug", f"--config={config}"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: os.path.exists(os.path.join(runtime, "wayland-datelark")), "weston")
        for now, last_check, title in RUNS:
            caption_fits(binary, book, work, env, now, last_check, title)
        print("every caption shows whole")
        main_window_has_own_title_bar(binary, book, work, env)
        message_box_has_own_title_bar(binary, work, env)
        later_start_reports(binary, book, work, env)
        return 0
    except Failure as failure:
        print(failure, file=sys.stderr)
        return 1
    finally:
        compositor.kill()
        compositor.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
