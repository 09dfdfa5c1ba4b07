#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <vector>

namespace veltary {

class BorderlessWindow;

// What a player can see of a window, in reading order: top to bottom, then left to right.
std::vector<QWidget*> shownControls(const QWidget* window);

// The main window and the information windows: what a player sees, then any news, which an
// unseen notification of its own says.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(BorderlessWindow* window);
    ~WindowAccessible() override;

    QAccessible::Role role() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    const QString& news() const { return news_; }
    // Whether the reader's focus is on the news, in the active window.
    bool readerOnNews() const;
    // Whether the reader's focus is on `control`: put there when the window became active,
    // and not moved on to the news since. Nothing is drawn and no key acts on it.
    bool readerOn(const QWidget* control) const;

    // Says NEWS through a notification of its own, which takes the last one's place.
    void announce(const QString& news);
    // Reports a changed set of shown controls.
    void refresh();

private:
    // Puts a reader on the window's start control, as a focus change would.
    void activated();
    QAccessibleInterface* notification() const;

    // A window becomes active by a click, by the window manager or by the game itself; a
    // reader hears each alike.
    class ActivationWatch final : public QObject {
    public:
        explicit ActivationWatch(WindowAccessible& window) : window_(window) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        WindowAccessible& window_;
    };

    ActivationWatch activation_;
    std::vector<QWidget*> shown_;  // as last reported
    QAccessible::Id notification_ = 0;
    QString news_;
    bool readerOnNews_ = false;  // until the window is active anew
};

// The interface of a window of the game, made if need be; null for any other widget.
WindowAccessible* windowAccessibleOf(QWidget* window);

}  // namespace veltary
