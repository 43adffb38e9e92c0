/*
 * Keeps a frame centred on a target item and runs the grow-and-fade cycles of its bands.
 * `SetTarget` ties the target's geometry signals and the clock's tick to `UpdatePosition`, which
 * maps the target into the parent's units and derives the bands' start and end sizes. A change of
 * place or size while the frame is visible restarts the cycles through `StartAnimation`, which
 * staggers the calls of `StartBand`. Pending starts and running cycles share `_animations`, so
 * `StopAnimations` ends both.
 */
#include "box_highlight.h"

#include "platform/game_clock.h"
#include "platform/tween.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QVariantAnimation>

#include <cmath>

namespace zelk {

BoxHighlight::BoxHighlight(QQuickItem* parent) : QQuickItem(parent) {}

BoxHighlight::~BoxHighlight() {
    StopAnimations();
}

void BoxHighlight::SetTarget(QQuickItem* target, const QColor& color) {
    if (!target)
        return;
    for (const QMetaObject::Connection& watch : _targetWatch)
        disconnect(watch);
    _targetWatch.clear();
    _target = target;
    _color = color;
    // A target laid out again by its positioner (or that positioner itself moving, in its own
    // parent) moves between two ticks of the clock: the frame
    // follows at once, not a frame behind (a picture taken meanwhile shows it where it is).
    for (auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                         &QQuickItem::heightChanged})
        _targetWatch.push_back(connect(target, changed, this, &BoxHighlight::UpdatePosition));
    if (QQuickItem* positioner = target->parentItem())
        for (auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged})
            _targetWatch.push_back(connect(positioner, changed, this, &BoxHighlight::UpdatePosition));
    emit Changed();
    // The tick is connected once and kept when the target changes; a second connection would run
    // `UpdatePosition` twice a frame.
    if (!_tick)
        _tick =
            connect(&GameClock::Instance(), &GameClock::Ticked, this, [this](double) { UpdatePosition(); });
    UpdatePosition();
    setVisible(true);
    StartAnimation();
}

void BoxHighlight::ClearTarget(QQuickItem* target) {
    // A late call for an element that is no longer framed must not take the frame off its
    // successor.
    if (!target || target != _target)
        return;
    ClearAnyTarget();
}

void BoxHighlight::ClearAnyTarget() {
    for (const QMetaObject::Connection& watch : _targetWatch)
        disconnect(watch);
    _targetWatch.clear();
    _target = nullptr;
    disconnect(_tick);
    _tick = {};
    StopAnimations();
    setVisible(false);
}

void BoxHighlight::UpdatePosition() {
    // `_target` turns null by itself when the item is destroyed, so the next tick lands here and
    // takes the orphaned frame down.
    if (!_target) {
        if (_tick)
            ClearAnyTarget();
        return;
    }
    QQuickItem* frame = parentItem();
    if (!frame)
        return;
    // The target's corners in the frame's parent's units.
    const QQuickItem* t = _target;
    _corners[static_cast<int>(Corner::SW)] = frame->mapFromItem(t, QPointF(0, t->height()));
    _corners[static_cast<int>(Corner::NW)] = frame->mapFromItem(t, QPointF(0, 0));
    _corners[static_cast<int>(Corner::NE)] = frame->mapFromItem(t, QPointF(t->width(), 0));
    _corners[static_cast<int>(Corner::SE)] = frame->mapFromItem(t, QPointF(t->width(), t->height()));
    QPointF oldPosition = position();
    QSizeF oldStart = _startSize, oldEnd = _endSize;
    const QPointF& nw = _corners[static_cast<int>(Corner::NW)];
    const QPointF& ne = _corners[static_cast<int>(Corner::NE)];
    const QPointF& sw = _corners[static_cast<int>(Corner::SW)];
    // A target of 100 by 40 whose top left maps to (20, 10) gives the centre (70, 30), a start
    // size of 104 by 44 and an end size of 184 by 124.
    QPointF centre((ne.x() + nw.x()) / 2, (sw.y() + nw.y()) / 2);
    double width = std::abs(ne.x() - nw.x());
    double height = std::abs(sw.y() - nw.y());
    _startSize = QSizeF(width + StartMargin, height + StartMargin);
    _endSize = _startSize + QSizeF(Growth, Growth);
    // The frame's own origin is its centre: the bands are centred on it.
    setPosition(centre);
    // Restarting on every tick would hold the bands at the start of their cycle, so only a real
    // change does it.
    if (position() != oldPosition || _startSize != oldStart || _endSize != oldEnd) {
        emit Changed();
        if (isVisible())
            StartAnimation();
    }
}

void BoxHighlight::StartAnimation() {
    StopAnimations();
    _bandsStarted = 0;
    const auto n = _bands.size();
    for (qsizetype i = 0; i < n; ++i) {
        QQuickItem* band = _bands[i];
        if (!band)
            continue;
        band->setOpacity(0);
        if (i == 0) {
            StartBand(band);
        } else {
            QPointer<QQuickItem> guard(band);
            // With three bands the starts fall at 0, 0.5 and 1 second of the 1.5 second cycle. A
            // null band leaves its slot empty.
            _animations.emplace_back(
                Tween::After(this, AnimTime / static_cast<double>(n) * static_cast<double>(i), [this, guard] {
                    if (guard)
                        StartBand(guard);
                }));
        }
    }
}

void BoxHighlight::StartBand(QQuickItem* band) {
    if (!band)
        return;
    ++_bandsStarted;
    band->setSize(_startSize);
    band->setOpacity(1);
    // Size and fade in one cycle, over and over.
    auto* cycle = new QVariantAnimation(this);
    cycle->setStartValue(0.0);
    cycle->setEndValue(1.0);
    cycle->setDuration(Tween::Milliseconds(AnimTime));
    cycle->setEasingCurve(QEasingCurve::InCirc);
    cycle->setLoopCount(-1);
    QPointer<QQuickItem> guard(band);
    connect(cycle, &QVariantAnimation::valueChanged, this, [this, guard](const QVariant& value) {
        if (!guard)
            return;
        double t = value.toDouble();
        // The sizes are read afresh for each value. Halfway, a width going from 104 to 184 is 144
        // and the opacity 0.5; the easing makes the growth slow at first and fast at the end.
        guard->setSize(QSizeF(_startSize.width() + (_endSize.width() - _startSize.width()) * t,
                              _startSize.height() + (_endSize.height() - _startSize.height()) * t));
        guard->setOpacity(1 - t);
    });
    // The cycle deletes itself when stopped, which is why `_animations` holds guarded pointers.
    cycle->start(QAbstractAnimation::DeleteWhenStopped);
    _animations.emplace_back(cycle);
}

void BoxHighlight::StopAnimations() {
    for (QPointer<QAbstractAnimation>& animation : _animations)
        if (animation)
            animation->stop();
    _animations.clear();
    for (QQuickItem* band : _bands)
        if (band)
            band->setOpacity(0);
}

} // namespace zelk
