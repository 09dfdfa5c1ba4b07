"""The game under valgrind's memcheck, and a canary that shows a leak of our own still fails
through the same suppressions. Errors are read from valgrind's XML report."""

import os
import shutil
import xml.etree.ElementTree as ET

import referee
import session
from session import GameTest, SmokeTest, wait_until

SUPPRESSIONS = session.HERE / "valgrind.supp"
VALGRIND_ERRORS = 99


def memcheck(work):
    """valgrind's command line; the report goes to WORK/memcheck.xml."""
    if shutil.which("valgrind") is None:
        raise session.unittest.SkipTest("valgrind is not installed")
    return ["valgrind", "--tool=memcheck", "--leak-check=full",
            "--errors-for-leak-kinds=definite", f"--error-exitcode={VALGRIND_ERRORS}",
            "--num-callers=40", "--child-silent-after-fork=yes", f"--suppressions={SUPPRESSIONS}",
            "--gen-suppressions=all", "--xml=yes", f"--xml-file={work}/memcheck.xml"]


def errors(work):
    """The errors of the report that fail a run, as --errors-for-leak-kinds counts them:
    (kind, what, frames, suppression text) each, frames as 'function (object)' from the
    innermost."""
    found = []
    for error in ET.parse(work / "memcheck.xml").getroot().iter("error"):
        kind = error.findtext("kind")
        if kind.startswith("Leak_") and kind != "Leak_DefinitelyLost":
            continue
        what = error.findtext("what") or error.findtext("xwhat/text") or ""
        frames = [f"{frame.findtext('fn', '?')} ({frame.findtext('obj', '?')})"
                  for frame in error.find("stack").iter("frame")]
        supp = error.findtext("suppression/rawtext") or ""
        found.append((kind, what, frames, supp))
    return found


def report(found):
    return "\n\n".join(f"{kind}: {what}\n  " + "\n  ".join(frames) + f"\n{supp}"
                       for kind, what, frames, supp in found)


class MemcheckPlay(GameTest):
    """A short game under memcheck: moves for both rooks, Help opened and closed, a restart,
    then the close button. Any invalid access or definite leak outside the suppressed
    third-party libraries fails."""

    budget = 560
    # Under valgrind the program runs tens of times slower.
    slow = 6

    def test_short_game(self):
        wrapper = memcheck(self.work)
        self.start_game(240, wrapper)
        start = self.settled_main("start", 120)
        # One cell at a time: the target is empty or holds a pawn, a legal move either way.
        shot = start
        for i, (frm, to) in enumerate([((1, 8), (1, 7)), ((8, 1), (8, 2)), ((1, 7), (1, 6)),
                                       ((8, 2), (8, 3))]):
            shot = self.move_piece(shot, frm, to, f"move{i + 1}")
        self.click_main(referee.HELP)
        help_window = self.x.wait_window(self.app, referee.HELP_TITLE, 120)
        hx, hy, _, _ = self.x.geometry(help_window)
        self.x.click(hx + referee.OK[0], hy + referee.OK[1])
        wait_until(120, "the Help window to hide",
                   lambda: not self.x.window_shown(self.app, referee.HELP_TITLE))
        # A restart puts both rooks back on their corners, where no pawn may stand.
        self.click_main(referee.RESTART)

        def rooks_home():
            now = self.main_shot()
            return all(referee.differing(referee.cell_image(start, *cell),
                                         referee.cell_image(now, *cell))[1] == 0
                       for cell in [(1, 8), (8, 1)])

        wait_until(120, "both rooks back home after the restart", rooks_home)
        self.click_main(referee.CLOSE)
        rc = self.app.wait_exit(120)
        found = errors(self.work)
        self.assertEqual(found, [], f"memcheck reported errors:\n{report(found)}")
        self.assertEqual(rc, 0, "exit code under valgrind")


class MemcheckCanary(SmokeTest):
    """A program that starts Qt on the X display like the game and leaks one object of its own
    from an event handler: through the game's suppressions memcheck must report that leak,
    exit with its error code, and report nothing else."""

    budget = 280

    def test_our_leak_fails(self):
        canary = os.environ.get("VELTARY_CANARY", "")
        self.assertTrue(os.access(canary, os.X_OK), f"no canary program at '{canary}'")
        app = self.x.start("canary", [*memcheck(self.work), canary])
        try:
            rc = app.wait(250)
        except session.subprocess.TimeoutExpired:
            self.fail("the canary did not end within 250 s")
        found = errors(self.work)
        ours = [e for e in found if any("canaryLeak" in frame for frame in e[2])]
        self.assertEqual(len(ours), 1, f"the canary's leak was not reported:\n{report(found)}")
        self.assertEqual(ours[0][0], "Leak_DefinitelyLost", report(ours))
        self.assertEqual(found, ours, f"more than the canary's leak:\n{report(found)}")
        self.assertEqual(rc, VALGRIND_ERRORS, "valgrind's exit code")


if __name__ == "__main__":
    session.main()
