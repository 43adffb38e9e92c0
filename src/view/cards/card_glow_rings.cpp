#include "view/cards/card_glow_rings.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace zelk {

CardGlowRings::CardGlowRings(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

template <class T>
void CardGlowRings::Repaint(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    update();
    emit Changed();
}

void CardGlowRings::SetColor(const QColor& color) {
    Repaint(_color, color);
}

void CardGlowRings::SetStep(double step) {
    Repaint(_step, step);
}

void CardGlowRings::SetRingWidth(double width) {
    Repaint(_ringWidth, width);
}

void CardGlowRings::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    // The item spans the outermost ring; ring i lies (i + 1) steps outside the card's edge.
    const double outer = Rings * _step;
    const double half = _ringWidth / 2;
    for (int i = 0; i < Rings; ++i) {
        double spread = (i + 1) * _step;
        double inset = outer - spread;
        QRectF edge(inset, inset, width() - 2 * inset, height() - 2 * inset);
        double radius = std::min(CardRadius + spread, std::min(edge.width(), edge.height()) / 2);
        QColor ring = _color;
        ring.setAlphaF(static_cast<float>(_color.alphaF() / (i + 1.3)));
        painter->setPen(QPen(ring, _ringWidth));
        // A pen straddles its path: half a ring inside the edge keeps the ring within it.
        painter->drawRoundedRect(edge.adjusted(half, half, -half, -half), std::max(0.0, radius - half),
                                 std::max(0.0, radius - half));
    }
}

} // namespace zelk
