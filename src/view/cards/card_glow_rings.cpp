#include "view/cards/card_glow_rings.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGTexture>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace zelk {

namespace {

// What a ring picture is painted for. A picture belongs to the scene of one window.
struct RingsLook {
    const QQuickWindow* window = nullptr;
    double width = 0, height = 0; // the item's size, in units
    int pixelWidth = 0, pixelHeight = 0;
    quint64 color = 0; // as QRgba64
    double step = 0, ringWidth = 0;

    auto Tied() const {
        return std::tie(window, width, height, pixelWidth, pixelHeight, color, step, ringWidth);
    }
    bool operator<(const RingsLook& other) const { return Tied() < other.Tied(); }
    bool operator==(const RingsLook& other) const { return Tied() == other.Tied(); }
};

// The ring pictures in use, by look. The scene's nodes hold them; the last node to let one go
// deletes it, on the thread that renders its window.
class RingsPictures {
public:
    static std::shared_ptr<QSGTexture> Get(QQuickWindow* window, const RingsLook& look, const QColor& color) {
        std::lock_guard lock(_mutex);
        std::erase_if(_held, [](const auto& entry) { return entry.second.expired(); });
        if (std::shared_ptr<QSGTexture> held = _held[look].lock())
            return held;
        QImage picture =
            CardGlowRings::Paint(QSizeF(look.width, look.height), QSize(look.pixelWidth, look.pixelHeight),
                                 color, look.step, look.ringWidth);
        std::shared_ptr<QSGTexture> texture(window->createTextureFromImage(picture));
        _held[look] = texture;
        return texture;
    }

    static int Held() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(std::count_if(_held.begin(), _held.end(),
                                              [](const auto& entry) { return !entry.second.expired(); }));
    }

private:
    static inline std::mutex _mutex;
    static inline std::map<RingsLook, std::weak_ptr<QSGTexture>> _held;
};

// Shows a shared ring picture and keeps it while it does.
class RingsNode : public QSGNode {
public:
    explicit RingsNode(QSGImageNode* image) : _image(image) {
        _image->setFiltering(QSGTexture::Linear);
        appendChildNode(_image);
    }
    ~RingsNode() override {
        // The image node goes before the picture it shows.
        removeChildNode(_image);
        delete _image;
    }
    RingsNode(const RingsNode&) = delete;
    RingsNode& operator=(const RingsNode&) = delete;

    const RingsLook& Look() const { return _look; }
    void Show(const RingsLook& look, std::shared_ptr<QSGTexture> picture) {
        _look = look;
        _image->setTexture(picture.get());
        _picture = std::move(picture); // after the image node has let the earlier one go
    }
    void Place(const QRectF& rect) { _image->setRect(rect); }

private:
    QSGImageNode* _image;
    RingsLook _look;
    std::shared_ptr<QSGTexture> _picture;
};

} // namespace

CardGlowRings::CardGlowRings(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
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

int CardGlowRings::PicturesHeld() {
    return RingsPictures::Held();
}

void CardGlowRings::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    if (newGeometry.size() != oldGeometry.size())
        update();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

QImage CardGlowRings::Paint(QSizeF size, QSize pixels, const QColor& color, double step, double ringWidth) {
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.scale(pixels.width() / size.width(), pixels.height() / size.height());
    // The item spans the outermost ring; ring i lies (i + 1) steps outside the card's edge.
    const double outer = Rings * step;
    const double half = ringWidth / 2;
    for (int i = 0; i < Rings; ++i) {
        double spread = (i + 1) * step;
        double inset = outer - spread;
        QRectF edge(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
        double radius = std::min(CardRadius + spread, std::min(edge.width(), edge.height()) / 2);
        QColor ring = color;
        ring.setAlphaF(static_cast<float>(color.alphaF() / (i + 1.3)));
        painter.setPen(QPen(ring, ringWidth));
        // A pen straddles its path: half a ring inside the edge keeps the ring within it.
        painter.drawRoundedRect(edge.adjusted(half, half, -half, -half), std::max(0.0, radius - half),
                                std::max(0.0, radius - half));
    }
    return picture;
}

QSGNode* CardGlowRings::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<RingsNode*>(old);
    const double ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (pixels.isEmpty() || _color.alpha() == 0) {
        delete node;
        return nullptr;
    }
    const RingsLook look{.window = window(),
                         .width = width(),
                         .height = height(),
                         .pixelWidth = pixels.width(),
                         .pixelHeight = pixels.height(),
                         .color = _color.rgba64(),
                         .step = _step,
                         .ringWidth = _ringWidth};
    if (!node)
        node = new RingsNode(window()->createImageNode());
    if (!(node->Look() == look))
        node->Show(look, RingsPictures::Get(window(), look, _color));
    node->Place(boundingRect());
    return node;
}

} // namespace zelk
