/*
 * Presents a window to a screen reader as a flat list: the controls that shownControls finds, then
 * the news if there is some. The list is worked out afresh when asked for; shown_ serves just to
 * tell refresh whether to report a change. Qt's accessibility cache owns the notification, and the
 * window keeps its id. One flag, readerOnNews_, says which of two places has the reader's focus:
 * announce moves it to the news in an active, enabled window, and the next activation moves it
 * back to the start control.
 */
#include "windowaccessible.h"

#include <QEvent>
#include <algorithm>
#include <utility>

#include "accessible.h"
#include "borderlesswindow.h"
#include "picturecontrol.h"
#include "readerfocus.h"
#include "textlabel.h"

namespace veltary {

namespace {

// Tests isHidden() rather than isVisible(), so the controls of a window not yet on screen count. A
// control partly inside the window passes; one wholly outside does not. Labels without text and
// pictures without a name are left out, as are other kinds of widget.
bool isShownToReader(const QWidget* window, const QWidget* w) {
    if (w->isHidden() || !window->rect().intersects(w->geometry()))
        return false;
    if (const auto* label = qobject_cast<const TextLabel*>(w))
        return !label->text().isEmpty();
    if (qobject_cast<const PictureControl*>(w) != nullptr)
        return !w->accessibleName().isEmpty();
    return false;
}

// Unseen; one for each piece of news, which a reader says unasked as the focus moves to it.
class NotificationAccessible final : public QAccessibleInterface {
public:
    // Keeps a reference to its window, whose destructor deletes it, and reads the news and the
    // focus from there when asked.
    explicit NotificationAccessible(WindowAccessible& window) : window_(window) {}

    bool isValid() const override { return window_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &window_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? window_.news() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // No size, at the window's corner: inside the window, covering nothing.
    QRect rect() const override { return {window_.rect().topLeft(), QSize(0, 0)}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        s.focusable = true;
        s.focused = window_.readerOnNews();
        return s;
    }

private:
    WindowAccessible& window_;
};

// News from a window the player is not in (the last move, under Results): Qt 6.8's
// announcement, else the notification shown.
void sayUnfocused(QAccessibleInterface* notification, const QString& news) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The announcement is raised on the window, the notification's parent, not on the
    // notification.
    QAccessibleAnnouncementEvent event(notification->parent(), news);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(news);
    QAccessibleEvent event(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

}  // namespace

std::vector<QWidget*> shownControls(const QWidget* window) {
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isShownToReader(window, w))
            shown.push_back(w);
    }
    // By y, then x: controls at (x, y) of (200, 10), (5, 40) and (20, 10) are read as (20, 10),
    // (200, 10), (5, 40). Controls at the same point keep their child order.
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return shown;
}

// Starts shown_ at the present controls, so the first refresh reports just what changed since.
WindowAccessible::WindowAccessible(BorderlessWindow* window)
    : QAccessibleWidget(window), activation_(*this), shown_(shownControls(window)) {
    window->installEventFilter(&activation_);
}

WindowAccessible::~WindowAccessible() {
    if (notification_ != 0)
        QAccessible::deleteAccessibleInterface(notification_);
}

QAccessible::Role WindowAccessible::role() const {
    return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

QRect WindowAccessible::rect() const {
    return widgetReaderRect(widget());
}

QString WindowAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return widget()->windowTitle();
    return QAccessibleWidget::text(t);
}

int WindowAccessible::childCount() const {
    return static_cast<int>(shownControls(widget()).size()) + (news_.isEmpty() ? 0 : 1);
}

// The news comes right after the controls: with three shown, child(3) is the notification, or null
// while the news is empty. childCount and indexOfChild must keep to the same numbering.
QAccessibleInterface* WindowAccessible::child(int index) const {
    const std::vector<QWidget*> shown = shownControls(widget());
    const int count = static_cast<int>(shown.size());
    if (index == count && !news_.isEmpty())
        return notification();
    if (index < 0 || index >= count)
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown[static_cast<std::size_t>(index)]);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr)
        return -1;
    const std::vector<QWidget*> shown = shownControls(widget());
    // The notification has no QObject, so the search by object below could not find it.
    if (notification_ != 0 && child == notification())
        return news_.isEmpty() ? -1 : static_cast<int>(shown.size());
    const auto it = std::find(shown.begin(), shown.end(), child->object());
    return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

bool WindowAccessible::readerOnNews() const {
    return readerOnNews_ && widget()->isActiveWindow();
}

bool WindowAccessible::readerOn(const QWidget* control) const {
    return widget()->isActiveWindow() && !readerOnNews_ && readerStartControl(widget()) == control;
}

// In the active window the reader's focus moves to the news: a reader says it, and reviews
// the window anew from there. No object under the pointer takes that focus, so a reader that
// learns of its own click late does not take the clicked cell for it and skip the news.
void WindowAccessible::announce(const QString& news) {
    // Set first, since the notification reads its text from here.
    news_ = news;
    if (notification_ != 0) {
        // Sent while the old interface still exists, as the event refers to it.
        QAccessibleEvent gone(notification(), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(std::exchange(notification_, 0));
    }
    notification_ = QAccessible::registerAccessibleInterface(new NotificationAccessible(*this));
    QAccessibleInterface* n = notification();
    QAccessibleEvent created(n, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    // Disabled, it is about to give way to Results, whose focus a reader would take first.
    readerOnNews_ = widget()->isActiveWindow() && widget()->isEnabled();
    if (readerOnNews_) {
        // The flag is set by now, so the notification answers as focused when the reader asks.
        QAccessibleEvent focus(n, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    } else {
        sayUnfocused(n, news_);
    }
}

void WindowAccessible::activated() {
    // Cleared before the event: while it is set, readerOn denies the start control its focus.
    readerOnNews_ = false;
    QWidget* start = readerStartControl(widget());
    if (start == nullptr)
        return;
    QAccessibleEvent event(start, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void WindowAccessible::refresh() {
    std::vector<QWidget*> shown = shownControls(widget());
    // Compares the widgets and their order, so a changed caption alone, with the label still shown
    // in its place, is not reported.
    if (shown != shown_) {
        shown_ = std::move(shown);
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessibleInterface* WindowAccessible::notification() const {
    return notification_ != 0 ? QAccessible::accessibleInterface(notification_) : nullptr;
}

bool WindowAccessible::ActivationWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        window_.activated();
    // Watches without consuming, so the window still handles its own activation.
    return false;
}

WindowAccessible* windowAccessibleOf(QWidget* window) {
    if (window == nullptr)
        return nullptr;
    return dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
}

}  // namespace veltary
