"""The pointer the X server shows after a click that moves a rook under a still mouse, and a
habitual double click. The board is read from a screenshot, the rooks from the moves the test
itself made; the referee plans the position a test needs."""

import referee
import session
from session import GameTest, wait_until


class PointerTest(GameTest):
    def take_references(self):
        """The arrow and the hand as this X server draws them, from controls whose pointer
        never changes. The pointer starts parked outside every window, over the root's own."""
        self.x.park()
        root = self.x.pointer()
        self.x.move(*self.on_main(referee.PANEL))
        self.arrow = wait_until(30, "the arrow over the side panel",
                                lambda: (p := self.x.pointer()) != root and p)
        self.x.move(*self.on_main(referee.LINK))
        self.hand = wait_until(30, "the hand over the link",
                               lambda: (p := self.x.pointer()) != self.arrow and p)
        self.assertNotEqual(self.hand, root, "the link shows the root window's pointer")
        self.x.park()

    def pointer_name(self, pointer):
        return {self.hand: "hand", self.arrow: "arrow"}.get(pointer, f"{pointer[:4]} (other)")

    def new_game_for(self, kind, taken):
        """Starts the program until a plan of at most two quiet moves reaches the position
        wanted; the pawns are laid out anew at every start. Sets self.board and self.plan."""
        for game in range(1, 9):
            self.start_game()
            shot = self.settled_main(f"board{game}")
            pawns = referee.pawn_cells(shot)
            self.assertEqual(len(pawns), referee.PAWNS, f"pawns found on the board: {pawns}")
            self.board = referee.Board(pawns)
            self.plan = self.board.plan(kind, taken)
            if self.plan:
                return
            print(f"no position for {kind} {taken} in game {game} on {self.board}; another")
            self.close_main()
        self.fail(f"no game of eight had a position for {kind} {taken}")

    def play_quiet_moves(self):
        """Every move of the plan but the last, each checked on screen."""
        for to in self.plan[:-1]:
            before = self.main_shot()
            self.move_piece(before, self.board.mover, to, "quiet")
            self.board.play(to)

    def hover_last_target(self):
        """The pointer rests over the plan's last cell, showing the hand."""
        to = self.plan[-1]
        self.x.move(*self.on_main(referee.cell_centre(*to)))
        wait_until(30, f"the hand over {to}", lambda: self.x.pointer() == self.hand)
        return self.board.mover, to


class PointerAfterMove(PointerTest):
    """A click that moves a rook under a still mouse: the pointer then shown is the verdict for
    the side now to move over the rook that came under it, a hand only where that side may
    take it. One fresh program per case."""

    budget = 360

    def test_pointer_after_the_move(self):
        # name, what the landing cell holds, whether the other rook may then take the mover
        cases = [
            ("empty-cell-out-of-reach", referee.EMPTY, False),
            ("empty-cell-within-reach", referee.EMPTY, True),
            ("capture-out-of-reach", referee.PAWN, False),
            ("capture-within-reach", referee.PAWN, True),
        ]
        self.hand = None
        for name, kind, taken in cases:
            with self.subTest(name):
                self.new_game_for(kind, taken)
                if self.hand is None:
                    self.take_references()
                self.play_quiet_moves()
                frm, to = self.hover_last_target()
                before = self.main_shot(f"{name}-before")
                self.x.click_here()
                self.shows_move(before, frm, to, f"{name}-after")
                want = self.hand if taken else self.arrow
                got = self.x.pointer()
                self.assertEqual(self.pointer_name(got), self.pointer_name(want),
                                 f"{name}: the pointer after the move from {frm} to {to}")
                print(f"ok: {name}: {frm} to {to}, then {self.pointer_name(got)}")
                self.close_main()


class DoubleClick(PointerTest):
    """A habitual double click on an empty cell from which the other rook could then take
    the mover: exactly one move, and no Results window."""

    budget = 180
    # Seconds between the clicks: well inside the double-click time of every platform theme.
    gap = 0.06

    def test_one_move(self):
        self.new_game_for(referee.EMPTY, True)
        self.take_references()
        self.play_quiet_moves()
        other = self.board.other
        frm, to = self.hover_last_target()
        before = self.main_shot("before")
        self.x.click_here(count=2, gap=self.gap)
        # The pointer's next move is handled after both clicks: once the side panel's arrow
        # shows, whatever the clicks did has been done.
        self.x.move(*self.on_main(referee.PANEL))
        wait_until(30, "the arrow over the side panel", lambda: self.x.pointer() == self.arrow)
        self.assertFalse(self.x.window_shown(self.app, referee.RESULTS_TITLE),
                         "the double click opened the Results window")
        after = self.main_shot("after")
        self.assertIsNone(referee.piece_moved(before, after, frm, to),
                          f"the rook on {frm} is not on {to} after the double click")
        _, changed = referee.differing(referee.cell_image(before, *other),
                                       referee.cell_image(after, *other))
        self.assertEqual(changed, 0, f"the other rook's cell {other} changed: it was taken")
        self.close_main()


if __name__ == "__main__":
    session.main()
