/*
 * Presents the board to Qt's accessibility as a table whose cells are objects without widgets of
 * their own. The table makes a cell when it is first asked for, registers it with Qt and keeps its
 * id, so later questions get the same object. Cells hold just their index: name, place and clicks
 * go through the table, which reads the game and the widget. After a change, a refresh compares
 * new names with those last recorded and sends an event for each difference.
 */
#include "boardaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <array>
#include <memory>

#include "accessible.h"
#include "boardcontrol.h"
#include "readerclick.h"
#include "readerfocus.h"
#include "texts.h"

namespace veltary {

namespace {

constexpr int kCells = kBoardSize * kBoardSize;

// Row 0 of the table is the top rank.
Cell cellOf(int index) {
    // Indexes count from 0 along the rows, Cell from 1: with 8 columns, index 10 is column 3, row
    // 2, and indexOf turns it back into 1 * 8 + 2 = 10.
    return {index % kBoardSize + 1, index / kBoardSize + 1};
}
int indexOf(Cell c) {
    return (c.row - 1) * kBoardSize + (c.col - 1);
}

// The table refers to the board without owning it, but answers for the lifetime of the cell
// objects it registered, which point back to it.
class BoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardControl* board)
        : QAccessibleWidget(board, QAccessible::Table), board_(*board) {}
    ~BoardAccessible() override;

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
    QAccessible::State state() const override {
        // Starts from Qt's state and adds to it: where hasReaderFocus holds, both flags are set
        // together, so the board is not reported as focused yet unable to take focus.
        QAccessible::State s = QAccessibleWidget::state();
        if (hasReaderFocus(widget()))
            s.focusable = s.focused = true;
        return s;
    }
    QRect rect() const override {
        return readerRect(widget(), QRect(widget()->mapToGlobal(QPoint(0, 0)), widget()->size()));
    }
    int childCount() const override { return kCells; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters because of the two base classes: the table part lies at another address
        // than the object's start, and a plain void pointer to this would lead the caller to the
        // wrong one.
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Qt's adaptor uses the cell it is given unchecked: off the board it is given no cell.
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Row and column are checked separately, before they are merged: with 8 columns, row 0 and
        // column 8 would give index 8, a valid index but the first cell of the next row.
        if (!onBoard(row) || !onBoard(column))
            return noCell();
        return child(indexOf({column + 1, row + 1}));
    }
    // Nothing in the table can be selected, so counts are zero, lists are empty and attempts to
    // select or unselect report failure.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        // The row in this Cell is a filler: the description is for the whole column.
        return onBoard(column) ? QString(QChar(fileLetter({column + 1, 1}))) : QString();
    }
    QString rowDescription(int row) const override {
        return onBoard(row) ? QString(QChar(rankDigit({1, row + 1}))) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kBoardSize; }
    int rowCount() const override { return kBoardSize; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    QString cellName(int index) const;
    // Uses cellRect, not cellReaderRect: mapFromGlobal expects the game's global pixels, and
    // scaled ones would land on another cell wherever the screen's ratio is not 1.
    void clickCell(int index) const {
        readerClick(widget(), widget()->mapFromGlobal(cellRect(index).center()));
    }
    QRect cellReaderRect(int index) const { return readerRect(widget(), cellRect(index)); }
    QRect cellRect(int index) const {
        const Cell c = cellOf(index);
        // With 8 columns, index 10 starts two cell widths right of the board's corner and one
        // down.
        const QPoint topLeft((c.col - 1) * kCellSize, (c.row - 1) * kCellSize);
        return {widget()->mapToGlobal(topLeft), QSize(kCellSize, kCellSize)};
    }

    void refresh();

private:
    // The cells and what a reader that has read them knows of them: built at the first
    // question about a cell, so the pictures Qt asks about as they are shown stay light.
    struct Cells {
        // An id of 0 marks a cell that has not been registered yet.
        std::array<QAccessible::Id, kCells> ids{};
        std::array<QString, kCells> names;
    };
    Cells& cells() const;
    QAccessibleInterface* noCell() const;
    static bool onBoard(int i) { return i >= 0 && i < kBoardSize; }

    const BoardControl& board_;
    // Mutable, as is noCell_, because Qt's questions arrive through const methods and the first of
    // them fills these in.
    mutable std::unique_ptr<Cells> cells_;
    mutable QAccessible::Id noCell_ = 0;
};

// One cell, known by its index. It keeps no copy of what stands there, so its answers follow the
// game as it is when asked.
class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    CellAccessible(BoardAccessible& board, int index) : board_(board), index_(index) {}

    bool isValid() const override { return board_.isValid(); }
    // There is no QObject behind a cell, so Qt cannot find it by its object; the table looks it up
    // by registered id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &board_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? board_.cellName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return board_.cellReaderRect(index_); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        const QAccessible::State board = board_.state();
        QAccessible::State s;
        // Just these three flags are taken over from the board. Its focus is left out, or each
        // cell would claim to be focused at once.
        s.disabled = board.disabled;
        s.invisible = board.invisible;
        s.offscreen = board.offscreen;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // A reader's click on the cell is the mouse's, at its centre: a piece there takes it.
    QStringList actionNames() const override { return readerActions(true); }
    void doAction(const QString& action) override {
        if (isReaderClick(action))
            board_.clickCell(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Counted from 0, unlike Cell: with 8 columns, index 10 is column 2, row 1.
    int columnIndex() const override { return index_ % kBoardSize; }
    int rowIndex() const override { return index_ / kBoardSize; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return &board_; }

    const BoardAccessible& board() const { return board_; }
    int index() const { return index_; }

private:
    BoardAccessible& board_;
    int index_;
};

// What the table answers for a row or column off the board: invalid, empty, nowhere.
class NoCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit NoCellAccessible(BoardAccessible& board) : board_(board) {}

    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &board_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return &board_; }

private:
    BoardAccessible& board_;
};

QAccessibleInterface* BoardAccessible::noCell() const {
    // A single object serves all positions off the board. It is registered at the first such
    // question and reused, so repeated bad requests do not pile up objects.
    if (noCell_ == 0)
        noCell_ = QAccessible::registerAccessibleInterface(
            new NoCellAccessible(const_cast<BoardAccessible&>(*this)));
    return QAccessible::accessibleInterface(noCell_);
}

BoardAccessible::~BoardAccessible() {
    // Comes before the early return below, since the off-board object can exist without any cell
    // having been built.
    if (noCell_ != 0)
        QAccessible::deleteAccessibleInterface(noCell_);
    if (!cells_)
        return;
    // Registered interfaces live in Qt's cache until deleted by id. Left there, the cells would
    // keep a reference to a destroyed table.
    for (QAccessible::Id id : cells_->ids) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

BoardAccessible::Cells& BoardAccessible::cells() const {
    if (!cells_) {
        cells_ = std::make_unique<Cells>();
        // Names are recorded for all cells, not just the one asked about, so a later refresh can
        // tell a change in any of them.
        for (int i = 0; i < kCells; ++i) {
            const auto k = static_cast<std::size_t>(i);
            cells_->names[k] = cellName(i);
        }
    }
    return *cells_;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    // Gives null for a bad index, where cellAt gives the off-board object.
    if (index < 0 || index >= kCells)
        return nullptr;
    // Calling cells() records the names before the first cell is handed out, which gives refresh
    // something to compare with.
    QAccessible::Id& id = cells().ids[static_cast<std::size_t>(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new CellAccessible(const_cast<BoardAccessible&>(*this), index));
    }
    return QAccessible::accessibleInterface(id);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const CellAccessible*>(child);
    // A cell of another board gives -1, as does the off-board object, which fails the cast.
    return cell != nullptr && &cell->board() == this ? cell->index() : -1;
}

// The same pixel-to-cell rule as the mouse, so a point names the cell a click there acts on.
QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    // Two steps back: from the reader's pixels to the game's global ones, then to the widget's
    // own, which boardCell takes.
    const QPoint at = widget()->mapFromGlobal(fromReaderPoint(widget(), QPoint(x, y)));
    if (!widget()->rect().contains(at))
        return nullptr;
    return child(indexOf(boardCell(at.x(), at.y())));
}

QString BoardAccessible::cellName(int index) const {
    // The name is put together from the coordinates, the piece if there is one, and whether the
    // cell can be reached; an empty cell has just the first and last parts.
    const Cell c = cellOf(index);
    QString name = QString(QChar(fileLetter(c))) + QChar(rankDigit(c));
    const char* piece = nullptr;
    switch (board_.game().occupant(c)) {
        case Game::Occupant::whiteRook:
            piece = kCellWhiteRookText;
            break;
        case Game::Occupant::blackRook:
            piece = kCellBlackRookText;
            break;
        case Game::Occupant::pawn:
            piece = kCellPawnText;
            break;
        case Game::Occupant::none:
            break;
    }
    if (piece != nullptr)
        name += QStringLiteral(", ") + QString::fromUtf8(piece);
    // In the name, so a reader says it wherever it reads the cell: mouse review, flat review.
    const bool reachable = board_.game().mayMoveTo(c);
    return name + QStringLiteral(", ") +
           QString::fromUtf8(reachable ? kCellReachableText : kCellUnreachableText);
}

void BoardAccessible::refresh() {
    // A reader that has read no cell yet reads them as they are now.
    if (!cells_)
        return;
    Cells& told = *cells_;
    for (int i = 0; i < kCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString name = cellName(i);
        if (name != told.names[k]) {
            // Recorded before the event goes out, so a refresh set off by a listener would not
            // report the same change again.
            told.names[k] = name;
            // An event needs an object to name, so child() registers the cell here if no reader
            // had asked for it.
            QAccessibleEvent event(child(i), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace

QAccessibleInterface* newBoardAccessible(BoardControl* board) {
    return new BoardAccessible(board);
}

void refreshBoardAccessible(BoardControl* board) {
    // The query may build the table on the spot; having no recorded names, it then reports
    // nothing. The cast gives null when there is no interface or it is of another class.
    if (auto* a = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board)))
        a->refresh();
}

}  // namespace veltary
