#!/usr/bin/python3
"""The board as a screen reader finds it.

Starts the program with the accessibility bridge on, presses real keys with
xdotool and reads through AT-SPI what a reader is told: the board's name,
role and focus, the description it speaks after each key, and the
announcements after Solve and Hint. Needs an X display and a session bus of
its own:

    dbus-run-session -- tests/accessibility_test.py build/sudoku
"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT_SECONDS = 30
ALL_NINE = "candidates 1 2 3 4 5 6 7 8 9"

# Easy Board 2 (File menu), from its first cell: a key and what the reader
# says next. Its top row is "2   849 3", its bottom row "4 791   2".
KEYS_AND_WORDS = [
    ("Right", "Row 1, column 2, empty, " + ALL_NINE),
    ("7", "Row 1, column 3, empty, " + ALL_NINE),
    ("Left", "Row 1, column 2, 7"),
    ("Up", "Row 9, column 2, empty, " + ALL_NINE),
    ("Right", "Row 9, column 3, 7, given"),
    ("Tab", "Row 9, column 4, 9, given"),
    ("Down", "Row 1, column 4, empty, " + ALL_NINE),
    ("Left", "Row 1, column 3, empty, " + ALL_NINE),
    ("Left", "Row 1, column 2, 7"),
    ("Delete", "Row 1, column 1, 2, given"),
    ("Left", "Row 9, column 9, 2, given"),
]

# A sample and what Solve announces for it. Analysis is off for the first:
# turning it on solves that one already, and Solve must not say so twice.
SOLVE_OUTCOMES = [
    ("Easy Board 1", "Solved!"),
    ("Hard Board 1", "Solved!"),
    ("Too Difficult", "Solve stopped with 61 open cells."),
]


class Failure(Exception):
    pass


class Reader:
    """Hears what a screen reader hears from the program."""

    def __init__(self):
        self.descriptions = []
        self.announcements = []
        pyatspi.Registry.registerEventListener(
            self._hear, "object:property-change:accessible-description", "object:announcement")

    def _hear(self, event):
        if event.type.startswith("object:announcement"):
            self.announcements.append(event.any_data)
        elif event.source.name == "Sudoku board":
            self.descriptions.append(event.any_data)

    def wait_for(self, what, condition):
        """Lets AT-SPI deliver events until condition holds, for at most the timeout."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + TIMEOUT_SECONDS
        # Wakes the blocking iteration now and then, for conditions that no
        # event announces and for the deadline.
        tick = GLib.timeout_add(50, lambda: True)
        try:
            while not condition():
                if time.monotonic() > deadline:
                    raise Failure("timed out waiting for " + what)
                context.iteration(True)
        finally:
            GLib.source_remove(tick)

    def wait_for_description(self, text):
        self.wait_for(
            "the board's description %r (heard %r)" % (text, self.descriptions[-3:]),
            lambda: text in self.descriptions)

    def wait_for_announcement(self, after):
        """Waits for the next one after that many were heard."""
        self.wait_for("announcement %d (heard %r)" % (after + 1, self.announcements),
                      lambda: len(self.announcements) > after)


def find_application(reader, pid):
    found = []

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                found.append(app)
        return bool(found)

    reader.wait_for("the program on the accessibility bus", look)
    return found[0]


def find_named(app, role, name):
    found = pyatspi.findDescendant(app, lambda o: o.getRole() == role and o.name == name)
    if found is None:
        raise Failure("no %s named %r" % (pyatspi.Role(role), name))
    return found


def press(window, key):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", key], check=True)


def load_sample(app, reader, window, name):
    # As a reader's user would: the File menu opened from the keyboard, then
    # the item's own action. The action returns once the item has done its
    # work, so the sample is loaded when the call returns.
    item = find_named(app, pyatspi.ROLE_MENU_ITEM, name)
    press(window, "alt+f")
    reader.wait_for("the File menu to open", lambda: item.getState().contains(pyatspi.STATE_SHOWING))
    if not item.queryAction().doAction(0):
        raise Failure("the menu item %r did nothing" % name)


def check_board_found(app, reader):
    board = find_named(app, pyatspi.ROLE_CANVAS, "Sudoku board")
    reader.wait_for("the board to have the focus",
                    lambda: board.getState().contains(pyatspi.STATE_FOCUSED))
    if not board.getState().contains(pyatspi.STATE_FOCUSABLE):
        raise Failure("the board is not focusable")
    return board


def check_keys(app, reader, board, window):
    load_sample(app, reader, window, "Easy Board 2")
    reader.wait_for_description("Row 1, column 1, 2, given")
    for key, words in KEYS_AND_WORDS:
        reader.descriptions.clear()
        press(window, key)
        reader.wait_for_description(words)
        if board.description != words:
            raise Failure("after %s the board reads %r, not %r" % (key, board.description, words))


def check_announcements(app, reader, window):
    for sample, _ in SOLVE_OUTCOMES:
        load_sample(app, reader, window, sample)
        press(window, "ctrl+l")
        reader.wait_for_announcement(len(reader.announcements))
    # Too Difficult is still loaded: the hint is one the solver lacks.
    press(window, "ctrl+h")
    reader.wait_for("a hint's announcement (heard %r)" % reader.announcements,
                    lambda: any(a.startswith("Hint: ") for a in reader.announcements))
    # Events arrive in order, so nothing said before the hint is still to come:
    # each result once, and nothing for the loads and the keys.
    expected = [outcome for _, outcome in SOLVE_OUTCOMES]
    heard = reader.announcements
    if heard[:-1] != expected or not heard[-1].startswith("Hint: "):
        raise Failure("announced %r, not %r and a hint" % (heard, expected))


def main():
    program = sys.argv[1]
    reader = Reader()
    # A configuration folder of its own: every View option off.
    config = tempfile.TemporaryDirectory()
    # English whatever the desktop's language: the texts read are English.
    environment = dict(os.environ, GDK_BACKEND="x11", GSETTINGS_BACKEND="memory", XDG_CONFIG_HOME=config.name,
                       LANG="C.UTF-8", LC_ALL="C.UTF-8")
    environment.pop("NO_AT_BRIDGE", None)
    environment.pop("LANGUAGE", None)
    process = subprocess.Popen([program], env=environment)
    try:
        app = find_application(reader, process.pid)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        board = check_board_found(app, reader)
        check_keys(app, reader, board, window)
        check_announcements(app, reader, window)
        press(window, "ctrl+w")
        process.wait(timeout=TIMEOUT_SECONDS)
        if process.returncode != 0:
            raise Failure("the program ended with status %d" % process.returncode)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        config.cleanup()
    print("passed: name, role, focus, %d descriptions, %d announcements"
          % (len(KEYS_AND_WORDS) + 1, len(SOLVE_OUTCOMES) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
