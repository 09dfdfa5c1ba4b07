"""Hostile and broken clients: an XSETTINGS manager that serves damaged properties, and an
AT-SPI client that asks the board for cells and descriptions off it and calls on objects that
are gone. Through all of it the game stays up, keeps taking the mouse, and its close button
still ends it with exit code 0; at a device pixel ratio of 2 a reader that routes the mouse
to a cell's extents lands on that cell."""

import json
import struct
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

import accessibility_test
import referee
import session
from session import GameTest, wait_until

INTEGER, STRING, COLOUR = 0, 1, 2
DESKTOP = [(STRING, "Net/ThemeName", b"Adwaita"), (COLOUR, "Gtk/Colour", (1, 2, 3, 4)),
           (INTEGER, "Net/DoubleClickTime", 400)]
# Where the first setting's string length lies: header, type and name length, the name
# "Net/ThemeName" padded to 16, its last-change serial.
THEME_LENGTH_AT = 12 + 4 + 16 + 4


def encode(settings, big=False, count=None):
    """An XSETTINGS property's bytes for SETTINGS, [(type, name, value)]; COUNT overrides the
    number of settings the header gives."""
    e = ">" if big else "<"
    out = bytearray([1 if big else 0, 0, 0, 0])
    out += struct.pack(e + "II", 7, len(settings) if count is None else count)

    def pad():
        out.extend(bytes(-len(out) % 4))

    for kind, name, value in settings:
        out += bytes([kind, 0]) + struct.pack(e + "H", len(name)) + name.encode()
        pad()
        out += struct.pack(e + "I", 1)
        if kind == STRING:
            out += struct.pack(e + "I", len(value)) + value
            pad()
        elif kind == COLOUR:
            out += struct.pack(e + "HHHH", *value)
        else:
            out += struct.pack(e + "I", value & 0xFFFFFFFF)
    return bytes(out)


def with_theme_length(length):
    data = bytearray(encode(DESKTOP))
    struct.pack_into("<I", data, THEME_LENGTH_AT, length)
    return bytes(data)


# Damaged properties that neither the game nor Qt may stumble on. (A property of the wrong
# type, or a count of 2^32-1 with a string length of -12, makes Qt's own reader spin at start;
# DESIGN.md says why the game cannot keep that away.)
DAMAGED = {
    # Sixteen times the density: more than a screen has, but windows X can still hold.
    "dpi-ratio-16": encode([(INTEGER, "Xft/DPI", 16 * 96 * 1024)]),
    "dpi-negative": encode([(INTEGER, "Xft/DPI", -1)]),
    "double-click-int-max": encode([(INTEGER, "Net/DoubleClickTime", 0x7FFFFFFF)]),
    "double-click-negative": encode([(INTEGER, "Net/DoubleClickTime", -1)]),
    "string-length-near-2-31": with_theme_length(0x7FFFFFF0),
    "string-length-past-the-end": with_theme_length(len(encode(DESKTOP))),
    "count-past-the-data": encode(DESKTOP, count=0x0FFFFFFF),
    "cut-in-a-value": encode(DESKTOP)[:-2],
    "cut-in-a-name": encode(DESKTOP)[:20],
    "unknown-byte-order": b"\x02" + encode(DESKTOP)[1:],
    "unknown-type": encode([(7, "Net/DoubleClickTime", 400)] + DESKTOP),
    "header-only": encode([])[:12],
    "short": b"\x00\x00\x00",
    "empty": b"",
}
# At that density the windows are larger than the screen: shown, but not centred.
HUGE_SCALE = {"dpi-ratio-16"}


class SettingsManager:
    """An XSETTINGS manager on a connection of its own: owns the screen's selection with a
    window whose _XSETTINGS_SETTINGS property holds whatever bytes it is given."""

    def __init__(self):
        self.d = display.Display()
        self.window = self.d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.selection = self.d.intern_atom(f"_XSETTINGS_S{self.d.get_default_screen()}")
        self.property = self.d.intern_atom("_XSETTINGS_SETTINGS")

    def serve(self, data):
        self.window.change_property(self.property, self.property, 8, data)
        self.window.set_selection_owner(self.selection, X.CurrentTime)
        self.d.sync()
        owner = self.d.get_selection_owner(self.selection)
        if owner.id != self.window.id:
            raise AssertionError(f"the XSETTINGS selection is owned by {owner.id:#x}")

    def close(self):
        self.d.close()


class DamagedDesktopSettings(GameTest):
    """Each damaged property in turn: the game starts, a move by mouse shows, the close
    button (or, when the window is as large as X allows, the window manager's close) ends
    it with exit code 0."""

    budget = 110

    def test_damaged_properties(self):
        manager = SettingsManager()
        self.addCleanup(manager.close)
        for name, data in DAMAGED.items():
            with self.subTest(name):
                manager.serve(data)
                if name in HUGE_SCALE:
                    self.close_huge_window(name)
                    continue
                self.start_game()
                start = self.settled_main(f"{name}-start")
                # (1,7) is empty or holds a pawn: a legal target for the white rook either way.
                self.move_piece(start, (1, 8), (1, 7), f"{name}-moved")
                self.close_main()

    def close_huge_window(self, name):
        """The game shows its window and a window manager's close ends it with 0."""
        self.app = self.x.start_app()
        main = self.x.wait_window(self.app, referee.MAIN_TITLE, 20)
        protocols = self.x.atom("WM_PROTOCOLS")
        close = event.ClientMessage(window=main, client_type=protocols,
                                    data=(32, [self.x.atom("WM_DELETE_WINDOW"), X.CurrentTime,
                                               0, 0, 0]))
        main.send_event(close)
        self.x.d.sync()
        self.assertEqual(self.app.wait_exit(10), 0, f"exit code after a close, {name}")


class DamagedDoubleClickTime(GameTest):
    """A double-click time of 2^31-1 ms is no desktop's: two clicks on the site link further
    apart than Qt's default double-click time and the second's quiet second both open it (the
    desktop's opener here a script that notes each address)."""

    budget = 50
    # Seconds between the clicks: past the shell's quiet second and Qt's default 400 ms.
    gap = 1.5

    def test_second_click_opens_again(self):
        manager = SettingsManager()
        self.addCleanup(manager.close)
        manager.serve(encode([(INTEGER, "Net/DoubleClickTime", 0x7FFFFFFF)]))
        opened = self.work / "opened.txt"
        bin_dir = self.work / "bin"
        bin_dir.mkdir()
        opener = bin_dir / "xdg-open"
        opener.write_text(f'#!/bin/sh\necho "$1" >> "{opened}"\n')
        opener.chmod(0o755)
        self.x.env["PATH"] = f"{bin_dir}:{self.x.env.get('PATH', '/usr/bin:/bin')}"

        def opens():
            return opened.read_text().splitlines() if opened.exists() else []

        self.start_game()
        self.x.move(*self.on_main(referee.LINK))
        first = time.monotonic()
        self.x.click_here()
        wait_until(10, "the site opened once", lambda: len(opens()) >= 1)
        # No move between: the same spot, as a double click's second press would be.
        time.sleep(max(0.0, first + self.gap - time.monotonic()))
        self.x.click_here()
        wait_until(10, f"the site opened again (opened so far: {opens()})",
                   lambda: len(opens()) >= 2)
        self.assertEqual(opens(), ["http://example.org/kvarlindo"] * 2)
        self.close_main()


def call_board(pid):
    """The hostile AT-SPI client: finds the board of process PID on the AT-SPI bus and asks
    it what no reader should. Prints what each call answered."""
    from gi.repository import Gio, GLib

    session_bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session_bus.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
        GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(name, path, interface, method, signature=None, args=None):
        parameters = GLib.Variant(signature, args) if signature else None
        try:
            reply = bus.call_sync(name, path, interface, method, parameters, None,
                                  Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()
        except GLib.Error as e:
            # Refused is an answer; silence (the game gone or frozen) is what fails.
            if "NoReply" in e.message or "ServiceUnknown" in e.message or \
                    "NameHasNoOwner" in e.message or "Timeout" in e.message:
                raise AssertionError(f"{method}{args}: no answer: {e.message}")
            return f"error: {e.message}"

    names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                 "ListNames")[0]
    game = next((n for n in names if n.startswith(":") and call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", "(s)", (n,)) == (pid,)), None)
    if game is None:
        return None
    accessible = "org.a11y.atspi.Accessible"

    def find(path, role, depth):
        if call(game, path, accessible, "GetRole") == (role,):
            return path
        if depth == 0:
            return None
        for _, child in call(game, path, accessible, "GetChildren")[0]:
            found = find(child, role, depth - 1)
            if found:
                return found
        return None

    table = find("/org/a11y/atspi/accessible/root", 55, 2)  # ATSPI_ROLE_TABLE
    if table is None:
        return None
    answers = []
    t = "org.a11y.atspi.Table"
    int_max, int_min = 2**31 - 1, -2**31
    for method, signature, args in [
        ("GetRowExtentAt", "(ii)", (8, 0)), ("GetColumnExtentAt", "(ii)", (0, -1)),
        ("IsSelected", "(ii)", (-1, 0)), ("GetRowColumnExtentsAtIndex", "(i)", (64,)),
        ("GetRowColumnExtentsAtIndex", "(i)", (-1,)), ("GetAccessibleAt", "(ii)", (8, 8)),
        ("GetAccessibleAt", "(ii)", (int_min, int_max)), ("GetIndexAt", "(ii)", (-1, -1)),
        ("GetRowAtIndex", "(i)", (64,)), ("GetColumnAtIndex", "(i)", (-1,)),
        ("GetRowDescription", "(i)", (-1,)), ("GetRowDescription", "(i)", (200,)),
        ("GetRowDescription", "(i)", (int_max,)), ("GetColumnDescription", "(i)", (-5,)),
        ("GetColumnDescription", "(i)", (int_max,)), ("GetColumnDescription", "(i)", (int_min,)),
        ("GetRowHeader", "(i)", (-1,)), ("GetColumnHeader", "(i)", (int_max,)),
        ("GetRowExtentAt", "(ii)", (int_max, int_max)),
        ("IsRowSelected", "(i)", (int_min,)), ("IsColumnSelected", "(i)", (int_max,)),
    ]:
        answers.append([method, list(args), repr(call(game, table, t, method, signature, args))])
    # What the table gave for a cell off the board, and a path no object ever had: stale.
    off = call(game, table, t, "GetAccessibleAt", "(ii)", (8, 8))
    stale = ["/org/a11y/atspi/accessible/2147483646"]
    if isinstance(off, tuple):
        stale.append(off[0][1])
    for path in stale:
        for method in ("GetRole", "GetChildren", "GetIndexInParent", "GetState"):
            answers.append([method, path, repr(call(game, path, accessible, method))])
        answers.append(["GetExtents", path, repr(call(
            game, path, "org.a11y.atspi.Component", "GetExtents", "(u)", (0,)))])
        answers.append(["DoAction", path, repr(call(
            game, path, "org.a11y.atspi.Action", "DoAction", "(i)", (0,)))])
    return answers


class HostileReader(GameTest):
    """An AT-SPI client's out-of-range and stale calls on the board: every one answered, and
    the game goes on taking the mouse."""

    budget = 80

    def setUp(self):
        super().setUp()
        self.x.start_accessibility_bus()
        self.x.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def test_calls_off_the_board(self):
        self.start_game()
        start = self.settled_main("start")

        def answered():
            proc = subprocess.run([sys.executable, __file__, "--call", str(self.app.pid)],
                                  env=self.x.env, capture_output=True, text=True, timeout=60)
            if proc.returncode != 0:
                raise AssertionError(f"the AT-SPI client failed:\n{proc.stderr}")
            return json.loads(proc.stdout)

        answers = wait_until(30, "the board on the AT-SPI bus", answered)
        (self.work / "answers.txt").write_text("".join(f"{a}\n" for a in answers))
        self.assertTrue(self.app.running(), "the game ended under the calls")
        self.move_piece(start, (1, 8), (1, 7), "moved")
        self.close_main()


class ReaderAtTwice(GameTest):
    """At a device pixel ratio of 2 the tree's extents are the screen's pixels, as the X
    window's: the main window's match it, the cells are twice the game's size, and a click at
    a cell's centre by its extents moves the rook there."""

    scale = 2
    budget = 80

    def setUp(self):
        super().setUp()
        self.x.start_accessibility_bus()
        self.x.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.x.env["QT_SCALE_FACTOR"] = str(self.scale)

    def test_extents_in_device_pixels(self):
        self.start_game()
        start = self.settled_main("start")

        def registered():
            proc = subprocess.run(
                [sys.executable, accessibility_test.__file__, "--read", str(self.app.pid)],
                env=self.x.env, capture_output=True, text=True, timeout=60)
            if proc.returncode != 0:
                raise AssertionError(f"the AT-SPI client failed:\n{proc.stderr}")
            tree = json.loads(proc.stdout)
            frames = [w for w in (tree or {}).get("children", []) if w["role"] == "frame"]
            return frames[0] if frames else None

        main = wait_until(30, "the game in the AT-SPI tree", registered)
        (self.work / "tree.txt").write_text("\n".join(accessibility_test.text_of(main)) + "\n")
        self.assertEqual(main["extents"], list(self.main_area()))
        table = next(c for c in main["children"] if c["role"] == "table")
        size = referee.CELL * self.scale
        cells = {}
        for cell in table["children"]:
            x, y, w, h = cell["extents"]
            self.assertEqual((w, h), (size, size), cell["name"])
            col = (x - self.main_at[0]) // size - referee.BOARD_LEFT // referee.CELL + 1
            row = (y - self.main_at[1]) // size - referee.BOARD_TOP // referee.CELL + 1
            self.assertEqual((x, y), self.on_main(((col - 1) * referee.CELL + referee.BOARD_LEFT,
                                                   (row - 1) * referee.CELL + referee.BOARD_TOP)))
            cells[col, row] = cell
        self.assertEqual(len(cells), 64, "cells do not tile the board")
        self.assertTrue(cells[1, 7]["name"].startswith("a2"), cells[1, 7]["name"])
        x, y, w, h = cells[1, 7]["extents"]
        self.x.click(x + w // 2, y + h // 2)
        self.shows_move(start, (1, 8), (1, 7), "moved")
        self.close_main()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--call"]:
        print(json.dumps(call_board(int(sys.argv[2]))))
    else:
        session.main()
