// `CardGlowRings`: the glow round a card view (its shadow, or a highlight in a chosen colour).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace zelk {

// The glow round a card: rings growing outwards from its edge, each `step` wider than the last and
// fainter by its place, `ringWidth` thick and rounded like the card. The rings are painted once into
// a picture that the scene draws in one piece: the software renderer spent more on four bordered
// rectangles a card than on the card's face, and every card on the table carries its shadow.
//
// Glows of one size and look share one picture: a table holds dozens of cards with the same shadow,
// and a prompt that lights every target at once lights them in one colour.
class CardGlowRings : public QQuickItem {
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

    int RingCount() const { return Rings; }
    QColor Color() const { return _color; }
    void SetColor(const QColor& color);
    double Step() const { return _step; }
    void SetStep(double step);
    double RingWidth() const { return _ringWidth; }
    void SetRingWidth(double width);

    // The rings for an item of `size` units, painted into `pixels` device pixels.
    static QImage Paint(QSizeF size, QSize pixels, const QColor& color, double step, double ringWidth);
    // How many ring pictures the scenes hold between them.
    static int PicturesHeld();

signals:
    void Changed();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Sets `field` to `value` and draws the rings again when that changes them.
    template <class T>
    void Repaint(T& field, const T& value);

    QColor _color;
    double _step = 4;
    double _ringWidth = 4;
};

} // namespace zelk
