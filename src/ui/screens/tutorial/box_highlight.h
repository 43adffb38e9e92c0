// `BoxHighlight`: the animated frame around the element a tutorial step points at. Bands grow
// outward from the element's outline and fade, one after another, for as long as the element is
// framed; the frame follows its target every frame, and each move or resize starts the cycle anew.
//
// The bands are items of the scene (any number; their start times are spread evenly over one
// cycle); the frame sizes them and sets their opacity, and they take the frame's `color`.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <array>
#include <vector>

class QAbstractAnimation;

namespace zelk {

class BoxHighlight : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<QQuickItem> bands READ Bands)
    Q_PROPERTY(QColor color READ Color NOTIFY Changed)
    Q_PROPERTY(QSizeF startSize READ StartSize NOTIFY Changed)

public:
    enum class Corner { SW = 0, NW = 1, NE = 2, SE = 3 };

    static constexpr double AnimTime = 1.5;
    static constexpr double StartMargin = 4;
    static constexpr double Growth = 80;

    explicit BoxHighlight(QQuickItem* parent = nullptr);
    ~BoxHighlight() override;

    void SetTarget(QQuickItem* target, const QColor& color);
    // Only when `target` is the framed element.
    void ClearTarget(QQuickItem* target);
    void ClearAnyTarget();
    QQmlListProperty<QQuickItem> Bands() { return {this, &_bands}; }
    QQuickItem* Target() const { return _target; }
    QColor Color() const { return _color; }
    QSizeF StartSize() const { return _startSize; }
    QSizeF EndSize() const { return _endSize; }

    // Follows the target; runs once a frame while there is one.
    void UpdatePosition();
    void StartAnimation();
    void StopAnimations();
    void StartBand(QQuickItem* band);
    // How many band cycles have been started since the last (re)start: for tests.
    int BandsStarted() const { return _bandsStarted; }

signals:
    void Changed();

private:
    QList<QQuickItem*> _bands;
    QSizeF _startSize, _endSize;
    QPointer<QQuickItem> _target;
    QColor _color = Qt::white;
    std::array<QPointF, 4> _corners{};
    std::vector<QPointer<QAbstractAnimation>> _animations;
    QMetaObject::Connection _tick;
    std::vector<QMetaObject::Connection> _targetWatch;
    int _bandsStarted = 0;
};

} // namespace zelk
