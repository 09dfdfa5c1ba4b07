#pragma once

#include <QAccessibleWidget>

namespace veltary {

class PictureControl;
class TextLabel;

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A caption, or the site link, the one label a click acts on.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(TextLabel* label);

    QRect rect() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    Relations relations(QAccessible::Relation match) const override;

private:
    const TextLabel* label() const;
};

// A picture button, or scenery that a reader is told is invisible.
class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* picture);

    QRect rect() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    Relations relations(QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QAccessible::State state() const override;

private:
    bool isButton() const;
};

}  // namespace veltary
