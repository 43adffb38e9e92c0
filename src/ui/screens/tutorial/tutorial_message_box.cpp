#include "tutorial_message_box.h"

#include "box_highlight.h"

#include "platform/rich_text.h"
#include "platform/tween.h"
#include "text/localization.h"

namespace zelk {

TutorialMessageBox::TutorialMessageBox(QQuickItem* parent) : QQuickItem(parent) {}

void TutorialMessageBox::componentComplete() {
    QQuickItem::componentComplete();
    if (!_show)
        setVisible(false);
}

void TutorialMessageBox::ShowKey(const std::string& messageKey, QQuickItem* socket, bool showContinue) {
    ShowMessage(QString::fromStdString(
                    LocalizationManager::GetString(StringDomain::UI, "Tutorial-Step-" + messageKey)),
                socket, showContinue);
}

void TutorialMessageBox::ShowMessage(const QString& message, QQuickItem* socket, bool showContinue,
                                     const QList<QQuickItem*>& keepClear) {
    _show = true;
    _markup = message;
    _text = ToRichText(message);
    if (socket)
        _socket = socket;
    _showContinue = showContinue;
    _shift = 0;
    _placed = false;
    DropKeepClear();
    for (QQuickItem* item : keepClear) {
        if (!item)
            continue;
        _keepClear.push_back(item);
        // A notice that comes or goes while the message shows moves it again.
        _keepClearWatch.push_back(connect(item, &QQuickItem::visibleChanged, this, [this] {
            if (_show && _placed)
                Place();
        }));
    }
    setVisible(true);
    emit Changed();
    // The shift and the frame are taken once the box has its final size, a frame later.
    int showing = ++_showing;
    if (_highlight)
        _highlight->ClearAnyTarget();
    Tween::After(this, 0, [this, showing] {
        if (showing != _showing || !_show)
            return;
        Place();
        if (_highlight)
            _highlight->SetTarget(this, Qt::white);
    });
}

void TutorialMessageBox::DropKeepClear() {
    for (const QMetaObject::Connection& watch : _keepClearWatch)
        disconnect(watch);
    _keepClearWatch.clear();
    _keepClear.clear();
}

void TutorialMessageBox::Place() {
    QQuickItem* space = parentItem();
    if (!space) {
        _placed = true;
        emit Changed();
        return;
    }
    QList<QRectF> avoid;
    for (const QPointer<QQuickItem>& item : _keepClear) {
        if (!item || !item->isVisible() || !item->parentItem())
            continue;
        // Its resting place: a notice that pops in is still scaling up when the box shows.
        QRectF rest(item->x(), item->y(), item->width(), item->height());
        avoid.push_back(space->mapRectFromItem(item->parentItem(), rest));
    }
    // From the box's own place in its anchor, not from where an earlier shift put it.
    _shift = ClearShift(QRectF(x(), y() - _shift, width(), height()), avoid, 0, space->height());
    _placed = true;
    emit Changed();
}

double TutorialMessageBox::ClearShift(QRectF box, const QList<QRectF>& avoid, double top, double bottom) {
    // Closer than this, a box and a notice one above the other read as one stack of text.
    constexpr double gap = 32;
    const double start = box.top();
    for (const QRectF& rect : avoid) {
        if (rect.isEmpty() || !box.adjusted(0, -gap, 0, gap).intersects(rect))
            continue;
        double up = rect.top() - gap - box.bottom();   // negative: the box goes up
        double down = rect.bottom() + gap - box.top(); // positive: the box goes down
        bool upFits = box.top() + up >= top, downFits = box.bottom() + down <= bottom;
        double move = upFits && downFits ? (-up <= down ? up : down) : upFits ? up : downFits ? down : up;
        box.translate(0, move);
    }
    return box.top() - start;
}

void TutorialMessageBox::Hide() {
    _show = false;
    ++_showing;
    DropKeepClear();
    if (_highlight)
        _highlight->ClearAnyTarget();
    setVisible(false);
    emit Changed();
}

} // namespace zelk
