#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "infowindow.h"
#include "mainwindow.h"
#include "resultswindow.h"
#include "texts.h"

namespace veltary {

namespace {

// The names a screen reader gives the picture buttons and the board.
constexpr char kHelpName[] = "Помощь";
constexpr char kAboutName[] = "Об авторах";
constexpr char kExitName[] = "Выход";
constexpr char kRestartName[] = "Сначала";
constexpr char kOkName[] = "OK";
constexpr char kBoardName[] = "Доска";

constexpr int kCells = kBoardSize * kBoardSize;

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// Qt asks for an object's interface whenever it first reports on it, even while the object
// is still being built; so what a control is gets decided on each question, not up front.
const MainWindow* mainWindowOf(const QWidget* w) {
    return dynamic_cast<const MainWindow*>(w->window());
}
const InfoWindow* infoWindowOf(const QWidget* w) {
    return dynamic_cast<const InfoWindow*>(w->window());
}

bool isBoard(const QWidget* w) {
    const MainWindow* f = mainWindowOf(w);
    return f != nullptr && w == f->board;
}

QString buttonName(const QWidget* w) {
    if (const MainWindow* f = mainWindowOf(w)) {
        if (w == f->helpControl)
            return fromUtf8(kHelpName);
        if (w == f->aboutControl)
            return fromUtf8(kAboutName);
        if (w == f->exitControl)
            return fromUtf8(kExitName);
        if (w == f->restartControl)
            return fromUtf8(kRestartName);
    } else if (const InfoWindow* info = infoWindowOf(w)) {
        if (w == info->okControl)
            return fromUtf8(kOkName);
    }
    return {};
}

// What a player can see of a window, in reading order. Face holders, pieces, wood and
// backgrounds never appear; empty labels and anything hidden or off the client area neither.
std::vector<QWidget*> shownControls(const QWidget* window) {
    std::vector<QWidget*> candidates;
    if (const auto* f = dynamic_cast<const MainWindow*>(window)) {
        candidates = {f->board,         f->helpControl,       f->aboutControl,
                      f->exitControl,   f->sideToMoveCaption, f->sideToMoveLabel,
                      f->pointsCaption, f->whitePointsLabel,  f->blackPointsLabel,
                      f->noteLabel,     f->restartControl,    f->makerLabel,
                      f->siteLink};
    } else if (const auto* info = dynamic_cast<const InfoWindow*>(window)) {
        candidates = {info->heading, info->textLabel, info->okControl};
    }
    std::vector<QWidget*> shown;
    for (QWidget* w : candidates) {
        const auto* label = dynamic_cast<const QLabel*>(w);
        if (w == nullptr || w->isHidden() || (label != nullptr && label->text().isEmpty()) ||
            !window->rect().intersects(w->geometry()))
            continue;
        shown.push_back(w);
    }
    return shown;
}

int indexIn(const std::vector<QWidget*>& controls, const QAccessibleInterface* child) {
    if (child == nullptr)
        return -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == child->object())
            return static_cast<int>(i);
    }
    return -1;
}

QString windowName(const QWidget* window) {
    if (const auto* info = dynamic_cast<const InfoWindow*>(window)) {
        QString heading = info->heading->text();
        if (heading.endsWith(QLatin1Char(':')))
            heading.chop(1);
        return heading;
    }
    return window->windowTitle();
}

// Results says its winner as its description too, so opening it is heard at once.
QString windowDescription(const QWidget* window) {
    if (const auto* results = dynamic_cast<const ResultsWindow*>(window))
        return results->textLabel->text();
    return {};
}

// The main window and the information windows: only what a player sees, named in Russian.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(BorderlessWindow* form) : QAccessibleWidget(form) {}

    QAccessible::Role role() const override {
        return infoWindowOf(widget()) != nullptr ? QAccessible::Dialog : QAccessible::Window;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return windowName(widget());
        if (t == QAccessible::Description)
            return windowDescription(widget());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        const std::vector<QWidget*> shown = shownControls(widget());
        toldShown_ = shown;
        return static_cast<int>(shown.size());
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> shown = shownControls(widget());
        if (index < 0 || index >= static_cast<int>(shown.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return indexIn(shownControls(widget()), child);
    }

    // Reports a changed set of shown controls to a reader that has listed them, and says the
    // window's text anew: an opened Results window announces its winner this way.
    void refresh() {
        const std::vector<QWidget*> shown = shownControls(widget());
        if (toldShown_ && *toldShown_ != shown) {
            toldShown_ = shown;
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        }
        if (!windowDescription(widget()).isEmpty()) {
            QAccessibleEvent event(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    mutable std::optional<std::vector<QWidget*>> toldShown_;
};

// The site link is the one label a click acts on.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(TextLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override {
        return label()->onClick ? QAccessible::Link : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return label()->text();
        return QAccessibleWidget::text(t);
    }

private:
    const TextLabel* label() const { return static_cast<const TextLabel*>(widget()); }
};

class CellAccessible;

// A picture: the board, a picture button, or something a player does not take for a
// control (wood, a piece, a face holder, a background), which is left out of the tree. The
// board is a table of 64 cells, row 0 the top; the pieces are read through their cells.
class PictureAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit PictureAccessible(PictureControl* picture) : QAccessibleWidget(picture) {}
    ~PictureAccessible() override;

    QAccessible::Role role() const override {
        if (isBoard(widget()))
            return QAccessible::Table;
        return buttonName(widget()).isEmpty() ? QAccessible::Client : QAccessible::PushButton;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return {};
        return isBoard(widget()) ? fromUtf8(kBoardName) : buttonName(widget());
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::Client)
            s.invisible = true;
        return s;
    }
    int childCount() const override { return isBoard(widget()) ? kCells : 0; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return isBoard(widget()) ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= kBoardSize || column < 0 || column >= kBoardSize)
            return nullptr;
        return child(indexOf({column + 1, row + 1}));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return QString(QChar(fileLetter({column + 1, 1})));
    }
    QString rowDescription(int row) const override {
        return QString(QChar(rankDigit({1, row + 1})));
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

    static Cell cellOf(int index) { return {index % kBoardSize + 1, index / kBoardSize + 1}; }
    static int indexOf(Cell c) { return (c.row - 1) * kBoardSize + (c.col - 1); }
    QString cellName(int index) const;
    QString cellDescription(int index) const;
    QRect cellRect(int index) const {
        const Cell c = cellOf(index);
        const QPoint topLeft((c.col - 1) * kCellSize, (c.row - 1) * kCellSize);
        return {widget()->mapToGlobal(topLeft), QSize(kCellSize, kCellSize)};
    }

    // Reports the cells whose name or description differs from what was last told.
    void refresh();

private:
    // Cells read by the rules' queries, which leave the game and the last analysis alone.
    const Game* game() const {
        const MainWindow* f = mainWindowOf(widget());
        return f != nullptr ? &f->rules() : nullptr;
    }
    // The cells and what a reader that has read them knows of them: built at the first
    // question about a cell, so the pictures Qt asks about as they are shown stay light.
    struct Cells {
        std::array<QAccessible::Id, kCells> ids{};
        std::array<QString, kCells> names;
        std::array<QString, kCells> descriptions;
    };
    Cells& cells() const;

    mutable std::unique_ptr<Cells> cells_;
};

class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(PictureAccessible& board, int index) : board_(board), index_(index) {}

    bool isValid() const override { return board_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &board_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return board_.cellName(index_);
        if (t == QAccessible::Description)
            return board_.cellDescription(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return board_.cellRect(index_); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        const QAccessible::State board = board_.state();
        QAccessible::State s;
        s.disabled = board.disabled;
        s.invisible = board.invisible;
        s.offscreen = board.offscreen;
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
    int columnIndex() const override { return index_ % kBoardSize; }
    int rowIndex() const override { return index_ / kBoardSize; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return &board_; }

    const PictureAccessible& board() const { return board_; }
    int index() const { return index_; }

private:
    PictureAccessible& board_;
    int index_;
};

PictureAccessible::~PictureAccessible() {
    if (!cells_)
        return;
    for (QAccessible::Id id : cells_->ids) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

PictureAccessible::Cells& PictureAccessible::cells() const {
    if (!cells_) {
        cells_ = std::make_unique<Cells>();
        for (int i = 0; i < kCells; ++i) {
            const auto k = static_cast<std::size_t>(i);
            cells_->names[k] = cellName(i);
            cells_->descriptions[k] = cellDescription(i);
        }
    }
    return *cells_;
}

QAccessibleInterface* PictureAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    QAccessible::Id& id = cells().ids[static_cast<std::size_t>(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new CellAccessible(const_cast<PictureAccessible&>(*this), index));
    }
    return QAccessible::accessibleInterface(id);
}

int PictureAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || child->role() != QAccessible::Cell)
        return -1;
    const auto* cell = static_cast<const CellAccessible*>(child);
    return &cell->board() == this ? cell->index() : -1;
}

// The same pixel-to-cell rule as the mouse, so a point names the cell a click there acts on.
QAccessibleInterface* PictureAccessible::childAt(int x, int y) const {
    if (!isBoard(widget()))
        return nullptr;
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    if (!widget()->rect().contains(at))
        return nullptr;
    const Cell c = boardCell(at.x(), at.y());
    return child(indexOf(c));
}

QString PictureAccessible::cellName(int index) const {
    const Cell c = cellOf(index);
    QString name = QString(QChar(fileLetter(c))) + QChar(rankDigit(c));
    const Game* g = game();
    if (g == nullptr)
        return name;
    const char* piece = nullptr;
    switch (g->occupant(c)) {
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
        name += QStringLiteral(", ") + fromUtf8(piece);
    return name;
}

QString PictureAccessible::cellDescription(int index) const {
    const Game* g = game();
    const bool reachable = g != nullptr && g->mayMoveTo(cellOf(index));
    return fromUtf8(reachable ? kCellReachableText : kCellUnreachableText);
}

void PictureAccessible::refresh() {
    if (!isBoard(widget()))
        return;
    // A reader that has read no cell yet reads them as they are now.
    if (!cells_)
        return;
    Cells& told = *cells_;
    for (int i = 0; i < kCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString name = cellName(i);
        const QString description = cellDescription(i);
        if (name != told.names[k]) {
            told.names[k] = name;
            QAccessibleEvent event(child(i), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (description != told.descriptions[k]) {
            told.descriptions[k] = description;
            QAccessibleEvent event(child(i), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* form = dynamic_cast<BorderlessWindow*>(widget))
        return new WindowAccessible(form);
    if (auto* label = dynamic_cast<TextLabel*>(widget))
        return new LabelAccessible(label);
    if (auto* picture = dynamic_cast<PictureControl*>(widget))
        return new PictureAccessible(picture);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFactory);
}

void accessibleWindowChanged(QWidget* window) {
    if (!QAccessible::isActive() || window == nullptr)
        return;
    if (auto* form = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window)))
        form->refresh();
    if (const auto* f = dynamic_cast<const MainWindow*>(window)) {
        auto* board =
            dynamic_cast<PictureAccessible*>(QAccessible::queryAccessibleInterface(f->board));
        if (board != nullptr)
            board->refresh();
    }
}

}  // namespace veltary
