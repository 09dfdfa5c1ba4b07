"""The game under the window managers and compositors of the big desktops, nested in the
test's Xvfb (tests/smoke/compositors.py): on X11 under mutter and KWin the Openbox tests of
closes, drags and dialogs kept above; on Wayland under weston, mutter and KWin the hand shown
where the pointer enters, a drag in many steps, Help and About opened and closed, with
nothing on stderr; through the Xwayland of mutter and KWin the window shown as drawn, a move,
Help above, the hand and the arrow as Xwayland has them, the close button."""

import time

from PIL import ImageChops

import compositors
import referee
import session
import wayland_test
import wm_test
from session import SmokeTest, wait_until


class MutterWm:
    wm_name = "mutter"

    def start_window_manager(self):
        compositors.start_x11_window_manager(self.x, "mutter")


class KwinWm:
    wm_name = "KWin"

    def start_window_manager(self):
        compositors.start_x11_window_manager(self.x, "kwin")


class WmCloseMutter(MutterWm, wm_test.WmClose):
    pass


class WmCloseKwin(KwinWm, wm_test.WmClose):
    """KWin 5.27 hears Alt+F4 from its shortcut daemon over D-Bus, out of the X server's
    order, and under load that daemon was seen to let one pass unheard (no shortcut signal
    on the bus, 1 run in about 40): each close goes to KWin as the message a pager sends."""

    def close_focused(self, win):
        compositors.root_message(self.x, "_NET_CLOSE_WINDOW", win, [0, 2, 0, 0, 0])


class WmInfoWindowsMutter(MutterWm, wm_test.WmInfoWindows):
    pass


class WmInfoWindowsKwin(KwinWm, wm_test.WmInfoWindows):
    """Clicks alone, unlike WmCloseKwin: no shortcut goes round by D-Bus here, and each
    click waits for the focus it gives before the next."""


class DragWindowMutter(MutterWm, wm_test.DragWindowOpenbox):
    pass


class DragWindowKwin(KwinWm, wm_test.DragWindowOpenbox):
    pass


class NestedCompositor(wayland_test.WestonTest):
    """`compositor` nested in the X server, its output read as pixels there; the game is its
    native Wayland client, or with `xwayland` an X client of its Xwayland."""

    compositor = "weston"
    xwayland = False
    # Whether the compositor shows the client's pointer as the X pointer of its output window,
    # where XFIXES reads it (weston and mutter draw it into the output).
    x_pointer = False
    # The largest change of a background pixel between frames (mutter dithers its gradient),
    # and whether dialogs cast a shadow round them.
    noise = 0
    shadows = False

    def setUp(self):
        SmokeTest.setUp(self)
        if self.compositor == "weston":
            self.env, self.out = self.x.start_weston(wayland_test.OUT_W, wayland_test.OUT_H)
        else:
            self.env, self.out = compositors.start_wayland(
                self.x, self.compositor, wayland_test.OUT_W, wayland_test.OUT_H, self.xwayland)
            drawn = compositors.not_black if self.compositor == "mutter" else lambda _: True
            compositors.first_frame(self.x, self.out, f"{self.compositor}'s background", drawn)

    def park(self):
        """On the output's last pixel. Only weston places its pointer where the X pointer
        enters its window; mutter and KWin follow motions, so the pointer comes there by one."""
        if self.compositor == "weston":
            return super().park()
        x, y = self.out[0] + wayland_test.OUT_W - 1, self.out[1] + wayland_test.OUT_H - 1
        self.place(x - 1, y - 1)
        self.x.move(x, y)

    def background(self):
        """The output before the game, once the pointer is parked. mutter starts its pointer
        at the output's top left (43) or near its bottom right (48), light on a dark ground:
        the shot is taken once nothing light shows outside the parked corner."""
        self.park()
        if self.compositor == "weston":
            return self.screen("background")
        corner = wayland_test.PARKED
        shot = None

        def lightest():
            nonlocal shot
            shot = self.screen()
            dark = shot.copy()
            dark.paste((0, 0, 0), (wayland_test.OUT_W - corner, wayland_test.OUT_H - corner,
                                   wayland_test.OUT_W, wayland_test.OUT_H))
            return max(high for _, high in dark.getextrema())

        wait_until(30, f"{self.compositor}'s pointer shown only in the parked corner",
                   lambda: lightest() < 150, seen=lambda: f"a pixel of {lightest()} elsewhere")
        shot.save(self.work / "background.png")
        return shot

    def changed_area(self, before, after, ignore=None):
        """As weston's, but blind to the noise of a dithered background."""
        if not self.noise:
            return super().changed_area(before, after, ignore)
        bands = ImageChops.difference(before, after).split()
        mask = bands[0].point(lambda v: 255 if v > self.noise else 0)
        for band in bands[1:]:
            mask = ImageChops.lighter(mask, band.point(lambda v: 255 if v > self.noise else 0))
        corner = wayland_test.PARKED
        mask.paste(0, (wayland_test.OUT_W - corner, wayland_test.OUT_H - corner,
                       wayland_test.OUT_W, wayland_test.OUT_H))
        if ignore:
            x, y, w, h = ignore
            mask.paste(0, (x, y, x + w, y + h))
        box = mask.getbbox()
        return None if box is None else (box[0], box[1], box[2] - box[0], box[3] - box[1])

    def pointer_when(self, what, move, screen=None):
        """The pointer's image on SCREEN (the X server's by default) once MOVE has moved the
        pointer and it is still."""
        move()
        last = None
        screen = screen or self.x

        def still():
            nonlocal last
            now = screen.pointer()
            if now == last:
                return now
            last = now
            return None

        return wait_until(5, f"the pointer to settle {what}", still)

    def twice(self, point):
        """Two motions, onto POINT and a pixel on: mutter and KWin follow motions."""
        return lambda: [self.x.move(*point), self.x.move(point[0] + 1, point[1])]


class NestedWayland(NestedCompositor):
    """The game as a native Wayland client of `compositor`."""

    budget = 110

    def enter_on_a_legal_cell(self, app, start, background, main):
        """The game started again under a pointer resting where (1,7) comes: the compositor
        tells of the pointer's entry and of no motion, and the hand must show. The arrow on
        (2,7) and the hand on (1,7), where white may go, are read first, each reached by two
        motions. Returns the game now running and its first shot (APP and START where the
        pointer cannot be read)."""
        legal = self.at(main, referee.cell_centre(1, 7))
        arrow = self.pointer_when("on (2,7)", self.twice(self.at(main, referee.cell_centre(2, 7))))
        hand = self.pointer_when("on (1,7)", self.twice(legal))
        if hand == arrow:
            # A KWin that draws the pointer into its output shows nothing to XFIXES; the
            # widget tests still check the hand on entry.
            print(f"note: {self.compositor} shows no client pointer on X: the hand on entry "
                  "is not read here")
            self.park()
            return app, start
        self.x.click(*self.at(main, referee.CLOSE))
        self.assertEqual(app.wait_exit(10), 0, "exit code after the close button")
        self.settled("the output without the game", lambda shot: shot.tobytes() ==
                     background.tobytes())
        self.x.move(*legal)
        again = self.x.start_app(env=self.env, name="again")
        shot, area = self.settled("the main window again",
                                  self.window_of_size(background, referee.MAIN_W,
                                                      referee.MAIN_H, ignore=(legal[0] - self.out[0], legal[1] - self.out[1], 32, 32)),
                                  30)
        self.assertEqual(area, main, "the main window is not where it came the first time")
        last = None

        def hand_shown():
            nonlocal last
            last = self.x.pointer()
            return last == hand

        try:
            wait_until(5, "the hand where the pointer entered on (1,7)", hand_shown)
        except AssertionError:
            raise AssertionError("no hand where the pointer entered on (1,7): it shows "
                                 f"{'the arrow' if last == arrow else 'another pointer'}")
        self.park()
        return again, self.settled("the second game without the pointer",
                                   lambda shot: self.changed_area(background, shot) == main)[0]

    def test_enter_drag_and_close(self):
        background = self.background()
        app = self.x.start_app(env=self.env)
        start, main = self.settled(f"the main window on {self.compositor}'s output",
                                   self.window_of_size(background, referee.MAIN_W,
                                                       referee.MAIN_H), 30)
        start.save(self.work / "start.png")

        if self.x_pointer:
            app, start = self.enter_on_a_legal_cell(app, start, background, main)

        # A drag by (120, 80) in ten steps: the window follows from the press on.
        dx, dy = 120, 80
        if main[0] + referee.MAIN_W + dx > wayland_test.OUT_W:
            dx = -dx
        if main[1] + referee.MAIN_H + dy > wayland_test.OUT_H:
            dy = -dy
        x, y = self.at(main, referee.PANEL)
        self.x.move(x, y)
        time.sleep(0.1)
        self.x.button(True)
        time.sleep(0.1)
        for step in range(1, 11):
            self.x.move(x + dx * step // 10, y + dy * step // 10)
            time.sleep(0.05)
        self.x.button(False)
        self.park()
        want = (main[0] + dx, main[1] + dy, referee.MAIN_W, referee.MAIN_H)
        last = None

        def dragged(shot):
            nonlocal last
            last = self.changed_area(background, shot)
            return last if last == want else None

        try:
            moved, area = self.settled(f"the main window at {want[:2]}", dragged)
        except AssertionError:
            raise AssertionError(f"after a drag by ({dx}, {dy}) in ten steps the main window "
                                 f"is at {last}, not at {want}")

        # Help and About open and close by their OK (by Alt+F4 where a shadow hides where
        # they stand); the board is then as it was.
        for name, button in [("Help", referee.HELP), ("About", referee.ABOUT)]:
            self.x.click(*self.at(area, button), park=False)
            self.park()
            ignore = (area[0] + button[0] - 20, area[1] + button[1] - 20, 40, 40)
            if self.shadows:
                self.settled(f"the {name} window",
                             lambda shot: self.changed_area(moved, shot, ignore) is not None)
                self.x.key("Alt_L", "F4")
            else:
                _, info = self.settled(f"the {name} window",
                                       self.window_of_size(moved, referee.INFO_W,
                                                           referee.INFO_H, ignore))
                self.x.click(*self.at(info, referee.OK), park=False)
            for step in (0, 1):
                self.x.move(*self.at(area, (referee.PANEL[0] + step, referee.PANEL[1] + step)))
                time.sleep(0.1)
            self.park()
            self.settled(f"{name} closed and the board unchanged",
                         lambda shot: self.changed_area(moved, shot) is None)

        self.x.click(*self.at(area, referee.CLOSE))
        try:
            rc = app.wait_exit(10)
        finally:
            self.screen("closed")
        self.assertEqual(rc, 0, "exit code after the close button")
        for name in ("app", "again") if self.x_pointer else ("app",):
            self.assertEqual(self.x.stderr_of(name), "", f"the game's stderr ({name})")


class WaylandWestonSteps(NestedWayland):
    compositor = "weston"


class WaylandMutter(NestedWayland):
    compositor = "mutter"
    noise = 4
    shadows = True


class WaylandKwin(NestedWayland):
    compositor = "kwin"
    x_pointer = True


# How far mutter's shadow reaches beyond an X window's side.
SHADOW = 24


class NestedXwayland(NestedCompositor):
    """The game as an X client of `compositor`'s Xwayland, which it reads as X clients do:
    the main window shown whole and undecorated on the output, a move, Help above the board
    and closed by its OK, the hand on a legal cell and the arrow elsewhere, the close button,
    with nothing on stderr."""

    budget = 110
    xwayland = True

    def setUp(self):
        super().setUp()
        self.inner = compositors.xwayland_screen(self.env)
        self.addCleanup(self.inner.d.close)

    def shown_as_drawn(self, app, title):
        """The game's window TITLE, once the output shows it just as the game drew it where
        Xwayland has it (Xwayland's screen is the output); returns its area."""
        win = self.inner.wait_window(app, title, 30)
        last = None

        def same():
            nonlocal last
            area = self.inner.geometry(win)
            unlike = referee.differing(self.crop(self.screen(), area),
                                       self.inner.own_image(win))[1]
            last = f"{unlike} pixels unlike it at {area}"
            return None if unlike else area

        return wait_until(30, f"the output to show {title} as the game drew it", same,
                          seen=lambda: last)

    def reach(self, main, point):
        """The pointer onto POINT of the main window at MAIN by two motions, once Xwayland
        has it there: over the game's window, Xwayland shows the cursor the game set."""
        self.twice(self.at(main, point))()
        want = (main[0] + point[0] + 1, main[1] + point[1])
        wait_until(10, f"Xwayland's pointer at {want}", lambda: self.inner.pointer_at() == want,
                   seen=self.inner.pointer_at)

    def check_pointer(self, main):
        """The arrow on (2,7), the hand on (1,7), where white may go, and the arrow again, as
        the game asks for them on Xwayland; and as the compositor shows them where it shows
        the pointer as its output window's (KWin), once it shows Xwayland's hand at all."""
        arrow = self.pointer_when("on (2,7)", lambda: self.reach(main, referee.cell_centre(2, 7)),
                                  self.inner)
        shown_arrow = self.pointer_when(f"on (2,7), shown by {self.compositor}",
                                        lambda: None) if self.x_pointer else None

        def arrow_shown(screen, reference, wanted):
            last = None

            def check():
                nonlocal last
                last = screen.pointer() == reference
                return last == wanted

            try:
                wait_until(5, f"{'the arrow' if wanted else 'the hand'} shown", check)
            except AssertionError:
                return last
            return wanted

        for what, point, wanted in [("on (1,7)", referee.cell_centre(1, 7), False),
                                    ("on (2,7) again", referee.cell_centre(2, 7), True)]:
            self.reach(main, point)
            if arrow_shown(self.inner, arrow, wanted) != wanted:
                self.fail(f"Xwayland has {'another pointer' if wanted else 'the arrow'} {what}: "
                          f"the game asked for {'the arrow' if wanted else 'the hand'}")
            if not self.x_pointer:
                continue
            if arrow_shown(self.x, shown_arrow, wanted) == wanted:
                continue
            if not wanted:
                print(f"note: {self.compositor} shows none of Xwayland's pointers on X: the "
                      "pointer is read on Xwayland only")
                break
            if self.compositor != "kwin" or compositors.version(
                    compositors.kwin_wayland_program(self.x)) >= (6,):
                self.fail(f"{self.compositor} shows another pointer {what}, where the game "
                          "asked Xwayland for the arrow")
            print("note: KWin 5.27's fault: after the hand the shown pointer stays a hand "
                  "where the game asked Xwayland for the arrow")
        self.park()

    def alone(self, background, area):
        """Whether a shot shows nothing changed from BACKGROUND but AREA, and round it the
        compositor's shadow where it casts one: no frame, no title bar."""
        def found(shot):
            got = self.changed_area(background, shot)
            if not self.shadows:
                return got == area
            x, y, w, h = area
            return got and all(0 <= m <= SHADOW for m in (
                x - got[0], y - got[1], got[0] + got[2] - x - w, got[1] + got[3] - y - h))
        return found

    def test_move_help_pointer_and_close(self):
        background = self.background()
        app = self.x.start_app(env=self.env)
        main = self.shown_as_drawn(app, referee.MAIN_TITLE)
        self.assertEqual(main[2:], (referee.MAIN_W, referee.MAIN_H), "the main window's size")
        start, _ = self.settled(f"the main window alone on {self.compositor}'s output",
                                self.alone(background, main))
        start.save(self.work / "start.png")
        self.assertIn(app.pid, self.inner.x_client_pids(), "the game is no client of Xwayland")
        self.assertNotIn(app.pid, self.x.x_client_pids(), "the game is a client of the X server "
                         f"{self.compositor} draws on")

        self.check_pointer(main)

        # A move: the white rook up one cell, empty or a pawn, legal either way.
        self.x.click(*self.at(main, referee.cell_centre(1, 7)), park=False)
        self.park()
        moved = self.rook_moved(start, main)

        # Help opens above the board and its OK closes it: the board is then as it was.
        self.x.click(*self.at(main, referee.HELP), park=False)
        self.park()
        info = self.shown_as_drawn(app, referee.HELP_TITLE)
        self.screen("help")
        self.x.click(*self.at(info, referee.OK), park=False)
        # The Help button keeps its highlight until a motion over the side panel; mutter folds
        # quick motions, and the pointer's entry into the window is none.
        wait_until(10, "Help gone from Xwayland",
                   lambda: not self.inner.window_shown(app, referee.HELP_TITLE),
                   seen=self.inner.screen_state)
        self.reach(main, referee.PANEL)
        self.reach(main, (referee.PANEL[0], referee.PANEL[1] + 1))
        self.park()
        self.settled("OK to close Help and the board unchanged",
                     lambda shot: self.changed_area(moved, shot) is None)

        self.x.click(*self.at(main, referee.CLOSE))
        try:
            rc = app.wait_exit(10)
        finally:
            self.screen("closed")
        self.assertEqual(rc, 0, "exit code after the close button")
        self.assertEqual(self.x.stderr_of(), "", "the game's stderr")


class XwaylandMutter(NestedXwayland):
    compositor = "mutter"
    noise = 4
    shadows = True


class XwaylandKwin(NestedXwayland):
    compositor = "kwin"
    x_pointer = True


if __name__ == "__main__":
    session.main()
