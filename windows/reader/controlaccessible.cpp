/*
 * Answers a screen reader's questions about text labels and pictures. Both classes read the live
 * widget and keep no state of their own, so a changed caption or name shows at the next question.
 * A click request passes through isReaderClick to readerClick, which acts later. In a dialog,
 * dialogRelations ties text and button together from both ends.
 */
#include "controlaccessible.h"

#include <algorithm>
#include <vector>

#include "accessible.h"
#include "picturecontrol.h"
#include "readerclick.h"
#include "readerfocus.h"
#include "textlabel.h"
#include "windowaccessible.h"

namespace veltary {

namespace {

// OK is labelled by its dialog's text (one label: Orca reads one), so Orca says it even when a
// click already made the dialog its window.
bool isDialogButton(const QWidget* w) {
    return w->window()->windowType() == Qt::Dialog && isButtonControl(w);
}

// The text is the last label in reading order, hence the search from the back. With labels at y 10
// and 40 and a button at y 80, the button is given the label at 40, that label is given the
// button, and the label at 10 gets nothing. With no label shown, the result is empty in both
// directions.
Relations dialogRelations(const QWidget* w, QAccessible::Relation relation) {
    const std::vector<QWidget*> shown = shownControls(w->window());
    const auto text = std::find_if(shown.rbegin(), shown.rend(), [](const QWidget* c) {
        return qobject_cast<const TextLabel*>(c) != nullptr;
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

}  // namespace

LabelAccessible::LabelAccessible(TextLabel* label) : QAccessibleWidget(label) {}

const TextLabel* LabelAccessible::label() const {
    return static_cast<const TextLabel*>(widget());
}

QRect LabelAccessible::rect() const {
    return widgetReaderRect(widget());
}

QAccessible::Role LabelAccessible::role() const {
    return label()->isLink() ? QAccessible::Link : QAccessible::StaticText;
}

QString LabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return label()->text();
    return QAccessibleWidget::text(t);
}

QStringList LabelAccessible::actionNames() const {
    return readerActions(label()->isLink());
}

// A reader may ask for an action that was not offered, so the link test is made again here.
void LabelAccessible::doAction(const QString& action) {
    if (isReaderClick(action) && label()->isLink())
        readerClick(widget(), widget()->rect().center());
}

Relations LabelAccessible::relations(QAccessible::Relation match) const {
    Relations related = QAccessibleWidget::relations(match);
    // `match` is a set of flags, so a request for several relations at once passes too.
    if ((match & QAccessible::Labelled) && widget()->window()->windowType() == Qt::Dialog)
        related += dialogRelations(widget(), QAccessible::Labelled);
    return related;
}

PictureAccessible::PictureAccessible(PictureControl* picture) : QAccessibleWidget(picture) {}

bool PictureAccessible::isButton() const {
    return isButtonControl(widget());
}

QRect PictureAccessible::rect() const {
    return widgetReaderRect(widget());
}

QAccessible::Role PictureAccessible::role() const {
    return isButton() ? QAccessible::PushButton : QAccessible::Client;
}

// Other kinds of text come back empty, with no fallback to the base class as labels have.
QString PictureAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? widget()->accessibleName() : QString();
}

Relations PictureAccessible::relations(QAccessible::Relation match) const {
    Relations related = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Label) && isDialogButton(widget()))
        related += dialogRelations(widget(), QAccessible::Label);
    return related;
}

QStringList PictureAccessible::actionNames() const {
    return readerActions(isButton());
}

void PictureAccessible::doAction(const QString& action) {
    if (isReaderClick(action) && isButton())
        readerClick(widget(), widget()->rect().center());
}

// Focus here is the reader's, worked out by the window's interface, and is added to the base
// state.
QAccessible::State PictureAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (!isButton())
        s.invisible = true;
    else if (hasReaderFocus(widget()))
        s.focusable = s.focused = true;
    return s;
}

}  // namespace veltary
