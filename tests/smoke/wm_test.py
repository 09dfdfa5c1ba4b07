"""Under Openbox, and a drag of the window with and without a window manager: what the X server
and the window manager say about the program's windows."""

import referee
import session
from session import GameTest, wait_until


class WmTest(GameTest):
    budget = 150
    openbox = True
    wm_name = "Openbox"

    def setUp(self):
        super().setUp()
        if self.openbox:
            self.start_window_manager()

    def start_window_manager(self):
        self.x.start_openbox()

    def wait_focus(self, win, what):
        """Until the window manager names WIN active and the X server has the keyboard's focus
        on it: a key pressed before it gets there would go elsewhere."""
        def focused():
            if not self.app.running():
                raise AssertionError(f"the game ended before the focus went to {what}")
            return self.x.active_window() == win.id and self.x.input_focus() == win.id

        wait_until(20, f"{self.wm_name} to focus {what}", focused, seen=self.x.screen_state)


class WmInfoWindows(WmTest):
    """Help and About are borderless dialogs of the main window, centred on the screen, and
    stay above it however often the disabled main window is clicked."""

    def above(self, info, info_frame, name, after):
        """The X server and the window manager both stack INFO above the main window."""
        order = self.x.x_stacking()
        self.assertGreater(order.index(info_frame.id), order.index(self.main_frame.id),
                           f"{name} is below the main window on the screen after {after}")
        order = self.x.wm_stacking()
        self.assertIn(info.id, order)
        self.assertGreater(order.index(info.id), order.index(self.main.id),
                           f"{self.wm_name} stacks {name} below the main window after {after}")

    def test_dialogs_stay_above(self):
        self.start_game()
        self.main_frame = self.x.frame_of(self.main)
        for name, title, button in [("Help", referee.HELP_TITLE, referee.HELP),
                                    ("About", referee.ABOUT_TITLE, referee.ABOUT)]:
            with self.subTest(name):
                self.click_main(button)
                info = self.x.wait_window(self.app, title, 30)
                info_frame = self.x.frame_of(info)
                ix, iy, _, _ = self.expect_centred(info, name, referee.INFO_W, referee.INFO_H)
                self.assertEqual(self.x.size_of(info_frame), (referee.INFO_W, referee.INFO_H),
                                 f"{name}: the size of {self.wm_name}'s frame")
                self.assertEqual(self.x.transient_for(info), self.main.id,
                                 f"{name}: WM_TRANSIENT_FOR")
                types = self.x.window_types(info)
                self.assertEqual(types[:1], ["_NET_WM_WINDOW_TYPE_DIALOG"],
                                 f"{name}: _NET_WM_WINDOW_TYPE")
                self.above(info, info_frame, name, "opening")
                # Each click first goes to the information window, so the window manager's
                # answer to the click on the disabled main window shows as a change of focus.
                # The spots lie outside it: the board, the panel, the frame, the close button.
                for spot in [(33, 33), (570, 360), referee.FRAME, referee.CLOSE]:
                    self.x.click(ix + 20, iy + 190)
                    self.wait_focus(info, name)
                    self.click_main(spot)
                    self.wait_focus(self.main, "the clicked main window")
                    self.above(info, info_frame, name, f"a click at {spot} of the main window")
                self.assertTrue(self.app.running(), f"the program ended while {name} was open")
                self.x.click(ix + referee.OK[0], iy + referee.OK[1])
                wait_until(30, f"OK to hide {name}",
                           lambda: not self.x.window_shown(self.app, title),
                           seen=self.x.screen_state)
                # The player, and a screen reader with them, is back on the main window.
                self.wait_focus(self.main, f"the main window after {name}'s OK")
        self.close_main()


class WmClose(WmTest):
    """Alt+F4 on Help does what its OK does: the game goes on, and a move on the board works.
    While Help is open the disabled main window, clicked into focus, refuses Alt+F4. Alt+F4
    on the main window then ends the program with exit code 0."""

    def test_alt_f4(self):
        self.start_game()
        start = self.settled_main("start")
        self.click_main(referee.HELP)
        help_window = self.x.wait_window(self.app, referee.HELP_TITLE, 30)
        self.wait_focus(help_window, "Help")
        # The window manager's close reaches the program before Help's own, which shows.
        self.click_main(referee.FRAME)
        self.wait_focus(self.main, "the clicked main window")
        self.close_focused(self.main)
        self.focus_again(help_window)
        self.wait_focus(help_window, "Help again")
        self.close_focused(help_window)
        wait_until(30, "Alt+F4 to hide Help",
                   lambda: not self.x.window_shown(self.app, referee.HELP_TITLE))
        self.assertTrue(self.app.running(), "Alt+F4 on the disabled main window ended the game")
        # (1,7) is empty or holds a pawn: a legal target for the white rook either way.
        self.move_piece(start, (1, 8), (1, 7), "moved")
        self.wait_focus(self.main, "the main window")
        self.close_focused(self.main)
        self.assertEqual(self.app.wait_exit(30), 0, "exit code after Alt+F4")

    def close_focused(self, win):
        """Alt+F4 on WIN, which has the focus."""
        self.x.key("Alt_L", "F4")

    def focus_again(self, win):
        """A click on WIN, which the window manager sees after what it saw before."""
        x, y, _, _ = self.x.geometry(win)
        self.x.click(x + 20, y + 190)


class DragWindow:
    """Dragging the main window's wood moves the window by the dragged distance; a click on
    the wood and a drag from a label do not."""

    def test_drag(self):
        self.start_game()
        start = self.settled_main("start")
        # name, point, drag by, moves: the window is where it should be after each row, so a
        # row that moved it wrongly shows at the next row that moves it on purpose.
        rows = [
            ("click_on_panel", referee.PANEL, (0, 0), False),
            ("drag_panel", referee.PANEL, (-150, 90), True),
            ("click_on_frame", referee.FRAME, (0, 0), False),
            ("drag_frame", referee.FRAME, (120, -60), True),
            ("drag_from_label", referee.LABEL, (90, 90), False),
            ("drag_panel_again", referee.PANEL, (45, -75), True),
        ]
        for name, point, (dx, dy), moves in rows:
            x, y = self.main_at
            want = (x + dx, y + dy) if moves else (x, y)
            if (dx, dy) == (0, 0):
                self.click_main(point)
            else:
                self.x.drag(*self.on_main(point), dx, dy)
            wait_until(20, f"{name}: the main window at {want}",
                       lambda: self.x.geometry(self.main)[:2] == want)
            self.main_at = want
            print(f"ok: {name}: main window at {want}")
        # The window shows the game where it now stands and takes moves there.
        moved = self.settled_main("moved-start")
        self.assertEqual(referee.differing(start, moved)[1], 0,
                         "the moved window does not show the same game")
        self.move_piece(moved, (1, 8), (1, 7), "moved")
        self.close_main()


class DragWindowOpenbox(DragWindow, WmTest):
    pass


class DragWindowBare(DragWindow, WmTest):
    openbox = False


if __name__ == "__main__":
    session.main()
