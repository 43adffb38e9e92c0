#include "view/cards/face_picture.h"

#include "view/cards/card_view.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickItemGrabResult>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zelk {

namespace {

// A face whose edges lean by more than this, in scene pixels, is turned and is drawn live.
constexpr double UprightTolerance = 0.01;
// The image items' status while they load (their Status enum, which Qt does not export).
constexpr int ImageLoading = 2;
// The face's opacity while its picture is drawn. Qt's software renderer draws the picture of items
// that hold anything opaque (the art, a plain band) without alpha, which turns the rounded corners
// black; just short of opaque, nothing in the face is, and the corners stay clear.
constexpr double GrabOpacity = 0.999;

// The face's size in device pixels, if it stands upright and unmirrored and shows on the window.
std::optional<QSizeF> UprightDeviceSize(const QQuickItem& item) {
    const QQuickWindow* window = item.window();
    const QPointF origin = item.mapToScene(QPointF(0, 0));
    const QPointF across = item.mapToScene(QPointF(item.width(), 0)) - origin;
    const QPointF down = item.mapToScene(QPointF(0, item.height())) - origin;
    if (std::abs(across.y()) > UprightTolerance || std::abs(down.x()) > UprightTolerance || across.x() < 1 ||
        down.y() < 1)
        return std::nullopt;
    if (!QRectF(origin, QSizeF(across.x(), down.y())).intersects(QRectF(QPointF(0, 0), window->size())))
        return std::nullopt;
    const double ratio = window->effectiveDevicePixelRatio();
    return QSizeF(across.x() * ratio, down.y() * ratio);
}

// A part of the picture, drawn as an image of its own.
struct Piece {
    QRect area;
    bool opaque;
};

// The picture in parts: the opaque core of the face, copied as it stands, and round it the
// translucent bands and sides (the rounded corners, the glow), blended, and left out where they are
// wholly clear.
std::vector<Piece> Pieces(const QImage& picture) {
    const int width = picture.width(), height = picture.height();
    auto alpha = [&picture](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x]);
    };
    auto all = [&](const QRect& area, auto test) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!test(alpha(x, y)))
                    return false;
        return true;
    };
    auto opaque = [](int a) { return a == 255; };
    auto clear = [](int a) { return a == 0; };
    std::vector<Piece> pieces;
    auto add = [&](const QRect& area, bool isOpaque) {
        if (!area.isEmpty() && (isOpaque || !all(area, clear)))
            pieces.push_back({area, isOpaque});
    };
    const int cx = width / 2, cy = height / 2;
    if (width == 0 || height == 0 || !opaque(alpha(cx, cy))) {
        add(picture.rect(), false);
        return pieces;
    }
    // The opaque run through the middle row, then the rows that are opaque all along it.
    int left = cx, right = cx + 1;
    while (left > 0 && opaque(alpha(left - 1, cy)))
        --left;
    while (right < width && opaque(alpha(right, cy)))
        ++right;
    auto opaqueRow = [&](int y) { return all(QRect(left, y, right - left, 1), opaque); };
    int top = cy, bottom = cy + 1;
    while (top > 0 && opaqueRow(top - 1))
        --top;
    while (bottom < height && opaqueRow(bottom))
        ++bottom;
    add(QRect(0, 0, width, top), false);
    add(QRect(0, top, left, bottom - top), false);
    add(QRect(left, top, right - left, bottom - top), true);
    add(QRect(right, top, width - right, bottom - top), false);
    add(QRect(0, bottom, width, height - bottom), false);
    return pieces;
}

// Parts of a face's picture, drawn pixel for pixel at the whole device pixel nearest to where the
// face stands. Drawn through the card's scale instead (a table card stands at about 0.9), the
// raster engine would resample every pixel, at several times the cost of a copy. A zooming card
// (see `FacePicture::Wanted`) is drawn larger or smaller than its picture as it flies: then the
// picture is drawn through the card's transform.
class PictureNode : public QSGRenderNode {
public:
    struct Part {
        QPoint at; // in the picture's pixels
        QImage image;
    };

    // `origin`: the picture's top left in the item; `pixel`: one picture pixel, in item units;
    // `claim`: what the node covers, in the item.
    PictureNode(QQuickWindow* window, QPointF origin, QSizeF pixel, std::vector<Part> parts, QRectF claim)
        : _window(window), _origin(origin), _pixel(pixel), _parts(std::move(parts)), _claim(claim) {}

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            _window->rendererInterface()->getResource(_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        // The clip is in window coordinates: it goes first, under no transform of ours.
        if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setOpacity(inheritedOpacity());
        const double ratio = painter->device()->devicePixelRatio();
        const QTransform transform = matrix()->toTransform();
        if (const QPointF pixel =
                transform.map(QPointF(_pixel.width(), _pixel.height())) - transform.map(QPointF());
            transform.isScaling() && !transform.isRotating() &&
            (std::abs(pixel.x() * ratio - 1) > ScaleTolerance ||
             std::abs(pixel.y() * ratio - 1) > ScaleTolerance)) {
            painter->setTransform(transform);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            for (const Part& part : _parts)
                painter->drawImage(
                    QRectF(
                        _origin + QPointF(part.at.x() * _pixel.width(), part.at.y() * _pixel.height()),
                        QSizeF(part.image.width() * _pixel.width(), part.image.height() * _pixel.height())),
                    part.image);
            return;
        }
        const QPointF origin = transform.map(_origin) * ratio;
        painter->setTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, std::round(origin.x()) / ratio,
                                         std::round(origin.y()) / ratio));
        for (const Part& part : _parts)
            painter->drawImage(part.at, part.image);
    }
    StateFlags changedStates() const override { return {}; }
    // Not flagged opaque, though the core is: the renderer would then carve every card's core out of
    // what it repaints under it, and its bookkeeping of those regions costs more than drawing the
    // table under the cards (a third of a whole repaint at 40 cards).
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return _claim; }

private:
    // How far a picture pixel may stand from a device pixel and still be copied as it is.
    static constexpr double ScaleTolerance = 0.01;

    QQuickWindow* _window;
    QPointF _origin;
    QSizeF _pixel;
    std::vector<Part> _parts;
    QRectF _claim;
};

bool AnyImageLoading(const QQuickItem& item) {
    if (item.inherits("QQuickImageBase") && item.property("status").toInt() == ImageLoading)
        return true;
    for (const QQuickItem* child : item.childItems())
        if (AnyImageLoading(*child))
            return true;
    return false;
}

} // namespace

FacePicture::FacePicture(QQuickItem* parent)
    : QQuickItem(parent), _content(new QQuickItem(this)), _face(new QQuickItem(_content)) {
    setFlag(ItemHasContents);
}

FacePicture::~FacePicture() = default;

void FacePicture::SetStillArea(QQuickItem* area) {
    _stillArea = area;
}

void FacePicture::SetCard(CardView* card) {
    if (_card == card)
        return;
    disconnect(_cardConnection);
    _card = card;
    if (card)
        _cardConnection = connect(card, &CardView::PictureChanged, this, &FacePicture::OnFaceChanged);
    OnFaceChanged();
    emit CardChanged();
}

QQmlListProperty<QObject> FacePicture::Content() {
    auto append = [](QQmlListProperty<QObject>* list, QObject* object) {
        QQuickItem* face = static_cast<FacePicture*>(list->object)->_face;
        object->setParent(face);
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(face);
    };
    auto count = [](QQmlListProperty<QObject>* list) {
        return static_cast<FacePicture*>(list->object)->_face->children().size();
    };
    auto at = [](QQmlListProperty<QObject>* list, qsizetype index) {
        return static_cast<FacePicture*>(list->object)->_face->children().at(index);
    };
    return {this, nullptr, append, count, at, nullptr};
}

void FacePicture::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        disconnect(_frameConnection);
        ShowLive();
        if (value.window)
            _frameConnection =
                connect(value.window, &QQuickWindow::afterAnimating, this, &FacePicture::OnFrame);
    }
    QQuickItem::itemChange(change, value);
}

void FacePicture::SetMargin(double margin) {
    if (_margin == margin)
        return;
    _margin = margin;
    Lay();
    emit MarginChanged();
}

void FacePicture::Lay() {
    _content->setPosition(QPointF(-_margin, -_margin));
    _content->setSize(size() + QSizeF(2 * _margin, 2 * _margin));
    _face->setPosition(QPointF(_margin, _margin));
    _face->setSize(size());
}

void FacePicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    Lay();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

bool FacePicture::StillInStillArea() const {
    if (!_stillArea || !_card || !window() || !isVisible())
        return false;
    // A card that fades on the table is drawn live: the live face fades each of its parts, where
    // its picture would fade as one.
    bool inside = false;
    for (const QQuickItem* item = this; item; item = item->parentItem()) {
        if (item->opacity() < 1)
            return false;
        inside = inside || item == _stillArea;
    }
    return inside;
}

FacePicture::Look FacePicture::LookAt(const QQuickItem* place) const {
    if (!place || !window() || !isVisible() || _card->height() <= 0 || !UprightDeviceSize(*_content))
        return {};
    // A flight fits the card to its destination's height.
    const double perUnit = place->mapRectToScene(place->boundingRect()).height() / _card->height() *
                           window()->effectiveDevicePixelRatio();
    const QSizeF units = _content->mapRectToItem(_card, _content->boundingRect()).size();
    return {(units * perUnit).toSize(), _revision};
}

FacePicture::Look FacePicture::Wanted() const {
    if (QQuickItem* place = _card ? _card->PicturePlace() : nullptr)
        return LookAt(place);
    if (!StillInStillArea())
        return {};
    std::optional<QSizeF> size = UprightDeviceSize(*_content);
    if (!size)
        return {};
    return {size->toSize(), _revision};
}

bool FacePicture::ArtLoading() const {
    return AnyImageLoading(*_content);
}

void FacePicture::OnFrame() {
    const Look wanted = Wanted();
    if (_shown.Valid() && wanted != _shown)
        ShowLive();
    if (!wanted.Valid()) {
        DropGrab();
        _candidate = {};
        return;
    }
    if (wanted == _shown)
        return;
    if (wanted != _candidate) {
        _candidate = wanted;
        _settled = 0;
    }
    // Frames stop when nothing moves: ask for the ones the face must hold still for.
    if (_settled < SettleFrames) {
        ++_settled;
        update();
        return;
    }
    if (_grab && _grabbing == wanted)
        return;
    if (ArtLoading()) {
        update();
        return;
    }
    Grab(wanted);
}

void FacePicture::OnFaceChanged() {
    ++_revision;
    if (_shown.Valid())
        ShowLive();
}

void FacePicture::Grab(const Look& look) {
    // A zooming card is drawn live until it has its picture, and live at a new scale each frame.
    const bool zooming = _card && _card->PicturePlace();
    if (_grabsUnderway >= GrabsAtOnce && !zooming) {
        update();
        return;
    }
    _grabbing = look;
    _grab = _content->grabToImage(look.pixels);
    if (!_grab)
        return;
    // Drawn, or let go undrawn: either way the result goes.
    ++_grabsUnderway;
    connect(_grab.data(), &QObject::destroyed, [] { --_grabsUnderway; });
    _face->setOpacity(GrabOpacity);
    connect(_grab.data(), &QQuickItemGrabResult::ready, this, [this, grab = _grab.data()] {
        if (grab == _grab.data())
            OnGrabbed();
    });
}

void FacePicture::OnGrabbed() {
    QSharedPointer<QQuickItemGrabResult> grab = std::move(_grab);
    _face->setOpacity(1);
    // A face that changed while it was drawn is drawn again once it holds still.
    if (Wanted() != _grabbing)
        return;
    _picture = grab->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    _shown = _grabbing;
    _pictureChanged = true;
    _content->setOpacity(0);
    update();
}

void FacePicture::DropGrab() {
    _grab.reset();
    _face->setOpacity(1);
}

void FacePicture::ShowLive() {
    _content->setOpacity(1);
    if (!_shown.Valid())
        return;
    _shown = {};
    _picture = {};
    _pictureChanged = true;
    update();
}

QSGNode* FacePicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!_pictureChanged)
        return old;
    delete old;
    _pictureChanged = false;
    if (!_shown.Valid())
        return nullptr;
    // The picture's place in the item, and one device pixel in item units.
    const QRectF area(_content->position(), _content->size());
    const QSizeF pixel(area.width() / _picture.width(), area.height() / _picture.height());
    std::vector<PictureNode::Part> parts;
    for (const Piece& piece : Pieces(_picture)) {
        QImage part = _picture.copy(piece.area);
        // Without alpha, the core is copied rather than blended.
        parts.push_back(
            {piece.area.topLeft(), piece.opaque ? part.convertToFormat(QImage::Format_RGB32) : part});
    }
    _picture = {};
    if (parts.empty())
        return nullptr;
    // The claim reaches a pixel past the picture: the parts are drawn on whole device pixels, up to
    // half a pixel from where the item stands, and the renderer redraws only what a node claims.
    return new PictureNode(window(), area.topLeft(), pixel, std::move(parts),
                           area.adjusted(-pixel.width(), -pixel.height(), pixel.width(), pixel.height()));
}

} // namespace zelk
