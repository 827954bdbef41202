#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the real program: its accessible tree over AT-SPI.

Starts Datelark on a copy of a book, its clock moved by libfaketime to a day after a gap in
its checks, so that the window of missed events opens too. It opens every dialog by keyboard
as a person would and walks each window's tree: every control a person can use must have a
role and a name that says what it is for, groups must hold what they frame, decoration must be
left out, and the tree must run in the order a person reads the window. A relabelled field is
heard by its new label, and a click still reaches a button inside a group.

Runs in an X server of its own and dbus-run-session; arguments: the datelark binary and a book.
"""

import difflib
import fnmatch
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# 1 July 2025 after the check time; the last check ran 60 days before (day numbers count from
# 1 January -4000). Two events fell in the gap, none is due today.
NOW = "2025-07-01 13:00:00"
LAST_CHECK_DAY = 2200768 - 60

# Roles of the things a person works with; each needs a name that says what it is for.
USABLE = {"push button", "check box", "radio button", "text", "combo box", "list", "menu item"}
# The insides of these (lines, scroll bars, the dropped list) are the control's own business.
OPAQUE = {"text", "list", "combo box"}

# A closed menu's items are invisible, as a reader finds them; each is read when it drops down.
MENUS = """\
  menu bar ''
    menu item 'File'
    menu item 'Configuration'
    menu item 'Edit'
    separator ''
    menu item 'Help'
"""

FILE_MENU = """\
popup menu ''
  menu item 'New'
  menu item 'Open...'
  menu item 'Save'
  menu item 'Save as...'
  separator ''
  menu item 'Import Contacts...'
  menu item 'Export Calendar...'
  menu item 'Accounts...'
  separator ''
  menu item 'Start at Login'
  separator ''
  menu item '1 */book.dlk'
  separator ''
  menu item 'Exit'
"""

HELP_MENU = """\
popup menu ''
  menu item 'Overview'
  menu item 'About'
"""

MAIN = "frame 'Datelark'\n" + MENUS + """\
  filler ''
    label 'List Of Current Entries'
    list 'List Of Current Entries'
    push button 'Configure'
    push button 'Edit'
    push button 'Add'
    push button 'Delete'
    push button 'Statistics'
    push button 'Quit'
    notification '*'
"""

MISSED = """\
frame 'Missed while Datelark was closed'
  label 'These events fell while no check ran:'
  list 'These events fell while no check ran'
  push button 'Statistics'
  push button 'Close'
"""

LIFE_TABLE = "    label 'birth'\n    text '{sex} at birth'\n" + "".join(
    f"    label '{age}'\n    text '{{sex}} at age {age}'\n"
    for age in ["10", "20", "30", "40", "50", "60", "70", "80", "90", "100"]
)

CONFIGURATION = (
    """\
dialog 'Datelark - Configuration'
  panel 'Notifications'
    check box 'Notify Current'
    check box 'Notify Historical'
    check box 'Notify Anniversaries'
  label 'Notify me ...'
  text 'Notify me days in advance'
  label 'days in advance'
  label 'at'
  text 'Hour of the daily check'
  text 'Minute of the daily check'
  label 'only on ...'
  check box 'Only on Sundays'
  check box 'Only on Mondays'
  check box 'Only on Tuesdays'
  check box 'Only on Wednesdays'
  check box 'Only on Thursdays'
  check box 'Only on Fridays'
  check box 'Only on Saturdays'
  label 'Life expectancy'
  panel 'Females at age'
"""
    + LIFE_TABLE.format(sex="Females")
    + "  panel 'Males at age'\n"
    + LIFE_TABLE.format(sex="Males")
    + """\
  label 'Source:'
  text 'Source' labelled 'Source:'
  push button 'OK'
  push button 'Cancel'
  push button 'Help'
"""
)


def editor(name, first, last, date):
    return f"""\
dialog 'Datelark - Information Edit'
  panel '{name}'
    label '{first}'
    text '{first}' labelled '{first}'
    label '{last}'
    text '{last}' labelled '{last}'
  panel '{date}'
    label 'Day'
    text 'Day' labelled 'Day'
    label 'Month'
    combo box '*' labelled 'Month'
    label 'Year'
    text 'Year' labelled 'Year'
  panel 'Sex'
    radio button 'Female'
    radio button 'Male'
  label 'Yearly Notes'
  text 'Yearly Notes' labelled 'Yearly Notes'
  panel 'Entry Type'
    radio button 'Current person'
    radio button 'Historical person'
    radio button 'Anniversary'
  push button 'OK'
  push button 'Cancel'
  push button 'Help'
"""


PERSON_EDITOR = editor("Name", "First", "Last", "Birth Date")
ANNIVERSARY_EDITOR = editor("Anniversary", "Specific", "General", "Anniversary Date")

ANNIVERSARY_STATISTICS = """\
dialog 'Statistical Information'
  panel 'Information'
    label 'Moving Day Ashgrove*occurred on *'
  panel 'Today...'
    label 'Event occurred * days ago.*'
  panel 'Next Anniversary...'
    label 'Will have occurred*'
  label 'Update yearly notes:'
  text 'Update yearly notes' labelled 'Update yearly notes:'
  push button 'OK'
  push button 'Cancel'
  push button 'Help'
"""

ABOUT = """\
dialog 'About Datelark'
  panel 'Version'
    label 'Datelark - Version *'
  panel 'Questions And Suggestions'
    label 'We would like to hear what you think of Datelark*'
  push button 'OK'
"""


class Failure(Exception):
    pass


def wait_for(condition, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        # The events a reader listens for arrive through the main context.
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            result = condition()
        except GLib.Error:
            result = None  # an object went away while we asked: a window closing
        if result:
            return result
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def labelled_by(node):
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            return relation.get_target(0).get_name()
    return None


def children(node):
    """The children that still exist (a window that closes goes while we look) and are not
    hidden, as a closed menu is; a reader passes over those."""
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [
        child for child in found
        if child is not None and child.get_state_set().contains(Atspi.StateType.VISIBLE)
    ]


def outline(node, depth=0):
    role = node.get_role_name()
    line = f"{'  ' * depth}{role} {node.get_name()!r}"
    label = labelled_by(node)
    if role in OPAQUE and label is not None:
        line += f" labelled {label!r}"
    lines = [line]
    if role not in OPAQUE:
        for child in children(node):
            lines += outline(child, depth + 1)
    return lines


def matches(actual, expected):
    return len(actual) == len(expected) and all(
        fnmatch.fnmatchcase(a, e.replace("[", "[[]")) for a, e in zip(actual, expected)
    )


def problems_of(window):
    """What a reader would stumble over, anywhere below the window."""
    found = []

    def visit(node, path):
        role = node.get_role_name()
        spoken = labelled_by(node) if role == "combo box" else node.get_name()
        if role in USABLE and not spoken:
            found.append(f"{path}: a {role} without a name")
        if role == "frame":
            found.append(f"{path}: a frame inside a window (decoration, or a window's role)")
        if role not in OPAQUE:
            for child in children(node):
                visit(child, f"{path} > {child.get_role_name()} {child.get_name()!r}")

    for child in children(window):
        visit(child, f"{child.get_role_name()} {child.get_name()!r}")
    return found


def describe(node):
    return f"{node.get_role_name()} {node.get_name()!r}"


def expect_tree(window, expected, seconds=15):
    """The window's tree must read as expected (fnmatch patterns), soon: names follow events."""
    wanted = expected.rstrip("\n").split("\n")
    try:
        wait_for(lambda: matches(outline(window), wanted), "the expected tree", seconds)
    except Failure:
        diff = "\n".join(difflib.unified_diff(wanted, outline(window), "expected", "found", lineterm=""))
        raise Failure(f"the tree of {describe(window)} differs:\n{diff}") from None
    problems = problems_of(window)
    if problems:
        raise Failure("\n".join(problems))
    print(f"read as expected: {describe(window)}")


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def window_named(app, title):
    return wait_for(
        lambda: next((w for w in children(app) if w.get_name() == title and showing(w)), None),
        f"the window {title!r}",
    )


def wait_gone(app, title):
    wait_for(
        lambda: not any(w.get_name() == title and showing(w) for w in children(app)),
        f"the window {title!r} to close",
    )


def press(title, *keys):
    """Focuses the X window with this title, as a person clicking into it would, and types."""
    windows = wait_for(
        lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
            capture_output=True, text=True,
        ).stdout.split(),
        f"the X window {title!r}",
    )
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True)
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)


def click(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def find(node, role, name):
    for child in children(node):
        if child.get_role_name() == role and child.get_name() == name:
            return child
        if child.get_role_name() not in OPAQUE:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def dropped_down(main, title):
    """The popup of the menu bar's item title, once it shows."""
    bar = next(child for child in children(main) if child.get_role_name() == "menu bar")
    item = next(child for child in children(bar) if child.get_name() == title)
    popups = [child for child in children(item) if child.get_role_name() == "popup menu"]
    return popups[0] if popups and showing(popups[0]) else None


def has_state(node, state):
    return node.get_state_set().contains(state)


# Qt gives a password field its name but no labelled-by relation.
ACCOUNTS = """\
dialog 'Datelark - Accounts'
  label 'Calendar (CalDAV) URL:'
  text 'Calendar (CalDAV) URL' labelled 'Calendar (CalDAV) URL:'
  label 'Address book (CardDAV) URL:'
  text 'Address book (CardDAV) URL' labelled 'Address book (CardDAV) URL:'
  label 'User:'
  text 'User' labelled 'User:'
  push button 'Test Connection'
  label 'Password:'
  password text 'Password'
  push button 'Forget Password'
  push button 'OK'
  push button 'Cancel'
  push button 'Help'
"""


# What came into sight, as a reader hears it: the role and the name of each object that said so.
announced = []


def listen_for_announcements():
    def heard(event):
        if event.detail1 == 1:
            announced.append((event.source.get_role_name(), event.source.get_name()))

    listener = Atspi.EventListener.new(heard)
    listener.register("object:state-changed:showing")
    return listener


def walk_the_program(app):
    listener = listen_for_announcements()  # noqa: F841, kept while the walk runs
    main = window_named(app, "Datelark")
    expect_tree(main, MAIN)

    missed = window_named(app, "Missed while Datelark was closed")
    expect_tree(missed, MISSED)
    press("Missed while Datelark was closed", "Escape")
    wait_gone(app, "Missed while Datelark was closed")

    press("Datelark", "alt+f")
    file_menu = wait_for(lambda: dropped_down(main, "File"), "the File menu")
    expect_tree(file_menu, FILE_MENU)
    # The recent books' slots without a book are not there at all, not merely hidden.
    every = [file_menu.get_child_at_index(i) for i in range(file_menu.get_child_count())]
    if len(every) != len(children(file_menu)):
        raise Failure(f"the File menu holds {len(every)} items, of which a reader sees "
                      f"{len(children(file_menu))}")
    press("Datelark", "Escape")

    press("Datelark", "alt+f", "c")
    expect_tree(window_named(app, "Datelark - Accounts"), ACCOUNTS)
    press("Datelark - Accounts", "Escape")
    wait_gone(app, "Datelark - Accounts")

    press("Datelark", "alt+o")
    expect_tree(window_named(app, "Datelark - Configuration"), CONFIGURATION)
    press("Datelark - Configuration", "Escape")
    wait_gone(app, "Datelark - Configuration")

    press("Datelark", "alt+a")
    person = window_named(app, "Datelark - Information Edit")
    expect_tree(person, PERSON_EDITOR)
    male = find(person, "radio button", "Male")
    click(male)
    wait_for(lambda: has_state(male, Atspi.StateType.CHECKED), "a click to check Male")
    press("Datelark - Information Edit", "Escape")
    wait_gone(app, "Datelark - Information Edit")

    # The first line of the list is the anniversary "Moving Day".
    entries = find(main, "list", "List Of Current Entries")
    first = entries.get_child_at_index(0)
    click(first)
    wait_for(lambda: has_state(first, Atspi.StateType.SELECTED), "the first entry selected")
    press("Datelark", "alt+d")
    anniversary = window_named(app, "Datelark - Information Edit")
    expect_tree(anniversary, ANNIVERSARY_EDITOR)
    press("Datelark - Information Edit", "alt+c")
    expect_tree(anniversary, PERSON_EDITOR)
    press("Datelark - Information Edit", "Escape")
    wait_gone(app, "Datelark - Information Edit")

    press("Datelark", "alt+s")
    expect_tree(window_named(app, "Statistical Information"), ANNIVERSARY_STATISTICS)
    press("Statistical Information", "Escape")
    wait_gone(app, "Statistical Information")

    press("Datelark", "alt+h")
    expect_tree(wait_for(lambda: dropped_down(main, "Help"), "the Help menu"), HELP_MENU)
    press("Datelark", "a")
    expect_tree(window_named(app, "About Datelark"), ABOUT)
    press("About Datelark", "Escape")
    wait_gone(app, "About Datelark")

    # A notice of the status line is spoken as it comes, as a notification that appears; the
    # countdown it replaces, changing every second, is not.
    announced.clear()
    press("Datelark", "alt+f")
    wait_for(lambda: dropped_down(main, "File"), "the File menu")
    press("Datelark", "e")
    window_named(app, "Export Calendar")
    press("Export Calendar", "c", "a", "l", "Return")
    wait_for(lambda: any(name.startswith("Calendar written: ") for role, name in announced
                         if role == "notification"),
             f"the notice spoken as a notification; heard {announced}")
    if any(name.startswith("Next check in") for role, name in announced):
        raise Failure(f"the countdown was spoken as it changed: {announced}")
    print("read as expected: the notice, spoken as it came")

    # The help is a document a reader can go through by its headings.
    press("Datelark", "F1")
    viewer = window_named(app, "Datelark Help")
    headings = wait_for(
        lambda: [c.get_name() for c in children(viewer) if c.get_role_name() == "heading"],
        "the help's headings")
    if viewer.get_role_name() != "document frame" or headings[:3] != [
            "Datelark Help", "The main window", "The list of entries"]:
        raise Failure(f"the help reads as {describe(viewer)} with the headings {headings[:3]}")
    paragraphs = [c for c in children(viewer) if c.get_role_name() == "paragraph"]
    if len(paragraphs) < len(headings):
        raise Failure(f"the help has {len(headings)} headings and {len(paragraphs)} paragraphs")
    print(f"read as expected: the help, {len(headings)} headings")
    press("Datelark Help", "Escape")
    wait_gone(app, "Datelark Help")

    press("Datelark", "alt+q")


def main():
    binary, book = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp()
    shutil.copy(book, os.path.join(work, "book.dlk"))
    with open(os.path.join(work, "timer.txt"), "w") as timer:
        timer.write(f"{LAST_CHECK_DAY}\n")
    # The library itself rather than the faketime command, which would run Datelark as a child.
    faketime = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")[0]
    # Its own settings, so that the recent books are this run's only.
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               LD_PRELOAD=faketime, FAKETIME=f"@{NOW}",
               XDG_CONFIG_HOME=os.path.join(work, "config"))
    program = subprocess.Popen([binary, "book.dlk"], cwd=work, env=env)
    try:
        def started():
            if program.poll() is not None:
                raise Failure(f"datelark ended at start with status {program.returncode}")
            return find_application(program.pid)

        app = wait_for(started, "Datelark in the accessible tree")
        walk_the_program(app)
        status = program.wait(timeout=15)
        if status != 0:
            raise Failure(f"datelark ended with status {status}")
        print("every window reads as a person reads it")
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(failure, file=sys.stderr)
        return 1
    finally:
        if program.poll() is None:
            program.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
