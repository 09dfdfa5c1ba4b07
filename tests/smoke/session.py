"""A private X session for the smoke tests: the game, Openbox or weston under the Xvfb of
scripts/with-xvfb, input through XTest, the pointer through XFIXES and the screen as pixels.

Every wait is bounded and every process started here is stopped by its PID. A test that fails
keeps its work folder (screenshots, logs) and prints where it is.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image
from Xlib import X, XK, display, error
from Xlib.ext import res, xtest
from Xlib.protocol import event

import referee

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
WITH_XVFB = ROOT / "scripts" / "with-xvfb"
WESTON_BACKGROUND = (0x20, 0x40, 0x60)
# Qt's double-click distance, in pixels: presses closer than this may make a double click.
DOUBLE_CLICK_DISTANCE = 5


def program():
    """The game under test: VELTARY_PROGRAM, else build/veltary."""
    path = Path(os.environ.get("VELTARY_PROGRAM", ROOT / "build" / "veltary")).resolve()
    if not os.access(path, os.X_OK):
        raise AssertionError(f"no program at {path}")
    return path


def main():
    """Runs the calling test file's tests, each file under its own Xvfb."""
    if "VELTARY_XVFB_PID" not in os.environ:
        argv = [str(WITH_XVFB), sys.executable, sys.argv[0], *sys.argv[1:]]
        os.execv(argv[0], argv)
    result = unittest.main(module="__main__", verbosity=2, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    # CTest's SKIP_RETURN_CODE: nothing was run, for want of a tool.
    sys.exit(77 if result.testsRun and len(result.skipped) == result.testsRun else 0)


def mapped_files(pid):
    """The files mapped into process PID (its shared objects among them), as paths."""
    paths = set()
    for line in Path(f"/proc/{pid}/maps").read_text().splitlines():
        fields = line.split(maxsplit=5)
        if len(fields) == 6 and fields[5].startswith("/"):
            paths.add(Path(fields[5]))
    return paths


def wait_until(seconds, what, predicate, seen=None):
    """Polls predicate until it returns something true, and returns that. On timeout the
    message names WHAT it waited for and, given SEEN, what SEEN() says was last there."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            last = f"; last seen: {seen()}" if seen else ""
            raise AssertionError(f"gave up after {seconds} s waiting for {what}{last}")
        time.sleep(0.1)


def stop_process(proc, grace=3.0):
    """TERM, then KILL if it lingers; reaps it and returns its exit code."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode


class OutOfTime(Exception):
    pass


class SmokeTest(unittest.TestCase):
    """A test with its own work folder and a session in self.x; past `budget` seconds a test
    fails on its own, still cleaning up."""

    budget = 150

    def run(self, result=None):
        result = result if result is not None else self.defaultTestResult()
        before = len(result.failures) + len(result.errors)
        self.work = Path(tempfile.mkdtemp(prefix="veltary-smoke."))

        def out_of_time(signum, frame):
            raise OutOfTime(f"the test ran out of its {self.budget} s")

        previous = signal.signal(signal.SIGALRM, out_of_time)
        signal.alarm(self.budget)
        try:
            super().run(result)
        finally:
            signal.alarm(0)
            signal.signal(signal.SIGALRM, previous)
        if len(result.failures) + len(result.errors) > before:
            print(f"\nscreenshots and logs kept in {self.work}", file=sys.stderr)
            for log in sorted(self.work.glob("*.err")):
                text = log.read_text(errors="replace").splitlines()
                if text:
                    print(f"--- {log.name}, last lines:", *text[-40:], sep="\n", file=sys.stderr)
        else:
            shutil.rmtree(self.work, ignore_errors=True)
        return result

    def setUp(self):
        self.x = Session(self.work)
        self.addCleanup(self.x.close)
        # Cleanups run last first: the whole screen as the test left it, kept on failure.
        self.addCleanup(self.x.shot, 0, 0, self.x.width, self.x.height, "last-screen")


class App:
    """The game, started by Session.start_app."""

    def __init__(self, proc, name):
        self.proc = proc
        self.pid = proc.pid
        self.name = name

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, seconds):
        """Waits for the program to end and returns its exit code."""
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"gave up after {seconds} s waiting for the program to exit")


class XScreen:
    """An X server's screen as the tests read it: its windows, clients, pointer and pixels."""

    def __init__(self, d):
        self.d = d
        # python-xlib 0.33 shares its extension tables between connections: this one's own.
        base = type(d.display)
        proto = d.display
        proto.extension_major_opcodes = dict(proto.extension_major_opcodes)
        proto.error_classes = dict(proto.error_classes)
        proto.event_classes = {code: dict(e) if isinstance(e, dict) else e
                               for code, e in proto.event_classes.items()}
        base.extension_major_opcodes = {}
        base.error_classes = error.xerror_class.copy()
        base.event_classes = event.event_class.copy()
        for ext in ("XFIXES", "X-Resource"):
            if not self.d.has_extension(ext):
                raise AssertionError(f"the X server has no {ext}")
        self.d.xfixes_query_version()
        self.d.res_query_version()
        self.screen = self.d.screen()
        self.root = self.screen.root
        self.width = self.screen.width_in_pixels
        self.height = self.screen.height_in_pixels

    def x_client_pids(self):
        """The process ids of the X server's local clients."""
        reply = self.d.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}])
        return {value.value[0] for value in reply.ids if value.value}

    # Windows

    def atom(self, name):
        return self.d.intern_atom(name)

    def window_prop(self, win, name):
        """The value of a window's property, or None."""
        try:
            prop = win.get_full_property(self.atom(name), X.AnyPropertyType)
        except error.XError:
            return None
        return None if prop is None else prop.value

    def name_of(self, win):
        value = self.window_prop(win, "_NET_WM_NAME") or self.window_prop(win, "WM_NAME")
        if value is None:
            return None
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else value

    def find_window(self, title, pid):
        """The visible window of that title owned by process PID, or None."""
        stack = [self.root]
        while stack:
            win = stack.pop()
            try:
                stack.extend(win.query_tree().children)
                if win == self.root or win.get_attributes().map_state != X.IsViewable:
                    continue
                owner = self.window_prop(win, "_NET_WM_PID")
                if owner and owner[0] == pid and self.name_of(win) == title:
                    return win
            except error.XError:  # gone meanwhile
                continue
        return None

    def window_shown(self, app, title):
        if not app.running():
            raise AssertionError(f"the program ended early with exit code {app.proc.returncode}")
        return self.find_window(title, app.pid)

    def wait_window(self, app, title, seconds):
        return wait_until(seconds, f"the window {title}", lambda: self.window_shown(app, title),
                          seen=self.screen_state)

    def screen_state(self):
        """The viewable top-level windows by title, and the active one: what a timeout saw."""
        shown = []
        for win in self.root.query_tree().children:
            try:
                if win.get_attributes().map_state != X.IsViewable:
                    continue
                # KWin puts a client two levels below its frame, other window managers one.
                level = [win]
                for _ in range(3):
                    name = next((n for n in map(self.name_of, level) if n), None)
                    if name:
                        shown.append(name)
                        break
                    level = [c for w in level for c in w.query_tree().children]
            except error.XError:  # gone meanwhile
                continue
        def named(win):
            return self.name_of(self.d.create_resource_object("window", win)) if win else None

        return (f"windows shown {shown}, active {named(self.active_window())!r}, keyboard "
                f"focus {named(self.input_focus())!r}")

    def size_of(self, win):
        g = win.get_geometry()
        return g.width, g.height

    def geometry(self, win):
        """(x, y, width, height) of a window, x and y on the screen."""
        g = win.get_geometry()
        at = self.root.translate_coords(win, 0, 0)
        return at.x, at.y, g.width, g.height

    def frame_of(self, win):
        """The child of the root that holds WIN: the window manager's frame, or WIN."""
        for _ in range(8):
            parent = win.query_tree().parent
            if parent == self.root:
                return win
            win = parent
        raise AssertionError("no top-level window above it")

    def x_stacking(self):
        """The root's children as the X server stacks them, bottom first."""
        return [w.id for w in self.root.query_tree().children]

    def wm_stacking(self):
        """The window manager's _NET_CLIENT_LIST_STACKING, bottom first."""
        return list(self.window_prop(self.root, "_NET_CLIENT_LIST_STACKING") or [])

    def active_window(self):
        value = self.window_prop(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def input_focus(self):
        """The window that has the keyboard's focus, or None (no window, or the pointer's)."""
        focus = self.d.get_input_focus().focus
        return focus.id if hasattr(focus, "id") else None

    def transient_for(self, win):
        value = self.window_prop(win, "WM_TRANSIENT_FOR")
        return value[0] if value else None

    def window_types(self, win):
        return [self.d.get_atom_name(a) for a in self.window_prop(win, "_NET_WM_WINDOW_TYPE") or []]

    def icon_sizes(self, win):
        """The sizes of the icons in _NET_WM_ICON, in order."""
        data = list(self.window_prop(win, "_NET_WM_ICON") or [])
        sizes = []
        while len(data) >= 2:
            w, h = data[0], data[1]
            sizes.append((w, h))
            data = data[2 + w * h:]
        return sizes

    # What the X server shows

    def pointer_at(self):
        """Where the X server has its pointer, on the screen."""
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    def pointer(self):
        """The pointer image shown now: size, hot spot and ARGB pixels."""
        img = self.d.xfixes_get_cursor_image(self.root)
        return img.width, img.height, img.xhot, img.yhot, tuple(img.cursor_image)

    def image_of(self, drawable, x, y, width, height):
        raw = drawable.get_image(int(x), int(y), int(width), int(height), X.ZPixmap, 0xFFFFFFFF)
        # A 32-bit pixel 0x00RRGGBB (or AARRGGBB) in the server's own byte order.
        order = "XRGB" if self.d.display.info.image_byte_order == X.MSBFirst else "BGRX"
        return Image.frombytes("RGB", (int(width), int(height)), raw.data, "raw", order)

    def own_image(self, win):
        """What WIN itself holds, as the program drew it: under a compositing manager the
        window's own pixmap, before the manager draws it onto the screen."""
        depth = win.get_geometry().depth
        if depth not in (24, 32):
            raise AssertionError(f"a window of depth {depth}, not 24 or 32")
        return self.image_of(win, 0, 0, *self.size_of(win))


class Session(XScreen):
    """The X server of DISPLAY (a private Xvfb), and what this test started on it."""

    def __init__(self, work):
        if "VELTARY_XVFB_PID" not in os.environ:
            raise AssertionError("run under scripts/with-xvfb: this test clicks on the display")
        self.work = Path(work)
        self.procs = []  # started here, stopped in reverse order
        self.names = {}
        self.shots = 0
        super().__init__(display.Display())
        if not self.d.has_extension("XTEST"):
            raise AssertionError("the X server has no XTEST")
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        # Off the developer's session: no session bus, a private runtime folder.
        self.env = dict(os.environ)
        self.env.update(
            DBUS_SESSION_BUS_ADDRESS=f"unix:path={self.work}/no-session-bus",
            XDG_RUNTIME_DIR=str(runtime),
            QT_QPA_PLATFORM="xcb",
        )
        self.env.pop("WAYLAND_DISPLAY", None)
        # Qt's, which the game keeps unless a desktop's settings say otherwise.
        self.double_click_time = 0.4
        self.last_press = ((-DOUBLE_CLICK_DISTANCE, -DOUBLE_CLICK_DISTANCE), 0.0)
        # Where the pointer rests between actions; a window manager may ask for another spot.
        self.parking = (0, 0)
        self.park()

    # Processes

    def start(self, name, argv, env=None):
        """Starts a program with its output in NAME.out and NAME.err of the work folder."""
        out = open(self.work / f"{name}.out", "ab")
        err = open(self.work / f"{name}.err", "ab")
        try:
            proc = subprocess.Popen(
                [str(a) for a in argv], env=env or self.env, stdin=subprocess.DEVNULL,
                stdout=out, stderr=err)
        finally:
            out.close()
            err.close()
        self.procs.append(proc)
        return proc

    def start_app(self, wrapper=(), env=None, name="app"):
        return App(self.start(name, [*wrapper, program()], env), name)

    def close(self):
        for proc in reversed(self.procs):
            stop_process(proc)
        self.procs.clear()
        self.d.close()

    def stderr_of(self, name="app"):
        return (self.work / f"{name}.err").read_text(errors="replace")

    def start_accessibility_bus(self):
        """A private D-Bus session bus with the AT-SPI bus launcher on it, as a desktop starts
        them for a screen reader. The game and the AT-SPI clients started afterwards use them;
        nothing is started on demand by the bus."""
        launcher = Path("/usr/libexec/at-spi-bus-launcher")
        if shutil.which("dbus-daemon") is None or not os.access(launcher, os.X_OK):
            raise AssertionError("needs dbus-daemon and at-spi2-core")
        path = self.work / "session-bus"
        config = self.work / "session-bus.conf"
        config.write_text(
            "<busconfig><type>session</type>"
            f"<listen>unix:path={path}</listen><auth>EXTERNAL</auth>"
            "<policy context='default'><allow send_destination='*' eavesdrop='true'/>"
            "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>")
        self.start("session-bus", ["dbus-daemon", "--nofork", f"--config-file={config}"])
        wait_until(30, "the session bus", path.exists)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={path}"
        self.start("at-spi-bus", [launcher, "--launch-immediately"])
        # The launcher puts the accessibility bus's address on the root window once it runs.
        wait_until(30, "the AT-SPI bus", lambda: self.window_prop(self.root, "AT_SPI_BUS"))
        return self.env

    def start_desktop_settings(self, settings):
        """An XSETTINGS manager (xsettingsd) serving SETTINGS, {name: int or str}, as a
        desktop's settings daemon does; returns once it owns the screen's selection."""
        if shutil.which("xsettingsd") is None:
            raise AssertionError("xsettingsd is not installed")
        config = self.work / "xsettingsd.conf"
        config.write_text("".join(
            f"{name} {value if isinstance(value, int) else chr(34) + value + chr(34)}\n"
            for name, value in settings.items()))
        daemon = self.start("xsettingsd", ["xsettingsd", "-c", config])
        ms = settings.get("Net/DoubleClickTime")
        if isinstance(ms, int) and 100 <= ms <= 2000:  # the range the game takes
            self.double_click_time = ms / 1000
        selection = self.atom(f"_XSETTINGS_S{self.d.get_default_screen()}")

        def owned():
            if daemon.poll() is not None:
                raise AssertionError(f"xsettingsd ended with exit code {daemon.returncode}")
            return self.d.get_selection_owner(selection) != X.NONE

        wait_until(30, "xsettingsd to own the XSETTINGS selection", owned)

    def set_resources(self, text):
        """The X resources (RESOURCE_MANAGER on the root), as xrdb sets them for a session;
        read by programs as they connect."""
        self.root.change_property(self.atom("RESOURCE_MANAGER"), self.atom("STRING"), 8,
                                  text.encode())
        self.d.sync()

    def start_openbox(self):
        """Openbox with its stock settings, kept off the developer's own configuration."""
        if shutil.which("openbox") is None:
            raise AssertionError("openbox is not installed")
        for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            (self.work / var).mkdir()
            self.env[var] = str(self.work / var)
        wm = self.start("openbox", ["openbox", "--sm-disable"])

        def managing():
            if wm.poll() is not None:
                raise AssertionError(f"Openbox ended with exit code {wm.returncode}")
            check = self.window_prop(self.root, "_NET_SUPPORTING_WM_CHECK")
            return check and self.name_of(self.d.create_resource_object("window", check[0])) \
                == "Openbox"

        wait_until(30, "Openbox to manage the screen", managing)

    def wait_output(self, program, compositor, before, width, height, socket, seconds):
        """The X window of WIDTH x HEIGHT that the nested COMPOSITOR mapped among the root's
        children not in BEFORE, once its Wayland SOCKET is there too."""
        def output_window():
            if compositor.poll() is not None:
                raise AssertionError(f"{program} ended with exit code {compositor.returncode}")
            for win in set(self.root.query_tree().children) - before:
                try:
                    attrs = win.get_attributes()
                    if attrs.map_state == X.IsViewable and self.size_of(win) == (width, height):
                        return win
                except error.XError:
                    continue
            return None

        out = wait_until(seconds, f"{program}'s output window", output_window)
        wait_until(seconds / 2, f"{program}'s socket",
                   lambda: (Path(self.env["XDG_RUNTIME_DIR"]) / socket).exists())
        return out

    def start_weston(self, width, height):
        """weston on the X server, drawing with pixman into an X window; returns the
        environment for its Wayland clients and the output's place on the X screen."""
        if shutil.which("weston") is None:
            raise AssertionError("weston is not installed")
        config = self.work / "weston.ini"
        # A plain background of one colour, no panel, no screen lock and no input method.
        config.write_text("[core]\nidle-time=0\n\n"
                          "[shell]\nbackground-color=0xff%02x%02x%02x\npanel-position=none\n"
                          "locking=false\n\n[input-method]\npath=\n" % WESTON_BACKGROUND)
        socket = "wayland-veltary"
        before = set(self.root.query_tree().children)
        compositor = self.start("weston", [
            "weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
            f"--height={height}", f"--socket={socket}", f"--config={config}", "--idle-time=0"])

        out = self.wait_output("weston", compositor, before, width, height, socket, 60)
        area = self.geometry(out)

        points = [(x * (width - 1) // 2, y * (height - 1) // 2)
                  for x in range(3) for y in range(1, 3)]
        shown = []

        def background_drawn():
            shot = self.shot(*area)
            shown[:] = [shot.getpixel(p) for p in points]
            return all(p == WESTON_BACKGROUND for p in shown)

        try:
            wait_until(60, f"weston's background {WESTON_BACKGROUND}", background_drawn,
                       seen=lambda: f"{sorted(set(shown))} at {points} of its output")
        except AssertionError as failure:
            # weston's shell fills its buffers in the machine's byte order but labels them with
            # Wayland's little-endian formats: on a big-endian machine no background, and no
            # client's colours, come out right. The game has not started yet.
            if sys.byteorder == "big":
                raise unittest.SkipTest(f"weston on a big-endian machine: {failure}") from None
            raise
        env = dict(self.env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        return env, area

    # Input, through XTest

    def buttons_held(self):
        mask = X.Button1Mask | X.Button2Mask | X.Button3Mask | X.Button4Mask | X.Button5Mask
        return self.root.query_pointer().mask & mask

    def move(self, x, y, seconds=10, why=""):
        """Moves the pointer and returns once the X server has it there. A client's grab may
        hold it in a window meanwhile: the motion is sent again until it gets there."""
        to = (int(x), int(y))

        def there():
            xtest.fake_input(self.d, X.MotionNotify, x=to[0], y=to[1])
            self.d.sync()
            return self.pointer_at() == to

        wait_until(seconds, f"the X pointer at {to}{why}", there, seen=self.pointer_at)

    def button(self, down, button=1):
        xtest.fake_input(self.d, X.ButtonPress if down else X.ButtonRelease, button)
        self.d.sync()
        if down:
            self.last_press = (self.pointer_at(), time.monotonic())

    def park(self):
        """Outside every window, so no hover state shows in screenshots."""
        self.move(*self.parking)

    def click(self, x, y, park=True):
        """Hover, left click at a point of the screen, the pointer known to be there, then
        park the pointer. A click where the last press was comes after the double-click
        time, as a player's next click does: Qt would make it a double click's second press,
        which clicks nothing."""
        self.move(x, y)
        (px, py), pressed = self.last_press
        if abs(px - int(x)) < DOUBLE_CLICK_DISTANCE and abs(py - int(y)) < DOUBLE_CLICK_DISTANCE:
            time.sleep(max(0.0, pressed + self.double_click_time + 0.05 - time.monotonic()))
        time.sleep(0.1)  # a hover, as a hand gives, not a wait for the program
        self.click_here()
        self.still_at((x, y), "a click")
        if park:
            self.park()

    def still_at(self, point, what):
        """Fails, the button let go, where something else moved the pointer off POINT
        during WHAT (a window manager's late warp)."""
        at = self.pointer_at()
        if at != (int(point[0]), int(point[1])):
            self.button(False)
            raise AssertionError(f"something moved the pointer from {point} to {at} during "
                                 f"{what}")

    def click_here(self, count=1, gap=0.06):
        for i in range(count):
            if i:
                time.sleep(gap)
            self.button(True)
            time.sleep(0.012)
            self.button(False)

    def drag(self, x, y, dx, dy):
        """Presses at x, y, moves by dx, dy in three steps at a hand's pace, releases there,
        parks; the pointer known to be at each step."""
        self.move(x, y)
        time.sleep(0.1)
        self.button(True)
        self.still_at((x, y), "the press of a drag")
        time.sleep(0.1)
        for step in (1, 2, 3):
            self.move(x + int(dx * step / 3), y + int(dy * step / 3))
            time.sleep(0.1)
        self.button(False)
        self.park()

    def key(self, *names):
        """Presses the keys named, then lets them go in reverse order: key("Alt_L", "F4")."""
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(n)) for n in names]
        for code in codes:
            xtest.fake_input(self.d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    # What the X server shows

    def shot(self, x, y, width, height, name=None):
        """A part of the screen as an RGB picture, saved as NAME.png in the work folder."""
        if self.screen.root_depth != 24:
            raise AssertionError(f"the screen has depth {self.screen.root_depth}, not 24")
        image = self.image_of(self.root, x, y, width, height)
        if name:
            image.save(self.work / f"{name}.png", compress_level=1)
        return image

    def compositing(self):
        """Whether a compositing manager draws the screen (it owns _NET_WM_CM_Sn)."""
        selection = self.atom(f"_NET_WM_CM_S{self.d.get_default_screen()}")
        return self.d.get_selection_owner(selection) != X.NONE

    def settled_shot(self, area, name, seconds, window=None):
        """A shot of AREA once it shows many colours and two shots in a row agree; given
        WINDOW, which fills AREA, once the shot is also just what WINDOW holds."""
        last = None
        unlike = None

        def still():
            nonlocal last, unlike
            image = self.shot(*area)
            colours = image.getcolors(maxcolors=200)
            if colours is not None and len(colours) <= 100:
                last = None
                return None
            if last is not None and image.tobytes() == last.tobytes():
                if window is None:
                    return image
                unlike = referee.differing(image, self.own_image(window))[1]
                if not unlike:
                    return image
            last = image
            return None

        def seen():
            if unlike is None:
                return "no two shots alike with many colours"
            return f"{unlike} pixels of the still shot unlike the window's own"

        image = wait_until(seconds, f"{name}: the window to be drawn and still", still, seen)
        image.save(self.work / f"{name}.png", compress_level=1)
        return image


class GameTest(SmokeTest):
    """A smoke test of the game's main window, at device pixel ratio `scale`."""

    scale = 1
    slow = 1  # how many times longer the program takes than usual

    def expect_centred(self, win, what, width, height):
        """Checks that WIN shows WIDTH x HEIGHT centred on the screen; returns its geometry."""
        got = self.x.geometry(win)
        want = ((self.x.width - width) // 2, (self.x.height - height) // 2, width, height)
        self.assertEqual(got, want, f"{what} window at {got}, expected {want} (x, y, w, h)")
        return got

    def start_game(self, seconds=60, wrapper=()):
        """Starts the program and waits for its main window, centred; sets self.app, self.main
        (its X window) and self.main_at (its place on the screen)."""
        self.app = self.x.start_app(wrapper)
        self.main = self.x.wait_window(self.app, referee.MAIN_TITLE, seconds)
        geometry = self.expect_centred(self.main, "main", referee.MAIN_W * self.scale,
                                       referee.MAIN_H * self.scale)
        self.main_at = geometry[:2]
        return self.app

    def on_main(self, point):
        """A point of the main window, in the game's pixels, on the screen."""
        return (self.main_at[0] + point[0] * self.scale, self.main_at[1] + point[1] * self.scale)

    def click_main(self, point):
        self.x.click(*self.on_main(point))

    def main_area(self):
        return (*self.main_at, referee.MAIN_W * self.scale, referee.MAIN_H * self.scale)

    def main_shot(self, name=None):
        return self.x.shot(*self.main_area(), name=name)

    def settled_main(self, name, seconds=30):
        # mutter eases a window in as it maps, and on a busy machine holds a frame of that
        # longer than the shots' interval: under a compositing manager, the window's own.
        window = self.main if self.x.compositing() else None
        return self.x.settled_shot(self.main_area(), name, seconds, window)

    def shows_move(self, before, frm, to, name):
        """A shot of the main window once it shows the piece on FRM in BEFORE moved to TO."""
        def moved():
            after = self.main_shot()
            return None if referee.piece_moved(before, after, frm, to, self.scale) else after

        after = wait_until(30 * self.slow, f"the piece on {frm} to show on {to}", moved)
        after.save(self.work / f"{name}.png", compress_level=1)
        return after

    def move_piece(self, before, frm, to, name):
        """Clicks the centre of TO and waits until the piece on FRM shows there."""
        self.click_main(referee.cell_centre(*to))
        return self.shows_move(before, frm, to, name)

    def close_main(self, seconds=30):
        """The close button ends the program with exit code 0."""
        self.click_main(referee.CLOSE)
        rc = self.app.wait_exit(seconds)
        self.assertEqual(rc, 0, "exit code after the close button")
