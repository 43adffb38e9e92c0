/*
 * Watches the window it is placed in for a key combination and toggles a panel built on demand. A
 * change of scene moves the event filter from the old window to the new one. The filter calls
 * TogglePanel, which creates the panel if there is none, centres it and raises this item above its
 * siblings.
 */
#include "app/debug_tools.h"

#include "base/log.h"

#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

namespace zelk {

namespace {
DebugTools* TheTools = nullptr;
} // namespace

DebugTools::DebugTools(QQuickItem* parent) : QQuickItem(parent) {
    TheTools = this;
    setZ(1000000); // over every screen
}

DebugTools::~DebugTools() {
    if (_watched)
        _watched->removeEventFilter(this);
    if (TheTools == this)
        TheTools = nullptr;
}

DebugTools* DebugTools::Instance() {
    return TheTools;
}

void DebugTools::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        if (_watched)
            _watched->removeEventFilter(this);
        // The window is null when the item leaves a scene; then the old filter is removed and none
        // is installed.
        _watched = value.window;
        if (_watched)
            _watched->installEventFilter(this);
    }
    QQuickItem::itemChange(change, value);
}

bool DebugTools::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // This acts on the release, so Ctrl must still be down when F3 comes up. Auto-repeat is
        // skipped, or holding the keys could toggle the panel repeatedly.
        if (key->key() == Qt::Key_F3 && (key->modifiers() & Qt::ControlModifier) && !key->isAutoRepeat())
            TogglePanel();
    }
    return QQuickItem::eventFilter(watched, event);
}

void DebugTools::TogglePanel() {
    if (_panel && _panel->isVisible()) {
        _panel->setVisible(false);
        emit PanelShownChanged();
        return;
    }
    if (!_panel) {
        QQmlEngine* engine = qmlEngine(this);
        if (!engine || _panelTemplate.isEmpty()) {
            Log::Warning("The debug tools have no panel to show");
            return;
        }
        QQmlComponent component(engine, _panelTemplate);
        QObject* made = component.create(qmlContext(this));
        _panel = qobject_cast<QQuickItem*>(made);
        // A template whose root is not a QQuickItem also ends here: the object is deleted and,
        // with _panel still null, the next call tries again.
        if (!_panel) {
            delete made;
            Log::Error("Cannot make the dice tester panel: {0}", component.errorString().toStdString());
            return;
        }
        _panel->setParentItem(this);
        _panel->setProperty("consumerMode", true);
    }
    // Worked out at each showing, since either size may have changed: width 1000 and a panel of
    // 400 give x = 300.
    _panel->setPosition(QPointF((width() - _panel->width()) / 2, (height() - _panel->height()) / 2));
    _panel->setVisible(true);
    // Drawn last among its siblings, so above them.
    if (QQuickItem* parent = parentItem(); parent && parent->childItems().last() != this)
        stackAfter(parent->childItems().last());
    emit PanelShownChanged();
}

} // namespace zelk
