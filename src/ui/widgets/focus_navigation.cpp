/*
 * Moves keyboard focus through an ordered list of controls and sets the application's drag
 * distance. Each navigator filters the whole application's events and turns a released Tab into
 * one step through its list. A navigator whose list holds no focused control ignores the key, so
 * several can exist side by side.
 */
#include "ui/widgets/focus_navigation.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>
#include <QtGui/QWindow>

namespace zelk {

TabNavigator::TabNavigator(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TabNavigator::~TabNavigator() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

QList<QQuickItem*> TabNavigator::TabOrder() const {
    QList<QQuickItem*> order;
    // Entries are weak pointers, so a control destroyed since it was listed comes back as null and
    // keeps its place.
    for (const auto& item : _tabOrder)
        order << item.data();
    return order;
}

void TabNavigator::SetTabOrder(const QList<QQuickItem*>& order) {
    _tabOrder.clear();
    for (QQuickItem* item : order)
        _tabOrder << item;
    emit Changed();
}

void TabNavigator::Enable() {
    if (_selectFirstOnEnable && !_tabOrder.isEmpty() && _tabOrder.first())
        _tabOrder.first()->forceActiveFocus(Qt::TabFocusReason);
}

void TabNavigator::Step(bool backwards) {
    qsizetype current = -1;
    for (qsizetype i = 0; i < _tabOrder.size(); ++i)
        if (_tabOrder[i] && _tabOrder[i]->hasActiveFocus()) {
            current = i;
            break;
        }
    if (current < 0)
        return;
    // With three controls, a step forward from index 2 gives 3, which wraps to 0; a step back from
    // 0 gives -1, which wraps to 2.
    qsizetype next = backwards ? current - 1 : current + 1;
    if (next < 0 || next >= _tabOrder.size()) {
        if (!_wrap)
            return;
        next = backwards ? _tabOrder.size() - 1 : 0;
    }
    if (_tabOrder[next])
        _tabOrder[next]->forceActiveFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool TabNavigator::eventFilter(QObject* watched, QEvent* event) {
    // An application filter sees the same key again for each object it is delivered to; counting
    // only the window's copy keeps one release to one step.
    if (event->type() == QEvent::KeyRelease && qobject_cast<QWindow*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            Step(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    }
    return QObject::eventFilter(watched, event);
}

// The cast drops the fraction: 0.5 cm at 96 dpi is 18.9 and gives 18.
int DragThreshold::Pixels(double centimetres, double dotsPerInch) {
    return static_cast<int>(centimetres * dotsPerInch / InchToCm);
}

void DragThreshold::Apply(double centimetres) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return; // the toolkit's default stays
    QGuiApplication::styleHints()->setStartDragDistance(Pixels(centimetres, screen->physicalDotsPerInch()));
}

} // namespace zelk
