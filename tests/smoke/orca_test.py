"""The game played with Orca itself, as a blind player plays it: Debian's orca with its
default settings but mouse review on, and no speech server, under Xvfb with Openbox, a private
session bus and AT-SPI bus. Input is what such a player gives: Orca's keypad keys (desktop
layout, NumLock off) and Orca's click, or a plain click, through XTest. What Orca said is read
from the SPEECH OUTPUT lines of its own debug log, which a launcher of this test makes
line-buffered."""

import json
import re
import shutil
import sys
import time
import unittest
from pathlib import Path

import referee
import session
from accessibility_test import chess, plan_capture
from session import GameTest, wait_until

ORCA = shutil.which("orca")
SIDE = {referee.WHITE: "Белая ладья", referee.BLACK: "Черная ладья"}
EATEN_ROOK = {referee.WHITE: "белую ладью", referee.BLACK: "черную ладью"}
WINS = {referee.WHITE: "Выиграла белая ладья, с чем я её и поздравляю!",
        referee.BLACK: "Выиграла черная ладья, с чем я её и поздравляю!"}
# Orca's echo of a key's name, as Orca 48 says "insert" for its modifier.
KEY_ECHO = re.compile(r"[a-z]+ ?")
# A button's role as Orca 43 and Orca 48 say it.
BUTTON = "(push )?button"
# The text, then the voice Orca logs after it: 43 with no space, 48 after a space.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?(\[?\{.*\}\]?)?( voice=\S+)?$")


class OrcaLog:
    """The utterances of Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.said = []
        self._rest = b""
        self._offset = 0

    def read(self):
        if self.path.exists():
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
            self._offset += len(data)
            lines = (self._rest + data).split(b"\n")
            self._rest = lines.pop()
            for line in lines:
                match = SPEECH.search(line.decode("utf-8", "replace"))
                if match and match.group(1).strip():
                    self.said.append(match.group(1))
        return self.said

    def mark(self):
        return len(self.read())

    def since(self, mark):
        return self.read()[mark:]

    def wait_for(self, mark, seconds, what, predicate=None):
        """Waits until all said since MARK, one utterance a line, passes PREDICATE (a
        substring or a function); returns it."""
        test = predicate if callable(predicate) else lambda s: what in s

        def heard():
            said = "\n".join(self.since(mark))
            return said if said and test(said) else None

        try:
            return wait_until(seconds, f"Orca to say {what!r}", heard)
        except AssertionError as e:
            raise AssertionError(f"{e}; it said {self.since(mark)}") from None


@unittest.skipIf(ORCA is None, "orca is not installed (apt-get install orca)")
class OrcaPlays(GameTest):
    """Moves, a refused click, Results, a new game, Help and About, heard with no key asked
    for them."""

    budget = 400

    def setUp(self):
        super().setUp()
        # Settings that stick within the session, as a desktop's do: Orca turns accessibility
        # on through the AT-SPI bus launcher, which keeps it in GSettings.
        self.x.env["GSETTINGS_BACKEND"] = "memory"
        self.x.start_accessibility_bus()
        self.x.start_openbox()
        env = dict(self.x.env, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   # No speech server, none started on demand: the log alone records speech.
                   SPEECHD_ADDRESS=f"unix_socket:{self.work}/no-speech-server",
                   SPEECHD_CMD=f"{self.work}/no-speech-server")
        self.log = OrcaLog(self.work / "orca-debug.out")
        # What Orca said, one utterance a line, kept with the logs of a failed test.
        self.addCleanup(lambda: (self.work / "orca-said.txt").write_text(
            "".join(f"{said}\n" for said in self.log.read())))
        # Orca's defaults, with its mouse review on: moving the mouse speaks what it is over.
        prefs = self.work / "orca-settings"
        prefs.mkdir()
        (prefs / "user-settings.conf").write_text(json.dumps({
            "general": {"enableMouseReview": True}, "pronunciations": {}, "keybindings": {},
            "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                                     "keybindings": {}}}}))
        self.orca = self.x.start("orca", [
            sys.executable, Path(__file__).with_name("orca_launcher.py"), ORCA,
            "--user-prefs", prefs, "--debug-file", self.log.path], env)
        self.log.wait_for(0, 90, "Screen reader on")

    def said_after(self, *names, quiet=False):
        """Presses one of Orca's keys, with any modifiers first; returns what Orca said for it
        beyond its echo of key names, one utterance an item, once Orca has been quiet for a
        second; [] if QUIET allows silence (as at the end of flat review). A slow bus delays
        what Orca says, so the bounds are wide: speech that came late would be taken for the
        next key's."""
        mark = self.log.mark()
        self.x.key(*names)

        def said():
            return [u for u in self.log.since(mark) if not KEY_ECHO.fullmatch(u)]

        try:
            wait_until(10 if quiet else 30, f"Orca to say anything after {names}", said)
        except AssertionError:
            if not quiet:
                raise
            return []
        count, deadline = len(said()), time.monotonic() + 6
        while time.monotonic() < deadline:
            time.sleep(1)
            if len(said()) == count:
                break
            count = len(said())
        return said()

    def key(self, *names, quiet=False):
        """What Orca said for a key, in one string."""
        return " ".join(self.said_after(*names, quiet=quiet))

    def review_to(self, word):
        """Moves Orca's flat review onto the item starting with WORD: to the window's top left
        (Orca+keypad 7), down line by line to the start of the line that holds it, then along
        that line one review item (one word) at a time. Returns the line as Orca read it."""
        pattern = re.compile(rf"(^|\s){re.escape(word)}(,|\s|$)")
        line = self.said_after("Insert", "KP_Home")[-1]
        for _ in range(16):
            if pattern.search(line):
                break
            line = (self.said_after("KP_Prior", quiet=True) or [line])[-1]
        self.assertRegex(line, pattern, f"no line of Orca's flat review holds {word}")
        words = line.split()
        index = next(i for i, w in enumerate(words) if w.rstrip(",") == word.rstrip(","))
        for _ in range(index):
            self.key("KP_Right")
        item = self.key("KP_Begin")
        self.assertTrue(item.startswith(word), f"Orca's flat review is on {item!r}, not {word}")
        return line

    def news_of(self, to):
        """What the game is to say after the side to move goes to TO, worked out here."""
        mover, what = self.board.side, self.board.cells[to]
        news = f"{SIDE[mover]}: {chess(to)}"
        if what == referee.PAWN:
            self.points[mover] += 1
            news += f", съела пешку. {SIDE[mover]} - {self.points[mover]}"
        elif what != referee.EMPTY:
            news += f", съела {EATEN_ROOK[what]}"
        self.board.play(to)
        if what in (referee.PAWN, referee.EMPTY) and any(
                v == referee.PAWN for v in self.board.cells.values()):
            return f"{news}. Ходит {SIDE[self.board.side]}."
        winner = mover if what != referee.PAWN else max(self.points, key=self.points.get)
        return f"{news}. {WINS[winner]}"

    def test_play_to_results_and_open_help(self):
        mark = self.log.mark()
        self.start_game(seconds=60)
        # Orca is put on the board once the game's window is active.
        self.log.wait_for(mark, 60, "Доска")
        pawns = set()

        def drawn():
            nonlocal pawns
            pawns = referee.pawn_cells(self.settled_main("start"))
            return len(pawns) == referee.PAWNS

        wait_until(60, "the board drawn with its pawns", drawn, seen=lambda: f"pawns on {pawns}")
        self.board = referee.Board(pawns)
        self.points = {referee.WHITE: 0, referee.BLACK: 0}
        plan = plan_capture(self.board, 5)
        self.assertIsNotNone(plan, f"no rook capture within five moves on {self.board}")

        # The first move with Orca's flat review and Orca's click on the reviewed cell.
        first = chess(plan[0])
        self.review_to(first)
        mark = self.log.mark()
        news = self.news_of(plan[0])
        self.x.key("KP_Divide")
        self.log.wait_for(mark, 30, news)

        # Review reads the board as it now stands.
        self.assertIn(f"{first}, белая ладья", self.review_to(first))

        # Mouse review says the cell under the pointer with the verdict of the hand pointer:
        # an empty cell, or a pawn when two pawns wall the rook in its corner.
        free = min((c for c, v in self.board.cells.items() if v in (referee.EMPTY, referee.PAWN)
                    and self.board.may_go(self.board.mover, c)),
                   key=lambda c: (self.board.cells[c] != referee.EMPTY, c))
        said = chess(free) + (", пешка" if self.board.cells[free] == referee.PAWN else "")
        mark = self.log.mark()
        self.x.move(*self.on_main(referee.cell_centre(*free)))
        self.log.wait_for(mark, 30, f"{said}, можно пойти")

        # A refused click: a cell the side now to move may not go to.
        refused = next(c for c, v in sorted(self.board.cells.items())
                       if v == referee.EMPTY and not self.board.may_go(self.board.mover, c))
        mark = self.log.mark()
        self.click_main(referee.cell_centre(*refused))
        self.log.wait_for(mark, 30, "нельзя пойти")

        # The other moves with the mouse, each heard as it is made.
        for to in plan[1:]:
            mark = self.log.mark()
            news = self.news_of(to)
            self.click_main(referee.cell_centre(*to))
            self.log.wait_for(mark, 30, news)
        # The last move's news ends with Results' text; Orca is put on Results' OK, which has
        # the text as its label. Orca names the dialog too unless the click's press had already
        # made it take the dialog as its window.
        result = news[news.index("Выиграла"):]
        self.log.wait_for(mark, 30, f"{result} OK button", lambda s: re.search(
            rf"{re.escape(result)} OK {BUTTON}", s))
        self.x.wait_window(self.app, referee.RESULTS_TITLE, 30)
        self.assertIn("OK", self.key("KP_Begin"))
        mark = self.log.mark()
        self.x.key("KP_Divide")
        self.log.wait_for(mark, 30, "Доска", lambda s: "Доска" in s and "table" in s)

        # A second game, by Orca's click on Сначала.
        self.review_to("Сначала")
        mark = self.log.mark()
        self.x.key("KP_Divide")
        self.log.wait_for(mark, 30, "Новая игра. Ходит Белая ладья.")

        # Help by Orca's click on its button.
        self.review_to("Помощь")
        mark = self.log.mark()
        self.x.key("KP_Divide")
        self.log.wait_for(mark, 30, "Эта игра для двоих… OK button", lambda s:
                          re.search(rf"Эта игра для двоих[^\n]* OK {BUTTON}", s))
        self.assertIn("OK", self.key("KP_Begin"))
        mark = self.log.mark()
        self.x.key("KP_Divide")
        self.log.wait_for(mark, 30, "Доска", lambda s: "Доска" in s and "table" in s)

        # About by a plain click: Orca is put on its OK, which its click closes.
        mark = self.log.mark()
        self.click_main(referee.ABOUT)
        self.log.wait_for(mark, 30, "Программу написал… OK button", lambda s:
                          re.search(rf"Программу написал[^\n]* OK {BUTTON}", s))
        self.x.wait_window(self.app, referee.ABOUT_TITLE, 30)
        self.assertIn("OK", self.key("KP_Begin"))
        mark = self.log.mark()
        self.x.key("KP_Divide")
        self.log.wait_for(mark, 30, "Доска", lambda s: "Доска" in s and "table" in s)
        self.close_main()


if __name__ == "__main__":
    session.main()
