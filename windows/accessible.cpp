#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "boardaccessible.h"
#include "boardcontrol.h"
#include "borderlesswindow.h"
#include "picturecontrol.h"
#include "textlabel.h"

namespace veltary {

namespace {

// A named picture is a control a player uses; an unnamed one (wood, a piece, a background) is
// scenery, read through the board's cells if at all.
bool isButton(const QWidget* w) {
    return !w->accessibleName().isEmpty() && dynamic_cast<const BoardControl*>(w) == nullptr;
}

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

// The main window and the information windows: only what a player sees.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(BorderlessWindow* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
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
        if (child == nullptr)
            return -1;
        const std::vector<QWidget*> shown = shownControls(widget());
        const auto it = std::find(shown.begin(), shown.end(), child->object());
        return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
    }

    // Reports a changed set of shown controls to a reader that has listed them, and says the
    // window's description anew: an opened Results window announces its winner this way.
    void refresh() {
        const std::vector<QWidget*> shown = shownControls(widget());
        if (toldShown_ && *toldShown_ != shown) {
            toldShown_ = shown;
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        }
        if (!widget()->accessibleDescription().isEmpty()) {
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

// A picture button, or scenery that a reader is told is invisible.
class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* picture) : QAccessibleWidget(picture) {}

    QAccessible::Role role() const override {
        return isButton(widget()) ? QAccessible::PushButton : QAccessible::Client;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!isButton(widget()))
            s.invisible = true;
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

void installAccessibility() {
    QAccessible::installFactory(accessibleFactory);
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
