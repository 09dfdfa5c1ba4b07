"""What the smoke tests expect of the game, worked out on their own: the main window's layout,
the board read from its pixels, the rook rule and a planner of positions. Never the game's
own rules code.
"""

from PIL import Image, ImageChops

MAIN_TITLE = "Игра: Вельтары"
MAIN_W, MAIN_H = 582, 416
HELP_TITLE, ABOUT_TITLE, RESULTS_TITLE = "Form2", "Form3", "Form4"
INFO_W, INFO_H = 300, 200

# Points of the main window, and the OK of an information window, in their windows' pixels.
CLOSE = (552, 32)
HELP = (472, 32)
ABOUT = (512, 32)
RESTART = (500, 321)
OK = (150, 160)
# The side panel's free wood, below its labels: always the arrow, and a drag handle.
PANEL = (425, 280)
# The frame left of the board: wood too.
FRAME = (3, 200)
# A label of the side panel ("Ходит:").
LABEL = (440, 80)
# The site link: always a hand.
LINK = (440, 400)

CELL = 50
BOARD_LEFT = BOARD_TOP = 8
PAWNS = 11
EMPTY, PAWN, WHITE, BLACK = ".", "P", "W", "B"


def cell_centre(col, row):
    return (col - 1) * CELL + BOARD_LEFT + CELL // 2, (row - 1) * CELL + BOARD_TOP + CELL // 2


def cell_image(image, col, row, scale=1):
    """Cell (col, row) cut from a shot of the main window."""
    x, y = ((col - 1) * CELL + BOARD_LEFT) * scale, ((row - 1) * CELL + BOARD_TOP) * scale
    return image.crop((x, y, x + CELL * scale, y + CELL * scale))


def differing(a, b):
    """A mask, white where two pictures of one size differ at all, and the count of those."""
    bands = ImageChops.difference(a, b).split()
    mask = bands[0].point(lambda v: 255 if v else 0)
    for band in bands[1:]:
        mask = ImageChops.lighter(mask, band.point(lambda v: 255 if v else 0))
    return mask, mask.histogram()[255]


def masked(image, mask):
    return ImageChops.multiply(image, Image.merge("RGB", (mask, mask, mask)))


def piece_moved(before, after, frm, to, scale=1):
    """The piece that stood on FRM in BEFORE has left it in AFTER and shows on TO there,
    pixel for pixel, whatever lies beneath. Returns a reason when not, else None."""
    mask, piece = differing(cell_image(before, *frm, scale), cell_image(after, *frm, scale))
    if piece < 400 * scale * scale:
        return f"only {piece} pixels of {frm} changed"
    _, off = differing(masked(cell_image(before, *frm, scale), mask),
                       masked(cell_image(after, *to, scale), mask))
    if off > piece // 20:
        return f"{off} of the piece's {piece} pixels differ on {to}"
    return None


def pawn_cells(image):
    """The cells of a main-window shot holding a pawn: a good part of the cell (about 2 %) is
    the pawns' red."""
    r, g, b = image.split()
    red = ImageChops.multiply(
        ImageChops.multiply(r.point(lambda v: 255 if v > 140 else 0),
                            g.point(lambda v: 255 if v < 90 else 0)),
        b.point(lambda v: 255 if v < 77 else 0))
    cells = set()
    for row in range(1, 9):
        for col in range(1, 9):
            if cell_image(red, col, row).histogram()[255] >= 49:
                cells.add((col, row))
    return cells


class Board:
    """The board as the tests see it; white moves first from (1, 8), black from (8, 1)."""

    def __init__(self, pawns):
        self.cells = {(c, r): EMPTY for c in range(1, 9) for r in range(1, 9)}
        for cell in pawns:
            self.cells[cell] = PAWN
        self.rooks = {WHITE: (1, 8), BLACK: (8, 1)}
        for rook, cell in self.rooks.items():
            if self.cells[cell] != EMPTY:
                raise AssertionError(f"pawn red on the rook at {cell}: {self}")
            self.cells[cell] = rook
        self.side = WHITE

    def __str__(self):
        return "/".join("".join(self.cells[c, r] for c in range(1, 9)) for r in range(1, 9))

    @property
    def mover(self):
        return self.rooks[self.side]

    @property
    def other(self):
        return self.rooks[BLACK if self.side == WHITE else WHITE]

    def may_go(self, frm, to):
        """The rook on FRM may go to TO: along its row or column, over empty cells, onto an
        empty cell, a pawn or the other rook."""
        (fc, fr), (tc, tr) = frm, to
        if (fc == tc) == (fr == tr):
            return False
        dc, dr = (tc > fc) - (tc < fc), (tr > fr) - (tr < fr)
        c, r = fc + dc, fr + dr
        while (c, r) != to:
            if self.cells[c, r] != EMPTY:
                return False
            c, r = c + dc, r + dr
        return self.cells[to] != self.cells[frm]

    def play(self, to):
        """The side to move goes to TO, eating what stands there; returns the undo."""
        frm, was = self.mover, self.cells[to]
        self.cells[to], self.cells[frm] = self.cells[frm], EMPTY
        self.rooks[self.side] = to
        self.side = BLACK if self.side == WHITE else WHITE
        return frm, to, was

    def take_back(self, undo):
        frm, to, was = undo
        self.side = BLACK if self.side == WHITE else WHITE
        self.cells[frm], self.cells[to] = self.cells[to], was
        self.rooks[self.side] = frm

    def lines_of_mover(self):
        """The cells of the mover's row and column."""
        mc, mr = self.mover
        cells = []
        for i in range(1, 9):
            if i != mr:
                cells.append((mc, i))
            if i != mc:
                cells.append((i, mr))
        return cells

    def plan(self, kind, taken, depth=2):
        """Up to DEPTH quiet moves and then a move onto a cell holding KIND (EMPTY or PAWN)
        after which the other rook may (TAKEN) or may not take the mover; None when there is
        none. The board is left as it was."""
        for cell in self.lines_of_mover():
            if self.cells[cell] != kind or not self.may_go(self.mover, cell):
                continue
            undo = self.play(cell)
            # The mover has become the other rook: may the side now to move take it?
            can = self.may_go(self.mover, cell)
            self.take_back(undo)
            if can == taken:
                return [cell]
        if depth == 0:
            return None
        for cell in self.lines_of_mover():
            if self.cells[cell] != EMPTY or not self.may_go(self.mover, cell):
                continue
            undo = self.play(cell)
            rest = self.plan(kind, taken, depth - 1)
            self.take_back(undo)
            if rest is not None:
                return [cell, *rest]
        return None
