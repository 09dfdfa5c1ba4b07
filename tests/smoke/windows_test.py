"""The program's windows under a bare Xvfb: the main window, Help, thirty starts, HiDPI, the
window class and icon the desktop entry expects, and a start without any display."""

import os
import re
import subprocess
from pathlib import Path

from PIL import Image, ImageChops

import referee
import session
from session import GameTest, SmokeTest, wait_until

PAWN_2X = session.ROOT / "pictures" / "pawn@2x.bmp"
DESKTOP_ENTRY = next((session.ROOT / "packaging").glob("*.desktop"))


class MainWindow(GameTest):
    """The main window shows centred, a click moves the white rook up one cell, and the close
    button ends the program with exit code 0."""

    def test_move_and_close(self):
        self.start_game()
        start = self.settled_main("start")
        # (1,7) is empty or holds a pawn: a legal target for the white rook either way.
        self.move_piece(start, (1, 8), (1, 7), "moved")
        self.close_main()


class HelpWindow(GameTest):
    """The Help button shows the Help window centred over a disabled main window; OK hides it again."""

    def test_help_blocks_main_window(self):
        self.start_game()
        self.click_main(referee.HELP)
        help_window = self.x.wait_window(self.app, referee.HELP_TITLE, 30)
        hx, hy, _, _ = self.expect_centred(help_window, "Help", referee.INFO_W, referee.INFO_H)
        # The main window is disabled now, so its close button must do nothing. The OK click
        # is handled after it, so once Help is gone the close click has been handled too.
        self.click_main(referee.CLOSE)
        self.x.click(hx + referee.OK[0], hy + referee.OK[1])

        def help_hidden():
            self.assertTrue(self.app.running(), "the close button worked while Help was open")
            return not self.x.window_shown(self.app, referee.HELP_TITLE)

        wait_until(30, "OK to hide the Help window", help_hidden)
        self.assertTrue(self.x.window_shown(self.app, referee.MAIN_TITLE),
                        "the main window went away while Help was open")
        self.close_main()


class StartStop(GameTest):
    """Thirty starts and closes in a row under one X server, each through the close button
    with exit code 0."""

    # About 30 s on an idle machine; several times that on two busy cores.
    budget = 300

    def test_thirty_rounds(self):
        for round_ in range(1, 31):
            with self.subTest(round=round_):
                self.start_game()
                self.close_main()


class HiDpiPawn(GameTest):
    """At a device pixel ratio of 2 the window has twice the pixels each way, a pawn on a light
    cell shows the pawn drawn for that density pixel for pixel, not the ordinary one doubled,
    and the window manager is offered the 128-pixel icon."""

    scale = 2
    budget = 150

    def setUp(self):
        super().setUp()
        self.x.env["QT_SCALE_FACTOR"] = str(self.scale)

    def test_pawn_drawn_for_the_density(self):
        pawn = Image.open(PAWN_2X).convert("RGB")
        # The pawn's own pixels: white where the picture is not its key colour, white.
        mask, pawn_pixels = referee.differing(pawn, Image.new("RGB", pawn.size, "white"))
        self.assertGreaterEqual(pawn_pixels, 1600, "the pawn picture has few pixels of its own")
        want = referee.masked(pawn, mask)

        def pawn_on_light_cell(shot):
            for row in range(1, 9):
                for col in range(1, 9):
                    if (col + row) % 2 == 0:
                        got = referee.masked(referee.cell_image(shot, col, row, self.scale), mask)
                        if ImageChops.difference(got, want).getbbox() is None:
                            return col, row
            return None

        self.start_game()
        # Pawns fall on random cells; a new game deals them again until one lies on a light
        # cell.
        for deal in range(1, 7):
            found = pawn_on_light_cell(self.settled_main(f"deal{deal}"))
            if found:
                break
            self.click_main(referee.RESTART)
        self.assertTrue(found, "no pawn on a light cell shows the 2x pawn exactly (6 deals)")
        icons = self.x.icon_sizes(self.main)
        self.assertEqual(icons[:1], [(128, 128)], "the window's first icon")
        self.close_main()


class DesktopEntry(GameTest):
    """The main window carries the class the desktop entry names (StartupWMClass), so docks
    group it with the entry, and a 64 x 64 icon; its client leader, where libwnck (pagers,
    Orca's mouse review) looks for the application's process, names the game's."""

    def test_class_and_icon(self):
        entry = DESKTOP_ENTRY.read_text(encoding="utf-8")
        wanted = re.search(r"^StartupWMClass=(.+)$", entry, re.MULTILINE)
        self.assertTrue(wanted, f"{DESKTOP_ENTRY} names no StartupWMClass")
        self.start_game()
        # WM_CLASS holds the instance and then the class, each ended by a NUL.
        value = self.x.window_prop(self.main, "WM_CLASS") or b""
        if isinstance(value, str):
            value = value.encode("latin-1")
        self.assertEqual(value.split(b"\0")[1:2], [wanted.group(1).encode()],
                         f"WM_CLASS {value!r} against {DESKTOP_ENTRY.name}")
        self.assertIn((64, 64), self.x.icon_sizes(self.main), "the icons in _NET_WM_ICON")
        leader = self.x.window_prop(self.main, "WM_CLIENT_LEADER")
        self.assertTrue(leader, "the main window names no WM_CLIENT_LEADER")
        leader = self.x.d.create_resource_object("window", leader[0])
        self.assertEqual(list(self.x.window_prop(leader, "_NET_WM_PID") or []), [self.app.pid],
                         "_NET_WM_PID of the client leader")
        self.assertEqual(self.x.window_prop(leader, "WM_CLIENT_MACHINE"),
                         self.x.window_prop(self.main, "WM_CLIENT_MACHINE"),
                         "WM_CLIENT_MACHINE of the client leader")
        self.close_main()


class NoDisplay(SmokeTest):
    """Without a display the program says in one line which display it could not use and
    why, and fails without a core dump: with DISPLAY unset, empty, and a display nobody
    serves."""

    def setUp(self):
        pass  # no X session: the program must not find one

    def test_rows(self):
        absent = 4242
        while (Path(f"/tmp/.X{absent}-lock").exists()
               or Path(f"/tmp/.X11-unix/X{absent}").exists()):
            absent += 1
        rows = [
            ("display_unset", r"DISPLAY.* not set", {}),
            ("display_empty", r"DISPLAY.* not set", {"DISPLAY": ""}),
            ("display_absent", rf":{absent}\b.*cannot be reached", {"DISPLAY": f":{absent}"}),
        ]
        for name, pattern, extra in rows:
            with self.subTest(name):
                env = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                env.update(extra)
                try:
                    done = subprocess.run([session.program()], env=env, capture_output=True,
                                          timeout=10, stdin=subprocess.DEVNULL)
                except subprocess.TimeoutExpired:
                    self.fail("the program hung without a display")
                err = done.stderr.decode(errors="replace")
                why = f"exit code {done.returncode}, stderr: {err!r}"
                self.assertNotEqual(done.returncode, 0, f"succeeded without a display; {why}")
                # Negative: killed by a signal, such as SIGABRT with a core dump.
                self.assertGreater(done.returncode, 0, f"died of a signal; {why}")
                lines = err.splitlines()
                self.assertEqual(len(lines), 1, f"not one line on stderr; {why}")
                self.assertTrue(lines[0].startswith("veltary: "), why)
                self.assertRegex(lines[0], re.compile(pattern, re.IGNORECASE), why)
                self.assertNotIn("reinstall", lines[0].lower(), f"blames the installation; {why}")
                print(f"ok: {name}: {why}")


if __name__ == "__main__":
    session.main()
