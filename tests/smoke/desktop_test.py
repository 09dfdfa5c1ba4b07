"""The game under the settings a desktop session gives it: the desktop named in
XDG_CURRENT_DESKTOP with its Qt platform theme installed, the desktop's XSETTINGS and the
pointer settings of the X resources and the environment. The game loads no platform theme
unless one is named in QT_QPA_PLATFORMTHEME, shows the same screen as under no desktop, and
still follows the desktop's double-click time and pointer size."""

import re
import struct
from pathlib import Path

from PIL import ImageChops

import pointer_test
import referee
import session
from session import GameTest, wait_until

# Qt's plugin folder under any multiarch triplet (i386-linux-gnu, s390x-linux-gnu, ...).
PLATFORM_THEMES = sorted(Path("/usr/lib").glob("*/qt6/plugins/platformthemes")) + [
    Path("/usr/lib/qt6/plugins/platformthemes")]
GTK = re.compile(r"^lib(gtk|gdk)-3\.so|^libqgtk3\.so")
KF6 = re.compile(r"^libKF6|^KDEPlasmaPlatformTheme6\.so")
# The desktop's double-click time, well above Qt's own 400 ms.
DOUBLE_CLICK_MS = 1200


def theme_plugin(name):
    """The installed Qt 6 platform theme plugin of that file name, or None."""
    return next((d / name for d in PLATFORM_THEMES if (d / name).exists()), None)


def cursor_sizes(path):
    """The nominal sizes of the images in an Xcursor file."""
    with open(path, "rb") as f:
        data = f.read()
    magic, _, _, count = struct.unpack_from("<4sIII", data)
    if magic != b"Xcur":
        raise AssertionError(f"{path} is no Xcursor file")
    entries = (struct.unpack_from("<III", data, 16 + 12 * i) for i in range(count))
    return sorted({size for kind, size, _ in entries if kind == 0xFFFD0002})


def start_with(test, env):
    """Starts the game with ENV added to the session's environment for this start only."""
    saved = dict(test.x.env)
    test.x.env.update(env)
    try:
        test.start_game()
    finally:
        test.x.env = saved


class DesktopTest(GameTest):
    budget = 240

    def setUp(self):
        super().setUp()
        self.x.start_desktop_settings({"Net/DoubleClickTime": DOUBLE_CLICK_MS,
                                       "Net/ThemeName": "Adwaita"})

    def started_under(self, env, name):
        """Starts the game with ENV added to the session's; returns what it mapped and its
        settled main window with the board cut out (the pawns are dealt anew each start)."""
        start_with(self, env)
        shot = self.settled_main(name)
        board = (referee.BOARD_LEFT, referee.BOARD_TOP, referee.BOARD_LEFT + 8 * referee.CELL,
                 referee.BOARD_TOP + 8 * referee.CELL)
        shot.paste((0, 0, 0), board)
        return session.mapped_files(self.app.pid), shot

    def check_themes(self, plugin, libraries, cases):
        """CASES: (name, environment, whether the theme's libraries are mapped). The screen of
        every start must match a start with no desktop named."""
        _, plain = self.started_under({}, "no-desktop")
        self.close_main()
        for name, env, loaded in cases:
            with self.subTest(name):
                files, shot = self.started_under(env, name)
                theirs = sorted(f.name for f in files
                                if libraries.search(f.name) or f.parent == plugin.parent)
                if loaded:
                    self.assertIn(plugin.name, theirs, f"{name}: the named theme did not load")
                else:
                    self.assertEqual(theirs, [], f"{name}: a platform theme's files are mapped")
                    self.assertIsNone(ImageChops.difference(plain, shot).getbbox(),
                                      f"{name}: the screen differs from no desktop's")
                self.close_main()


class GnomeDesktop(DesktopTest):
    """Under GNOME and XFCE, with Qt's GTK theme installed: no GTK library is mapped and the
    screen is the same as with no desktop named; a theme named in QT_QPA_PLATFORMTHEME loads."""

    def test_no_gtk_theme(self):
        plugin = theme_plugin("libqgtk3.so")
        self.assertIsNotNone(plugin, "Qt's GTK theme (qt6-gtk-platformtheme) is not installed")
        self.check_themes(plugin, GTK, [
            ("GNOME", {"XDG_CURRENT_DESKTOP": "GNOME"}, False),
            ("XFCE", {"XDG_CURRENT_DESKTOP": "XFCE"}, False),
            ("GNOME, gtk3 named", {"XDG_CURRENT_DESKTOP": "GNOME",
                                   "QT_QPA_PLATFORMTHEME": "gtk3"}, True),
        ])


class PlasmaDesktop(DesktopTest):
    """Under KDE Plasma, with its Qt 6 theme installed: no KF6 library is mapped and the
    screen is the same as with no desktop named; the theme loads when named."""

    def test_no_plasma_theme(self):
        plugin = theme_plugin("KDEPlasmaPlatformTheme6.so")
        if plugin is None:
            reason = "no Qt 6 Plasma theme installed (plasma-integration for Qt 6, Debian 13 on)"
            print(f"skipped: {reason}")
            self.skipTest(reason)
        self.check_themes(plugin, KF6, [
            ("KDE", {"XDG_CURRENT_DESKTOP": "KDE"}, False),
            ("KDE, kde named", {"XDG_CURRENT_DESKTOP": "KDE", "QT_QPA_PLATFORMTHEME": "kde"},
             True),
        ])


class SlowDoubleClick(pointer_test.DoubleClick):
    """Under GNOME, a double click slower than Qt's own 400 ms but inside the desktop's
    Net/DoubleClickTime is one click: exactly one move, and no Results window."""

    gap = 0.55

    def setUp(self):
        super().setUp()
        self.x.start_desktop_settings({"Net/DoubleClickTime": DOUBLE_CLICK_MS})
        self.x.env["XDG_CURRENT_DESKTOP"] = "GNOME"


class PointerSize(GameTest):
    """The hand over a legal cell has the size the desktop asks for, from the X resources or
    from the environment, in the desktop's cursor theme."""

    budget = 150

    def test_hand_size(self):
        # name, X resources, environment, the size asked for
        cases = [
            ("resources", "Xcursor.theme:\tAdwaita\nXcursor.size:\t48\n", {}, 48),
            ("environment", "", {"XCURSOR_THEME": "Adwaita", "XCURSOR_SIZE": "32"}, 32),
        ]
        held = cursor_sizes("/usr/share/icons/Adwaita/cursors/hand2")
        self.assertIn(48, held, "the theme's hand has no 48-pixel image to tell sizes apart by")
        for name, resources, env, asked in cases:
            # Xcursor shows the image nearest the size asked for among those the theme holds.
            size = min(held, key=lambda s: (abs(s - asked), s))
            with self.subTest(name):
                self.x.set_resources(resources)
                start_with(self, env)
                self.x.park()
                root = self.x.pointer()
                self.x.move(*self.on_main(referee.PANEL))
                arrow = wait_until(30, "the arrow over the side panel",
                                   lambda: (p := self.x.pointer()) != root and p)
                # The white rook moves first: one cell up is empty or a pawn, legal either way.
                self.x.move(*self.on_main(referee.cell_centre(1, 7)))
                hand = wait_until(30, "the hand over a legal cell",
                                  lambda: (p := self.x.pointer()) != arrow and p)
                self.x.park()
                self.assertEqual(hand[:2], (size, size), f"{name}: the hand's width and height")
                self.close_main()


if __name__ == "__main__":
    session.main()
