"""What a screen reader finds in the game: its tree read over AT-SPI by a client of this file,
on a private session bus with the AT-SPI bus, under Xvfb. The board is read from screenshots,
the moves are made with the XTest pointer at the centres of the cells' extents, as a reader
routes the mouse."""

import json
import subprocess
import sys
from pathlib import Path

import referee
import session
from session import GameTest, wait_until

CELL_TEXT = {referee.WHITE: "белая ладья", referee.BLACK: "черная ладья", referee.PAWN: "пешка"}
REACHABLE, UNREACHABLE = "можно пойти", "нельзя пойти"
WINS = {referee.WHITE: "Выиграла белая ладья, с чем я её и поздравляю!",
        referee.BLACK: "Выиграла черная ладья, с чем я её и поздравляю!"}
MAIN_CHILDREN = [
    ("table", "Доска"),
    ("push button", "Помощь"),
    ("push button", "Об авторах"),
    ("push button", "Выход"),
    ("label", "Ходит:"),
    ("label", "Белая ладья"),
    ("label", "Очки:"),
    ("label", "Белая ладья - 0"),
    ("label", "Черная ладья - 0"),
    ("push button", "Сначала"),
    ("label", "Кварлиндо"),
    ("link", "example.org/kvarlindo"),
]


def read_tree(pid):
    """The AT-SPI client: the application of process PID as nested dicts, or None while it
    has not registered. Run in a process of its own, so nothing is cached between reads."""
    import pyatspi

    # Role names from the constants: libatspi's own role names differ between versions.
    roles = {int(v): k[5:].lower().replace("_", " ")
             for k, v in vars(pyatspi).items() if isinstance(v, pyatspi.Role)}

    def extents(acc):
        # The unseen notification covers nothing, so it has no place on the screen.
        try:
            e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except NotImplementedError:
            return None
        return [e.x, e.y, e.width, e.height]

    def node(acc):
        return {
            "role": roles.get(int(acc.getRole()), "unknown"),
            "name": acc.name,
            "description": acc.description,
            "extents": extents(acc),
            "showing": acc.getState().contains(pyatspi.STATE_SHOWING),
            "children": [node(child) for child in acc],
        }

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return {"role": roles.get(int(app.getRole()), "unknown"), "name": app.name,
                    "children": [node(window) for window in app]}
    return None


def walk(tree):
    yield tree
    for child in tree["children"]:
        yield from walk(child)


def text_of(tree, indent=0):
    """One line an object: role, name, description, extents; for the logs and the notes."""
    lines = ["  " * indent + " | ".join(
        [tree["role"], repr(tree["name"]), repr(tree.get("description", "")),
         str(tree.get("extents", "")), "showing" if tree.get("showing") else "hidden"])]
    for child in tree["children"]:
        lines.extend(text_of(child, indent + 1))
    return lines


def chess(cell):
    col, row = cell
    return "abcdefgh"[col - 1] + str(9 - row)


def plan_capture(board, depth):
    """Moves after which the side then to move takes the other rook, the last move being that
    capture; None when none is found within DEPTH moves. The board is left as it was."""
    if board.may_go(board.mover, board.other):
        return [board.other]
    if depth == 0:
        return None
    for cell in board.lines_of_mover():
        if board.cells[cell] in (referee.EMPTY, referee.PAWN) and board.may_go(board.mover, cell):
            undo = board.play(cell)
            rest = plan_capture(board, depth - 1)
            board.take_back(undo)
            if rest is not None:
                return [cell, *rest]
    return None


class ScreenReader(GameTest):
    """The tree a screen reader reads: named windows, buttons, labels and link, the board as
    64 cells that match the screen and say where the side to move may go, moves made through
    the cells' extents, and Help, About and Results as dialogs."""

    budget = 300

    def setUp(self):
        super().setUp()
        self.x.start_accessibility_bus()
        self.x.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.reads = 0

    def tree(self, name):
        """The game's tree now, once its main window is in it; kept as NAME.txt."""
        def registered():
            proc = subprocess.run(
                [sys.executable, __file__, "--read", str(self.app.pid)], env=self.x.env,
                capture_output=True, text=True, timeout=60)
            if proc.returncode != 0:
                raise AssertionError(f"the AT-SPI client failed:\n{proc.stderr}")
            tree = json.loads(proc.stdout)
            return tree if tree and self.window(tree, "frame", referee.MAIN_TITLE) else None

        tree = wait_until(60, "the game in the AT-SPI tree", registered)
        (self.work / f"{name}.txt").write_text("\n".join(text_of(tree)) + "\n")
        return tree

    @staticmethod
    def window(tree, role, name):
        return next((w for w in tree["children"] if (w["role"], w["name"]) == (role, name)), None)

    @staticmethod
    def child(node, role, name):
        found = [c for c in node["children"] if (c["role"], c["name"]) == (role, name)]
        if len(found) != 1:
            raise AssertionError(f"{len(found)} children {role} {name!r} in {node['name']!r}")
        return found[0]

    def main_window(self, tree):
        main = self.window(tree, "frame", referee.MAIN_TITLE)
        self.assertEqual(main["extents"], list(self.main_area()))
        return main

    def cells(self, main):
        """The board's cells keyed by (col, row), worked out from their extents."""
        table = self.child(main, "table", "Доска")
        self.assertEqual(len(table["children"]), 64)
        cells = {}
        for cell in table["children"]:
            self.assertEqual(cell["role"], "table cell")
            x, y, w, h = cell["extents"]
            self.assertEqual((w, h), (referee.CELL, referee.CELL), cell["name"])
            col = (x - self.main_at[0] - referee.BOARD_LEFT) // referee.CELL + 1
            row = (y - self.main_at[1] - referee.BOARD_TOP) // referee.CELL + 1
            self.assertEqual((x, y), self.on_main(((col - 1) * referee.CELL + referee.BOARD_LEFT,
                                                   (row - 1) * referee.CELL + referee.BOARD_TOP)))
            cells[col, row] = cell
        self.assertEqual(sorted(cells), sorted(self.board.cells), "cells do not tile the board")
        return cells

    def expect_board(self, cells):
        """Every cell named by its coordinate, what the screen shows on it, and whether the
        side to move may go there."""
        for cell, what in self.board.cells.items():
            verdict = REACHABLE if self.board.may_go(self.board.mover, cell) else UNREACHABLE
            want = chess(cell) + (f", {CELL_TEXT[what]}" if what != referee.EMPTY else "")
            self.assertEqual(cells[cell]["name"], f"{want}, {verdict}",
                             f"cell {cell} on {self.board}")

    def click_node(self, node):
        x, y, w, h = node["extents"]
        self.x.click(x + w // 2, y + h // 2)

    def play(self, tree, to, name):
        """Clicks the centre of TO's extents, waits for the move on screen, reads the tree."""
        before = self.main_shot()
        self.click_node(self.cells(self.main_window(tree))[to])
        self.shows_move(before, self.board.mover, to, name)
        self.board.play(to)
        return self.tree(name)

    def expect_dialog(self, title, heading, text_start, x_title):
        """The information window shows, and the tree has it as a dialog with its texts and
        OK; returns its tree node."""
        self.x.wait_window(self.app, x_title, 30)

        def showing():
            dialog = self.window(self.tree(f"dialog-{title}"), "dialog", title)
            return dialog if dialog and dialog["showing"] else None

        dialog = wait_until(60, f"{title} showing in the tree", showing)
        roles = [(c["role"], c["name"]) for c in dialog["children"]]
        self.assertEqual([r for r, _ in roles], ["label", "label", "push button"], roles)
        self.assertEqual(roles[0][1], heading)
        self.assertTrue(roles[1][1].startswith(text_start), roles)
        self.assertEqual(roles[2][1], "OK")
        return dialog

    def close_dialog(self, dialog, title):
        self.click_node(self.child(dialog, "push button", "OK"))
        wait_until(60, f"{title} hidden in the tree",
                   lambda: not self.window(self.tree(f"closed-{title}"), "dialog", title)["showing"])

    def test_read_and_play_through_the_tree(self):
        self.start_game()
        start = self.settled_main("start")
        pawns = referee.pawn_cells(start)
        self.assertEqual(len(pawns), referee.PAWNS, f"pawns found on the board: {pawns}")
        self.board = referee.Board(pawns)
        tree = self.tree("tree-start")

        main = self.main_window(tree)
        self.assertTrue(main["showing"])
        self.assertEqual([(c["role"], c["name"]) for c in main["children"]], MAIN_CHILDREN)
        # Qt lists a window once it has been made native, at its first show at the latest.
        for title in ("Помощь", "Об авторах", "Итоги"):
            dialog = self.window(tree, "dialog", title)
            self.assertTrue(dialog is None or not dialog["showing"],
                            f"{title} shows before it is opened")
        for node in walk(tree):
            if not node["children"]:
                self.assertTrue(node["name"], f"an unnamed {node['role']}")
        mx, my, mw, mh = main["extents"]
        for node in walk(main):
            x, y, w, h = node["extents"]
            self.assertTrue(mx <= x and my <= y and x + w <= mx + mw and y + h <= my + mh,
                            f"{node['role']} {node['name']!r} at {node['extents']} is off the "
                            "window")

        cells = self.cells(main)
        self.expect_board(cells)
        self.assertTrue(cells[1, 7]["name"].endswith(REACHABLE))

        # The cell above the white rook, clicked where its extents say.
        tree = self.play(tree, (1, 7), "tree-moved")
        main = self.main_window(tree)
        cells = self.cells(main)
        self.assertEqual(cells[1, 7]["name"], f"a2, белая ладья, {UNREACHABLE}")
        self.expect_board(cells)
        labels = [c["name"] for c in main["children"] if c["role"] == "label"]
        self.assertEqual(labels[:2], ["Ходит:", "Черная ладья"])
        # The move's news, said unasked through an unseen notification, comes last.
        news = main["children"][-1]
        self.assertEqual((news["role"], news["showing"]), ("notification", False))
        self.assertRegex(news["name"], r"^Белая ладья: a2(, съела пешку\. Белая ладья - 1)?\. "
                         r"Ходит Черная ладья\.$")

        self.click_node(self.child(main, "push button", "Помощь"))
        dialog = self.expect_dialog("Помощь", "Помощь:", "Эта игра для двоих",
                                    referee.HELP_TITLE)
        self.close_dialog(dialog, "Помощь")
        self.click_node(self.child(self.main_window(self.tree("main")), "push button",
                                   "Об авторах"))
        dialog = self.expect_dialog("Об авторах", "Об авторах:", "Программу написал",
                                    referee.ABOUT_TITLE)
        self.close_dialog(dialog, "Об авторах")

        plan = plan_capture(self.board, 5)
        self.assertIsNotNone(plan, f"no rook capture within five moves on {self.board}")
        tree = self.tree("main")
        for i, to in enumerate(plan[:-1]):
            tree = self.play(tree, to, f"tree-plan{i}")
        winner = self.board.side
        self.click_node(self.cells(self.main_window(tree))[plan[-1]])
        dialog = self.expect_dialog("Итоги", "Итоги:", WINS[winner], referee.RESULTS_TITLE)
        self.assertEqual(dialog["description"], "")
        self.close_dialog(dialog, "Итоги")
        self.close_main()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--read"]:
        print(json.dumps(read_tree(int(sys.argv[2]))))
    else:
        session.main()
