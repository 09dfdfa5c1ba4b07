"""The game as a native Wayland client of weston. weston runs inside the test's Xvfb with its
X11 back end, so input goes in through XTest and its output is read as pixels from Xvfb.
weston places windows itself, so they are found as the pixels that differ from its plain
background."""

import re
import subprocess

from PIL import Image, ImageChops, ImageStat

import referee
import session
from session import SmokeTest, wait_until

OUT_W, OUT_H = 1024, 768
# The libraries of Qt's GTK and Plasma themes.
THEME_LIBRARIES = re.compile(r"^lib(gtk|gdk)-3\.so|^libKF6")
# The corner of weston's output that its pointer may cover when parked.
PARKED = 32
# The close button's top left quarter, in the main window: the pointer at its centre leaves
# it uncovered, so its face shows there; and that part of its three faces.
CLOSE_FACE = (536, 16, 12, 12)
CLOSE_FACES = [Image.open(session.ROOT / "pictures" / f"close{i}.jpg").convert("RGB").crop(
    (0, 0, *CLOSE_FACE[2:])) for i in (1, 2, 3)]


def loaded_objects(pid):
    """The file names of the shared objects mapped into process PID."""
    return {path.name for path in session.mapped_files(pid)}


class WestonTest(SmokeTest):
    """weston's output on the X screen, and the game's windows found on it."""

    def setUp(self):
        super().setUp()
        self.env, self.out = self.x.start_weston(OUT_W, OUT_H)

    def off_output(self):
        """A point of the X screen outside weston's window."""
        x, y, w, h = self.out
        for point in [(x + w, y), (x, y + h), (x - 1, y), (x, y - 1)]:
            if 0 <= point[0] < self.x.width and 0 <= point[1] < self.x.height:
                return point
        raise AssertionError(f"weston's window {self.out} covers the whole X screen")

    def place(self, x, y):
        """Puts weston's own pointer on x, y of the X screen. weston moves its pointer by the
        difference between X motions, so it may drift from the X server's; an X pointer that
        enters its window with no button held puts it where it enters. weston holds the
        pointer grabbed, kept in its window, from a press until it has read the release."""
        if self.x.buttons_held():
            raise AssertionError("a button is held: weston would not take the pointer's entry")
        self.x.move(*self.off_output(), 30, ", off weston's window: weston may not have let go")
        self.x.move(x, y)

    def hover(self, x, y):
        """weston's pointer on x, y, come there by a motion: a surface under it is told of
        the arrival and of a motion, as Qt needs to highlight a button."""
        self.place(x + 1, y)
        self.x.move(x, y)

    def click(self, x, y):
        self.hover(x, y)
        self.x.click_here()

    def park(self):
        """On weston's last pixel, once weston draws its pointer there: the tip of its arrow,
        the rest clipped."""
        x, y = self.out[0] + OUT_W - 1, self.out[1] + OUT_H - 1
        self.place(x, y)
        wait_until(30, "weston's pointer drawn on its last pixel", lambda: any(
            p != session.WESTON_BACKGROUND for p in self.x.shot(x - 2, y - 3, 3, 4).getdata()))

    def drag(self, x, y, dx, dy, background, area):
        """Presses at x, y of the X screen, moves by dx, dy and releases there; the window
        dragged is at AREA of the output on BACKGROUND. Qt asks weston to move the window at
        the first motion, and weston moves it from then on by the pointer's way from the
        press; so the button stays held until the window has left AREA, the pointer nudged a
        pixel and back while it has not (the motions may all have come before weston took
        over)."""
        self.hover(x, y)
        self.x.button(True)
        try:
            for step in (1, 2, 3):
                self.x.move(x + int(dx * step / 3), y + int(dy * step / 3))
            now = area

            def moved():
                nonlocal now
                now = self.changed_area(background, self.screen())
                if now == area:
                    self.x.move(x + dx + 1, y + dy)
                    self.x.move(x + dx, y + dy)
                return now != area

            wait_until(30, f"weston to move the window from {area[:2]} while dragged", moved,
                       seen=lambda: f"the window at {now}")
        finally:
            self.x.button(False)
        self.park()

    def close_face(self, area):
        """Which face the close button of the main window at AREA shows, by the picture
        nearest to it on the screen: 0 normal, 1 highlighted, 2 pressed."""
        x, y, w, h = CLOSE_FACE
        shown = self.x.shot(self.out[0] + area[0] + x, self.out[1] + area[1] + y, w, h)
        return min(range(3), key=lambda i: sum(ImageStat.Stat(
            ImageChops.difference(shown, CLOSE_FACES[i])).mean))

    def close_app(self, app, area):
        """Presses the close button of the main window at AREA of the output and releases it
        once the game has drawn it pressed, the proof that it had the press; returns the exit
        code."""
        self.hover(*self.at(area, referee.CLOSE))
        self.x.button(True)
        try:
            wait_until(30, "the close button drawn pressed", lambda: self.close_face(area) == 2,
                       seen=lambda: ["the normal", "the highlighted", "the pressed"][
                           self.close_face(area)] + " face")
        finally:
            self.x.button(False)
        try:
            return app.wait_exit(30)
        finally:
            self.screen("closed")

    def screen(self, name=None):
        return self.x.shot(*self.out, name=name)

    def settled(self, what, predicate, seconds=30):
        """Waits until two shots in a row agree and PREDICATE(shot) is true; returns both."""
        last = None

        def check():
            nonlocal last
            shot = self.screen()
            still = last is not None and shot.tobytes() == last.tobytes()
            last = shot
            if still:
                found = predicate(shot)
                if found:
                    return shot, found
            return None

        try:
            return wait_until(seconds, what, check)
        except AssertionError:
            if last is not None:
                last.save(self.work / "gave-up.png")
            raise

    def changed_area(self, before, after, ignore=None):
        """(x, y, w, h) on weston's output of the pixels that differ but those in the
        rectangle IGNORE and the corner where the pointer is parked, or None."""
        mask = referee.differing(before, after)[0]
        # weston may not yet have drawn the pointer there when a shot was taken.
        mask.paste(0, (OUT_W - PARKED, OUT_H - PARKED, OUT_W, OUT_H))
        if ignore:
            x, y, w, h = ignore
            mask.paste(0, (x, y, x + w, y + h))
        box = mask.getbbox()
        return None if box is None else (box[0], box[1], box[2] - box[0], box[3] - box[1])

    def window_of_size(self, before, width, height, ignore=None):
        def found(shot):
            area = self.changed_area(before, shot, ignore)
            return area if area and area[2:] == (width, height) else None
        return found

    def at(self, area, point):
        """A point of a window found at AREA of the output, on the X screen."""
        return self.out[0] + area[0] + point[0], self.out[1] + area[1] + point[1]

    def crop(self, shot, area):
        x, y, w, h = area
        return shot.crop((x, y, x + w, y + h))

    def rook_moved(self, start, main):
        """The output once it shows the white rook gone from (1,8) to (1,7) of the main window
        at MAIN, against START; saved as moved.png."""
        moved, _ = self.settled(
            "the white rook on (1,7)",
            lambda shot: referee.piece_moved(self.crop(start, main), self.crop(shot, main),
                                             (1, 8), (1, 7)) is None)
        moved.save(self.work / "moved.png")
        return moved


class Wayland(WestonTest):
    """Qt's wayland platform is the one used and says nothing on stderr; a move works; Help
    blocks the board until its OK closes it; a drag on the panel's free wood moves the window
    by the dragged distance."""

    budget = 200

    def test_play_help_and_drag(self):
        self.park()
        background = self.screen("background")
        app = self.x.start_app(env=self.env)
        start, main = self.settled("the main window on weston's output",
                                   self.window_of_size(background, referee.MAIN_W,
                                                       referee.MAIN_H), 60)
        start.save(self.work / "start.png")

        # Qt's wayland platform: the game maps Qt's wayland plugin, not its xcb one, and is
        # no client of the X server it was offered, while weston is.
        objects = loaded_objects(app.pid)
        self.assertTrue(any(n.startswith("libqwayland") for n in objects),
                        "Qt's wayland platform plugin is not loaded")
        self.assertNotIn("libqxcb.so", objects, "Qt's xcb platform plugin is loaded")
        clients = self.x.x_client_pids()
        self.assertIn(self.x.procs[0].pid, clients, "weston is not an X client")
        self.assertNotIn(app.pid, clients, "the game is an X client")

        # A move: the white rook up one cell, empty or a pawn, legal either way.
        self.click(*self.at(main, referee.cell_centre(1, 7)))
        self.park()
        moved = self.rook_moved(start, main)

        # Help opens; the board and the close button take no click while it is open, and OK
        # closes it: the screen is then as it was before.
        self.click(*self.at(main, referee.HELP))
        self.park()
        # The Help button keeps another face while Help is open.
        button = (main[0] + referee.HELP[0] - 20, main[1] + referee.HELP[1] - 20, 40, 40)
        _, help_area = self.settled(
            "the Help window", self.window_of_size(moved, referee.INFO_W, referee.INFO_H, button))
        self.screen("help")
        # The black rook could go down one cell, were the board not blocked. Help covers
        # two of these at most.
        for point in [referee.cell_centre(8, 2), referee.CLOSE, referee.RESTART]:
            x, y = self.at(main, point)
            hx, hy = self.at(help_area, (0, 0))
            if hx <= x < hx + referee.INFO_W and hy <= y < hy + referee.INFO_H:
                continue  # under Help
            self.click(x, y)
        self.click(*self.at(help_area, referee.OK))
        # The Help button stays highlighted after its click until the pointer moves over the
        # side panel.
        self.hover(*self.at(main, referee.PANEL))
        self.park()
        self.settled("OK to close Help and the board unchanged",
                     lambda shot: shot.tobytes() == moved.tobytes())
        self.assertTrue(app.running(), "the close button worked while Help was open")

        # A drag on the panel's free wood, towards the middle of the output.
        dx = 120 if main[0] + referee.MAIN_W + 120 <= OUT_W else -120
        dy = 90 if main[1] + referee.MAIN_H + 90 <= OUT_H else -90
        self.drag(*self.at(main, referee.PANEL), dx, dy, background, main)
        want = (main[0] + dx, main[1] + dy, referee.MAIN_W, referee.MAIN_H)
        dragged, area = self.settled(f"the main window at {want[:2]}",
                                     self.window_of_size(background, *want[2:]))
        dragged.save(self.work / "dragged.png")
        self.assertEqual(area, want, f"the main window after a drag by ({dx}, {dy})")
        self.assertEqual(referee.differing(self.crop(moved, main), self.crop(dragged, area))[1],
                         0, "the dragged window does not show the same game")

        self.assertEqual(self.close_app(app, area), 0, "exit code after the close button")
        self.assertEqual(self.x.stderr_of(), "", "the game's stderr")


# Delays the frame callback of Qt's Wayland frame thread by 50 ms inside its lock (Qt's
# Wayland plugin calls QElapsedTimer::invalidate there), so that a window destroyed while the
# callback runs shows every time: Qt then reports a locked mutex destroyed on stderr.
SLOW_FRAME_C = r"""
#define _GNU_SOURCE
#include <stdint.h>
#include <time.h>
#include <unistd.h>
void _ZN13QElapsedTimer10invalidateEv(int64_t* timer) {
    timer[0] = timer[1] = INT64_MIN;
    if (gettid() != getpid()) {
        struct timespec delay = {0, 50 * 1000 * 1000};
        nanosleep(&delay, 0);
    }
}
"""
SLOW_FRAME_VERSIONS = "Qt_6 { global: _ZN13QElapsedTimer10invalidateEv; };\n"


class WaylandExit(WestonTest):
    """The close button ends the game on Wayland with exit code 0 and nothing on stderr, even
    while Qt's frame thread is slow in its frame callback; under a GNOME or Plasma session no
    platform theme is loaded."""

    budget = 280
    # A start per case; the slow callback showed the race nine times in ten.
    desktops = ["GNOME", "KDE", "GNOME", "KDE", "GNOME"]

    def slow_frame_shim(self):
        source = self.work / "slowframe.c"
        source.write_text(SLOW_FRAME_C)
        versions = self.work / "slowframe.map"
        versions.write_text(SLOW_FRAME_VERSIONS)
        shim = self.work / "slowframe.so"
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", f"-Wl,--version-script={versions}",
                        "-o", shim, source], check=True, timeout=60)
        return shim

    def test_close_with_slow_frame_callback(self):
        shim = self.slow_frame_shim()
        self.park()
        background = self.screen("background")
        for run, desktop in enumerate(self.desktops, 1):
            with self.subTest(f"{run}: {desktop}"):
                env = dict(self.env, LD_PRELOAD=str(shim), XDG_CURRENT_DESKTOP=desktop)
                app = self.x.start_app(env=env, name=f"app{run}")
                try:
                    _, main = self.settled("the main window on weston's output",
                                           self.window_of_size(background, referee.MAIN_W,
                                                               referee.MAIN_H), 60)
                    themes = sorted(f.name for f in session.mapped_files(app.pid)
                                    if f.parent.name == "platformthemes"
                                    or THEME_LIBRARIES.search(f.name))
                    self.assertEqual(self.close_app(app, main), 0,
                                     "exit code after the close button")
                    self.assertEqual(self.x.stderr_of(app.name), "", "the game's stderr")
                    self.assertEqual(themes, [], f"{desktop}: a platform theme's files are mapped")
                finally:
                    session.stop_process(app.proc)
                    self.park()
                    # The next start is found on a clean output.
                    self.settled("the window gone",
                                 lambda shot: shot.tobytes() == background.tobytes())

if __name__ == "__main__":
    session.main()
