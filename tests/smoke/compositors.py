"""The window managers and compositors of the big desktops, run inside the test's Xvfb as the
weston tests run weston: mutter and KWin as X11 window managers, and as Wayland compositors
drawing their output into an X window, with or without their Xwayland. Each start waits with
a bound and gives up saying what it last saw; a test whose compositor is not installed is
skipped with the package to install.
"""

import glob
import os
import re
import shutil
import stat
import subprocess
import time
import unittest
from pathlib import Path

from Xlib import X, display, error
from Xlib.protocol import event

from session import XScreen, wait_until

# The Debian package of each program.
PACKAGES = {"mutter": "mutter", "kwin_x11": "kwin-x11", "kwin_wayland": "kwin-wayland",
            "Xwayland": "xwayland"}


def require(program):
    """Skips the calling test where PROGRAM is not installed."""
    if shutil.which(program) is None:
        raise unittest.SkipTest(f"{program} is not installed (package {PACKAGES[program]})")


def session_bus(session):
    """A private D-Bus session bus for the compositor (mutter and KWin ask for one); its
    address, once it listens."""
    if shutil.which("dbus-daemon") is None:
        raise AssertionError("needs dbus-daemon")
    path = session.work / "compositor-bus"
    config = session.work / "compositor-bus.conf"
    config.write_text(
        "<busconfig><type>session</type>"
        f"<listen>unix:path={path}</listen><auth>EXTERNAL</auth>"
        "<policy context='default'><allow send_destination='*' eavesdrop='true'/>"
        "<allow eavesdrop='true'/><allow own='*'/></policy>"
        "</busconfig>")
    session.start("compositor-bus", ["dbus-daemon", "--nofork", f"--config-file={config}"])
    wait_until(10, "the compositor's session bus", path.exists)
    return f"unix:path={path}"


def own_config(session, env):
    """Configuration folders of the test's own, off the developer's, and GNOME's settings in
    a file there with animations off: mutter's fades would be caught half way."""
    for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
        folder = session.work / var
        folder.mkdir(exist_ok=True)
        env[var] = str(folder)
    settings = session.work / "XDG_CONFIG_HOME" / "glib-2.0" / "settings"
    settings.mkdir(parents=True, exist_ok=True)
    (settings / "keyfile").write_text(
        "[org/gnome/desktop/interface]\nenable-animations=false\n")
    env["GSETTINGS_BACKEND"] = "keyfile"


def kwin_wayland_program(session):
    """kwin_wayland without its file capability (cap_sys_resource), which a container may
    refuse to grant ("Operation not permitted"): a plain copy runs the same."""
    copy = session.work / "kwin_wayland"
    if not copy.exists():
        shutil.copyfile(shutil.which("kwin_wayland"), copy)
        copy.chmod(stat.S_IRWXU)
    return copy


# KWin's global shortcuts (Alt+F4 among them) live in this daemon: KDE Frameworks 5, then 6.
GLOBAL_SHORTCUTS = ["/usr/bin/kglobalaccel5", "/usr/libexec/kglobalacceld",
                    "/usr/lib/*/libexec/kglobalacceld", "/usr/lib/*/libexec/kf6/kglobalacceld"]


def name_owned(env, name):
    """Whether NAME has an owner on the session bus of ENV."""
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
         "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
        env=env, capture_output=True, text=True, timeout=10)
    return reply.returncode == 0 and "boolean true" in reply.stdout


def start_global_shortcuts(session, env):
    """KWin's shortcut daemon on its bus, once it has taken its name there."""
    found = (Path(p) for pattern in GLOBAL_SHORTCUTS for p in sorted(glob.glob(pattern)))
    daemon = next((p for p in found if os.access(p, os.X_OK)), None)
    if daemon is None:
        raise AssertionError("KWin's shortcut daemon kglobalaccel is not installed")
    proc = session.start("kglobalaccel", [daemon], env)

    def owned():
        if proc.poll() is not None:
            raise AssertionError(f"{daemon.name} ended with exit code {proc.returncode}")
        return name_owned(env, "org.kde.kglobalaccel")

    wait_until(20, f"{daemon.name} on the bus", owned)


# Off every screen edge of KWin and the approach area round its corners, outside the windows.
KWIN_PARKING = (80, 80)


def root_message(session, name, win, data):
    """A client message NAME about WIN to the window manager, as pagers send them."""
    message = event.ClientMessage(window=win, client_type=session.atom(name),
                                  data=(32, data))
    session.root.send_event(message,
                            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    session.d.sync()


def start_x11_window_manager(session, name):
    """mutter or KWin managing the X screen; returns once it names itself on the root."""
    program = {"mutter": "mutter", "kwin": "kwin_x11"}[name]
    require(program)
    env = dict(session.env)
    own_config(session, env)
    env["DBUS_SESSION_BUS_ADDRESS"] = session_bus(session)
    argv = ["mutter", "--x11", "--replace", "--sm-disable"] if name == "mutter" else \
        ["kwin_x11", "--replace"]
    if name == "kwin":
        start_global_shortcuts(session, env)
    wm = session.start(name, argv, env)

    def managing():
        if wm.poll() is not None:
            raise AssertionError(f"{program} ended with exit code {wm.returncode}")
        check = session.window_prop(session.root, "_NET_SUPPORTING_WM_CHECK")
        if not check:
            return None
        try:
            return session.name_of(session.d.create_resource_object("window", check[0]))
        except error.XError:
            return None

    name_shown = wait_until(20, f"{program} to manage the screen", managing)
    if name == "kwin":
        # KWin names itself while still starting, and a window mapped then may be placed at
        # 0,0 (seen under load); its compositor takes this selection once KWin is set up.
        wait_until(20, "KWin's compositor to start", session.compositing)
        # (0, 0) is a screen edge of KWin's (its top left corner acts): a pointer that comes
        # back there soon is pushed a pixel off it, late, wherever it has gone since.
        session.parking = KWIN_PARKING
        session.park()
    if name == "mutter":
        # mutter fades its stage in over a second as it starts; a slow frame mid-fade would
        # pass for a still screen, so the screen must hold over a second.
        first_frame(session, (0, 0, session.width, session.height), "mutter's stage faded in",
                    gap=1.0, seconds=30)
    return name_shown


def version(program):
    """The first version number PROGRAM --version prints, as a tuple of ints."""
    text = subprocess.run([program, "--version"], capture_output=True, text=True,
                          timeout=30).stdout
    found = re.search(r"(\d+(?:\.\d+)+)", text)
    if not found:
        raise AssertionError(f"no version in {program} --version: {text!r}")
    return tuple(int(n) for n in found.group(1).split("."))


def children(pid):
    """The command lines of the processes whose parent is PID."""
    found = []
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and int(
                    (entry / "stat").read_text().rsplit(")", 1)[1].split()[1]) == pid:
                found.append((entry / "cmdline").read_bytes().decode(errors="replace")
                             .split("\0")[:-1])
        except (OSError, IndexError, ValueError):  # gone meanwhile
            continue
    return found


def x_displays_listened(pid):
    """The X displays (":N") whose socket process PID listens on."""
    inodes = set()
    for fd in Path(f"/proc/{pid}/fd").iterdir():
        try:
            found = re.fullmatch(r"socket:\[(\d+)\]", os.readlink(fd))
        except OSError:  # closed meanwhile
            continue
        if found:
            inodes.add(found.group(1))
    displays = set()
    for line in Path("/proc/net/unix").read_text().splitlines()[1:]:
        fields = line.split()
        if len(fields) >= 8 and fields[6] in inodes:
            found = re.fullmatch(r"@?/tmp/\.X11-unix/X(\d+)", fields[7])
            if found:
                displays.add(f":{found.group(1)}")
    return displays


def xwayland_of(program, compositor, seconds=30):
    """The X display the COMPOSITOR's Xwayland serves, and the file of its access cookie or
    None. mutter and KWin 5 start Xwayland at once and give it its display (the one argument
    of the form :N) and cookie; KWin 6 listens on the display's socket itself and starts
    Xwayland, with no cookie, when the first X client comes."""
    seen = []

    def started():
        nonlocal seen
        if compositor.poll() is not None:
            raise AssertionError(f"{program} ended with exit code {compositor.returncode}")
        seen = children(compositor.pid)
        argv = next((argv for argv in seen if argv and Path(argv[0]).name == "Xwayland"
                     and any(re.fullmatch(r":\d+", a) for a in argv)), None)
        if argv:
            name = next(a for a in argv if re.fullmatch(r":\d+", a))
            return name, argv[argv.index("-auth") + 1] if "-auth" in argv[:-1] else None
        listened = x_displays_listened(compositor.pid) if program == "kwin_wayland" else set()
        return (min(listened), None) if len(listened) == 1 else None

    return wait_until(seconds, f"{program}'s Xwayland", started,
                      seen=lambda: f"{program}'s children {seen}")


def xwayland_screen(env, seconds=30):
    """Xwayland's screen for the X client environment ENV, once it takes a client (it
    listens a little after it starts)."""
    # python-xlib takes the cookie's file from the environment only.
    cookie = os.environ.get("XAUTHORITY")
    if env.get("XAUTHORITY"):
        os.environ["XAUTHORITY"] = env["XAUTHORITY"]
    try:
        def connected():
            try:
                return display.Display(env["DISPLAY"])
            except error.DisplayConnectionError:
                return None

        return XScreen(wait_until(seconds, f"a connection to Xwayland {env['DISPLAY']}",
                                  connected))
    finally:
        if cookie is None:
            os.environ.pop("XAUTHORITY", None)
        else:
            os.environ["XAUTHORITY"] = cookie


def start_wayland(session, name, width, height, xwayland=False):
    """mutter or KWin as a Wayland compositor whose output is an X window of WIDTH x HEIGHT;
    returns the environment for its clients and the output's place on the X screen. With
    XWAYLAND the compositor runs its Xwayland and the clients' environment is an X client's
    of it."""
    program = {"mutter": "mutter", "kwin": "kwin_wayland"}[name]
    require(program)
    if xwayland:
        require("Xwayland")
    env = dict(session.env)
    own_config(session, env)
    env["DBUS_SESSION_BUS_ADDRESS"] = session_bus(session)
    socket = "wayland-veltary"
    if name == "mutter":
        # mutter's nested output takes its size from this.
        env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{width}x{height}"
        argv = ["mutter", "--nested", "--wayland", f"--wayland-display={socket}"]
        if not xwayland:
            argv.append("--no-x11")
    else:
        argv = [kwin_wayland_program(session), f"--x11-display={env['DISPLAY']}",
                f"--width={width}", f"--height={height}", f"--socket={socket}",
                "--no-lockscreen"]
        if xwayland:
            argv.append("--xwayland")
    before = set(session.root.query_tree().children)
    compositor = session.start(name, argv, env)

    out = session.wait_output(program, compositor, before, width, height, socket, 30)
    area = session.geometry(out)
    client_env = dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
    client_env.pop("MUTTER_DEBUG_DUMMY_MODE_SPECS", None)
    # The game keeps off the compositor's bus, as it does off the developer's.
    client_env["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    if xwayland:
        shown, auth = xwayland_of(program, compositor)
        client_env.update(DISPLAY=shown, QT_QPA_PLATFORM="xcb")
        client_env.pop("WAYLAND_DISPLAY")
        if auth:
            client_env["XAUTHORITY"] = auth
    return client_env, area


def first_frame(session, area, what, drawn=lambda shot: True, gap=0.0, seconds=20):
    """Waits until AREA shows two equal frames, at least GAP seconds apart, for which DRAWN
    holds; returns the frame."""
    last = None
    taken = 0.0

    def still():
        nonlocal last, taken
        if time.monotonic() - taken < gap:
            return None
        shot = session.shot(*area)
        taken = time.monotonic()
        if last is not None and shot.tobytes() == last.tobytes() and drawn(shot):
            return shot
        last = shot
        return None

    return wait_until(seconds, what, still)


def not_black(shot):
    """mutter's first frames are black, before its background."""
    return any(high for _, high in shot.getextrema())
