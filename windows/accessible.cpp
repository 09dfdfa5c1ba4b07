#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>
#include <QtMath>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "boardaccessible.h"
#include "boardcontrol.h"
#include "borderlesswindow.h"
#include "picturecontrol.h"
#include "readerclick.h"
#include "readerfocus.h"
#include "textlabel.h"

namespace veltary {

namespace {

bool isShownToReader(const QWidget* window, const QWidget* w) {
    if (w->isHidden() || !window->rect().intersects(w->geometry()))
        return false;
    if (const auto* label = dynamic_cast<const TextLabel*>(w))
        return !label->text().isEmpty();
    if (dynamic_cast<const PictureControl*>(w) != nullptr)
        return !w->accessibleName().isEmpty();
    return false;
}

// What a player can see of a window, in reading order: top to bottom, then left to right.
std::vector<QWidget*> shownControls(const QWidget* window) {
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isShownToReader(window, w))
            shown.push_back(w);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return shown;
}

class WindowAccessible;

// Unseen; one for each piece of news, which a reader says unasked as the focus moves to it.
class NotificationAccessible final : public QAccessibleInterface {
public:
    explicit NotificationAccessible(WindowAccessible& window) : window_(window) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    WindowAccessible& window_;
};

// The main window and the information windows: what a player sees, then any news.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(BorderlessWindow* window)
        : QAccessibleWidget(window), activation_(*this) {
        window->installEventFilter(&activation_);
    }
    ~WindowAccessible() override {
        if (notification_ != 0)
            QAccessible::deleteAccessibleInterface(notification_);
    }

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
    QRect rect() const override;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        const std::vector<QWidget*> shown = shownControls(widget());
        toldShown_ = shown;
        return static_cast<int>(shown.size()) + (news_.isEmpty() ? 0 : 1);
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> shown = shownControls(widget());
        const int count = static_cast<int>(shown.size());
        if (index == count && !news_.isEmpty())
            return notification();
        if (index < 0 || index >= count)
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        const std::vector<QWidget*> shown = shownControls(widget());
        if (notification_ != 0 && child == QAccessible::accessibleInterface(notification_))
            return news_.isEmpty() ? -1 : static_cast<int>(shown.size());
        const auto it = std::find(shown.begin(), shown.end(), child->object());
        return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
    }

    const QString& news() const { return news_; }
    bool readerOnNews() const { return readerOnNews_ && widget()->isActiveWindow(); }

    // Says NEWS through a notification of its own, which takes the last one's place. In the
    // active window the reader's focus moves to it: a reader says it, and reviews the window
    // anew from there. No object under the pointer takes that focus, so a reader that learns
    // of its own click late does not take the clicked cell for it and skip the news.
    void announce(const QString& news) {
        news_ = news;
        if (notification_ != 0) {
            QAccessibleEvent gone(QAccessible::accessibleInterface(notification_),
                                  QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
            QAccessible::deleteAccessibleInterface(std::exchange(notification_, 0));
        }
        QAccessibleInterface* n = notification();
        if (toldShown_) {
            QAccessibleEvent created(n, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
        // Disabled, it is about to give way to Results, whose focus a reader would take first.
        readerOnNews_ = widget()->isActiveWindow() && widget()->isEnabled();
        if (readerOnNews_) {
            QAccessibleEvent focus(n, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        } else {
            sayUnfocused(n, news_);
        }
    }

    // Puts a reader on the window's start control, as a focus change would.
    void activated() {
        readerOnNews_ = false;
        QWidget* start = readerStartControl(widget());
        if (start == nullptr)
            return;
        QAccessibleEvent event(start, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }

    // Reports a changed set of shown controls to a reader that has listed them.
    void refresh() {
        const std::vector<QWidget*> shown = shownControls(widget());
        if (toldShown_ && *toldShown_ != shown) {
            toldShown_ = shown;
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    QAccessibleInterface* notification() const {
        if (notification_ == 0) {
            notification_ = QAccessible::registerAccessibleInterface(
                new NotificationAccessible(const_cast<WindowAccessible&>(*this)));
        }
        return QAccessible::accessibleInterface(notification_);
    }

    // News from a window the player is not in (the last move, under Results): Qt 6.8's
    // announcement, else the notification shown.
    static void sayUnfocused(QAccessibleInterface* notification, const QString& news) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent event(notification->parent(), news);
        event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
        QAccessible::updateAccessibility(&event);
#else
        Q_UNUSED(news);
        QAccessibleEvent event(notification, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
#endif
    }

    // A window becomes active by a click, by the window manager or by the game itself; a
    // reader hears each alike.
    class ActivationWatch final : public QObject {
    public:
        explicit ActivationWatch(WindowAccessible& window) : window_(window) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::WindowActivate)
                window_.activated();
            return false;
        }

    private:
        WindowAccessible& window_;
    };

    ActivationWatch activation_;
    mutable std::optional<std::vector<QWidget*>> toldShown_;
    mutable QAccessible::Id notification_ = 0;
    QString news_;
    bool readerOnNews_ = false;  // until the window is active anew
};

bool NotificationAccessible::isValid() const {
    return window_.isValid();
}
QWindow* NotificationAccessible::window() const {
    return window_.window();
}
QAccessibleInterface* NotificationAccessible::parent() const {
    return &window_;
}
QAccessible::State NotificationAccessible::state() const {
    QAccessible::State s;
    s.invisible = true;
    s.focusable = true;
    s.focused = window_.readerOnNews();
    return s;
}
QString NotificationAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? window_.news() : QString();
}
// No size, at the window's corner: inside the window, covering nothing.
QRect NotificationAccessible::rect() const {
    return {window_.rect().topLeft(), QSize(0, 0)};
}

// A widget's place for a reader.
QRect widgetReaderRect(const QWidget* w) {
    return readerRect(w, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}
QRect WindowAccessible::rect() const {
    return widgetReaderRect(widget());
}

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// OK is labelled by its dialog's text (one label: Orca reads one), so Orca says it even when a
// click already made the dialog its window.
bool isDialogButton(const QWidget* w) {
    return w->window()->windowType() == Qt::Dialog && isNamedButton(w);
}

Relations dialogRelations(const QWidget* w, QAccessible::Relation relation) {
    const std::vector<QWidget*> shown = shownControls(w->window());
    const auto text = std::find_if(shown.rbegin(), shown.rend(), [](const QWidget* c) {
        return dynamic_cast<const TextLabel*>(c) != nullptr;
    });
    Relations related;
    for (QWidget* other : shown) {
        const bool pair =
            relation == QAccessible::Label
                ? text != shown.rend() && other == *text
                : w == (text != shown.rend() ? *text : nullptr) && isDialogButton(other);
        if (pair)
            related.append({QAccessible::queryAccessibleInterface(other), relation});
    }
    return related;
}

// The site link is the one label a click acts on.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(TextLabel* label) : QAccessibleWidget(label) {}
    QRect rect() const override { return widgetReaderRect(widget()); }

    QAccessible::Role role() const override {
        return label()->onClick ? QAccessible::Link : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return label()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return readerActions(bool(label()->onClick)); }
    void doAction(const QString& action) override {
        if (isReaderClick(action) && label()->onClick)
            readerClick(widget(), widget()->rect().center());
    }
    Relations relations(QAccessible::Relation match) const override {
        Relations related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && widget()->window()->windowType() == Qt::Dialog)
            related += dialogRelations(widget(), QAccessible::Labelled);
        return related;
    }

private:
    const TextLabel* label() const { return static_cast<const TextLabel*>(widget()); }
};

// A picture button, or scenery that a reader is told is invisible.
class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* picture) : QAccessibleWidget(picture) {}
    QRect rect() const override { return widgetReaderRect(widget()); }

    QAccessible::Role role() const override {
        return isNamedButton(widget()) ? QAccessible::PushButton : QAccessible::Client;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
    Relations relations(QAccessible::Relation match) const override {
        Relations related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) && isDialogButton(widget()))
            related += dialogRelations(widget(), QAccessible::Label);
        return related;
    }
    QStringList actionNames() const override { return readerActions(isNamedButton(widget())); }
    void doAction(const QString& action) override {
        if (isReaderClick(action) && isNamedButton(widget()))
            readerClick(widget(), widget()->rect().center());
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!isNamedButton(widget()))
            s.invisible = true;
        else if (hasReaderFocus(widget()))
            s.focusable = s.focused = true;
        return s;
    }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* window = dynamic_cast<BorderlessWindow*>(widget))
        return new WindowAccessible(window);
    if (auto* label = dynamic_cast<TextLabel*>(widget))
        return new LabelAccessible(label);
    if (auto* board = dynamic_cast<BoardControl*>(widget))
        return newBoardAccessible(board);
    if (auto* picture = dynamic_cast<PictureControl*>(widget))
        return new PictureAccessible(picture);
    return nullptr;
}

}  // namespace

QRect readerRect(const QWidget* widget, const QRect& global) {
    const QScreen* screen = widget->screen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    if (ratio == 1.0)
        return global;
    // Qt keeps a screen's corner where it is and scales the rest.
    const QPointF corner = screen->geometry().topLeft();
    const QPointF topLeft = corner + (QPointF(global.topLeft()) - corner) * ratio;
    return {topLeft.toPoint(), (QSizeF(global.size()) * ratio).toSize()};
}

QPoint fromReaderPoint(const QWidget* widget, QPoint device) {
    const QScreen* screen = widget->screen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    if (ratio == 1.0)
        return device;
    const QPointF corner = screen->geometry().topLeft();
    const QPointF at = corner + (QPointF(device) - corner) / ratio;
    return {qFloor(at.x()), qFloor(at.y())};
}

void installAccessibility() {
    QAccessible::installFactory(accessibleFactory);
}

void accessibleAnnounce(QWidget* window, const QString& news) {
    if (!QAccessible::isActive() || window == nullptr || !window->isVisible())
        return;
    if (auto* w = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window)))
        w->announce(news);
}

void accessibleWindowChanged(QWidget* window) {
    if (!QAccessible::isActive() || window == nullptr)
        return;
    if (auto* w = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window)))
        w->refresh();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* board = dynamic_cast<BoardControl*>(child))
            refreshBoardAccessible(board);
    }
}

}  // namespace veltary
