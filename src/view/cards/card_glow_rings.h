// `CardGlowRings`: the glow round a card view (its shadow, or a highlight in a chosen colour).
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace zelk {

// The glow round a card: rings growing outwards from its edge, each `step` wider than the last and
// fainter by its place, `ringWidth` thick and rounded like the card. Painted once into a picture
// that the scene draws in one piece: the software renderer spent more on four bordered rectangles
// a card than on the card's face, and every card on the table carries its shadow.
class CardGlowRings : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY Changed)
    Q_PROPERTY(double step READ Step WRITE SetStep NOTIFY Changed)
    Q_PROPERTY(double ringWidth READ RingWidth WRITE SetRingWidth NOTIFY Changed)
    Q_PROPERTY(int rings READ RingCount CONSTANT)

public:
    static constexpr int Rings = 4;
    static constexpr double CardRadius = 18; // the corner of the card's edge, under the first ring

    explicit CardGlowRings(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    int RingCount() const { return Rings; }
    QColor Color() const { return _color; }
    void SetColor(const QColor& color);
    double Step() const { return _step; }
    void SetStep(double step);
    double RingWidth() const { return _ringWidth; }
    void SetRingWidth(double width);

signals:
    void Changed();

private:
    // Sets `field` to `value` and paints the rings again when that changes them.
    template <class T>
    void Repaint(T& field, const T& value);

    QColor _color;
    double _step = 4;
    double _ringWidth = 4;
};

} // namespace zelk
