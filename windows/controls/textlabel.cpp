/*
 * A QLabel in one bold serif face that can report clicks and moves. The link flag decides where
 * presses, double clicks and releases go: to the click tracker, or on to QLabel. Moves depend on
 * mouse tracking instead, so a label can tell them without being a link.
 */
#include "textlabel.h"

#include <QMouseEvent>

namespace veltary {

TextLabel::TextLabel(QWidget* parent, int left, int top, int width, int height,
                     const QString& caption, int pixelSize, Sizing sizing, bool italic)
    : QLabel(parent), sizing_(sizing) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(italic);
    // The serif face has every letter the game shows; no fallback fonts to look up.
    font.setStyleStrategy(QFont::NoFontMerging);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(kTextColour));  // all groups: no disabled grey
    setPalette(pal);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(sizing == Sizing::fixedWrapped);
    setGeometry(left, top, width, height);
    // Last, because an auto-sized label measures itself with the font set above and replaces the
    // width and height just given.
    setCaption(caption);
}

void TextLabel::setCaption(const QString& caption) {
    // A new label's text is already empty, so an empty caption returns here and even an auto-sized
    // label keeps its given size.
    if (caption == text()) {
        return;
    }
    setText(caption);
    if (sizing_ == Sizing::autoSize) {
        resize(sizeHint());
    }
}

void TextLabel::setLink(bool link) {
    link_ = link;
    if (link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TextLabel::mouseMoveEvent(QMouseEvent* event) {
    if (hasMouseTracking()) {
        emit moved();
    } else {
        QLabel::mouseMoveEvent(event);
    }
}

void TextLabel::mousePressEvent(QMouseEvent* event) {
    if (link_) {
        clicks_.pressed(*event);
    } else {
        QLabel::mousePressEvent(event);
    }
}

void TextLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (link_) {
        // Qt sends the second press of a double click here instead of to mousePressEvent, so the
        // tracker is told from both.
        clicks_.pressed(*event);
    } else {
        QLabel::mouseDoubleClickEvent(event);
    }
}

void TextLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!link_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (clicks_.released(*event, *this))
        emit clicked();
}

}  // namespace veltary
