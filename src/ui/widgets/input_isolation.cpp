#include "ui/widgets/input_isolation.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <functional>

namespace zelk {

namespace {

// The filter on the application, apart from the isolation's own on the window: both see the
// window's events, and only the window's filter judges those.
class ItemWatch : public QObject {
public:
    explicit ItemWatch(std::function<bool(QObject*, QEvent*)> drop) : _drop(std::move(drop)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return _drop(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> _drop;
};

} // namespace

InputIsolation::InputIsolation(QQuickWindow* window) : QObject(window), _window(window) {
    if (window)
        window->installEventFilter(this);
}

InputIsolation::~InputIsolation() {
    if (_window)
        _window->removeEventFilter(this);
}

void InputIsolation::SetIsolationTag(QString tag) {
    _tag = std::move(tag);
    // What each item is sent passes through the application; watched only while isolating.
    bool watch = !_tag.isEmpty() && QCoreApplication::instance();
    if (watch == (_itemWatch != nullptr))
        return;
    if (watch) {
        _itemWatch = std::make_unique<ItemWatch>(
            [this](QObject* watched, QEvent* event) { return ItemEvent(watched, event); });
        QCoreApplication::instance()->installEventFilter(_itemWatch.get());
    } else {
        _itemWatch.reset(); // a filter that is destroyed is taken off
    }
}

void InputIsolation::Tag(QQuickItem* item, const QString& tag) {
    if (item)
        item->setProperty(TagProperty, tag);
}

bool InputIsolation::Bears(const QQuickItem* item, const QString& tag) {
    for (; item; item = item->parentItem())
        if (item->property(TagProperty).toString() == tag)
            return true;
    return false;
}

QQuickItem* InputIsolation::ItemAt(QQuickItem* root, QPointF scenePoint, bool hover) {
    if (!root || !root->isVisible() || !root->isEnabled())
        return nullptr;
    QPointF local = root->mapFromScene(scenePoint);
    if (root->clip() && !root->contains(local))
        return nullptr;
    // Children drawn last are on top: walk them by z, then by order, from the top.
    QList<QQuickItem*> children = root->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem* hit = ItemAt(*it, scenePoint, hover))
            return hit;
    bool takes = hover ? root->acceptHoverEvents() : root->acceptedMouseButtons() != Qt::NoButton;
    return takes && root->contains(local) ? root : nullptr;
}

bool InputIsolation::ItemEvent(QObject* watched, QEvent* event) const {
    if (_tag.isEmpty() || watched == _window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: break;
    default: return false;
    }
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (!item || item->window() != _window || Bears(item, _tag))
        return false;
    // Taken and dropped: the delivery stops here, as for a tap on an untagged control on top.
    event->accept();
    return true;
}

bool InputIsolation::eventFilter(QObject* watched, QEvent* event) {
    if (_tag.isEmpty() || watched != _window)
        return QObject::eventFilter(watched, event);
    QPointF point;
    bool hover = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: point = static_cast<QMouseEvent*>(event)->scenePosition(); break;
    case QEvent::Wheel: point = static_cast<QWheelEvent*>(event)->scenePosition(); break;
    case QEvent::HoverMove:
        point = static_cast<QHoverEvent*>(event)->scenePosition();
        hover = true;
        break;
    default: return QObject::eventFilter(watched, event);
    }
    QQuickItem* hit = ItemAt(_window->contentItem(), point, hover);
    if (!hit || Bears(hit, _tag))
        return false;
    return true; // an untagged control: it hears nothing
}

} // namespace zelk
