"""The game under the window managers and compositors of the big desktops, nested in the
test's Xvfb (tests/smoke/compositors.py): on X11 under mutter and KWin the Openbox tests of
closes, drags and dialogs kept above; on Wayland under weston, mutter and KWin the hand shown
where the pointer enters, a drag in many steps, Help and About opened and closed, with
nothing on stderr."""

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


class NestedWayland(wayland_test.WestonTest):
    """The game as a native Wayland client of `compositor`."""

    budget = 110
    compositor = "weston"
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
                self.x, self.compositor, wayland_test.OUT_W, wayland_test.OUT_H)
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

    def pointer_when(self, what, move):
        """The X pointer's image once MOVE has moved the pointer and it is still."""
        move()
        last = None

        def still():
            nonlocal last
            now = self.x.pointer()
            if now == last:
                return now
            last = now
            return None

        return wait_until(5, f"the pointer to settle {what}", still)

    def enter_on_a_legal_cell(self, app, start, background, main):
        """The game started again under a pointer resting where (1,7) comes: the compositor
        tells of the pointer's entry and of no motion, and the hand must show. The arrow on
        (2,7) and the hand on (1,7), where white may go, are read first, each reached by two
        motions. Returns the game now running and its first shot (APP and START where the
        pointer cannot be read)."""
        def twice(point):
            return lambda: [self.x.move(*point), self.x.move(point[0] + 1, point[1])]

        legal = self.at(main, referee.cell_centre(1, 7))
        arrow = self.pointer_when("on (2,7)", twice(self.at(main, referee.cell_centre(2, 7))))
        hand = self.pointer_when("on (1,7)", twice(legal))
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


if __name__ == "__main__":
    session.main()
