// `InputIsolation`: while its tag is set, only items that bear the tag (or lie inside one that does)
// receive pointer input; every other control of the window stops taking taps, clicks, hovers and
// wheel turns. The tutorial sets the tag "Tutorial" on the play screen and tags what a step enables.
//
// It filters the window's events: for each pointer event it finds the topmost visible item under the
// pointer that takes that input, as Qt Quick's own delivery would, and swallows the event unless
// that item is tagged. A tagged item may still let a press go (a text of a tagged box, a card that
// cannot be picked now), and Qt Quick then offers it to the items below; so while a tag is set, the
// filter also watches what each item of the window is sent, and an untagged item hears no press,
// release, wheel turn or touch. Items are tagged with `Isolation.tag` (`IsolationTag` in C++).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;
class QQuickWindow;

namespace zelk {

class InputIsolation : public QObject {
    Q_OBJECT

public:
    static constexpr const char* TagProperty = "isolationTag";

    // Watches `window`; it stays in place for the window's life.
    explicit InputIsolation(QQuickWindow* window);
    ~InputIsolation() override;

    QString IsolationTag() const { return _tag; }
    // Empty: no isolation.
    void SetIsolationTag(QString tag);

    static void Tag(QQuickItem* item, const QString& tag);
    // The item, or one of its ancestors, bears `tag`.
    static bool Bears(const QQuickItem* item, const QString& tag);
    // The topmost visible, enabled item under `scenePoint` that takes mouse or hover input.
    static QQuickItem* ItemAt(QQuickItem* root, QPointF scenePoint, bool hover);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An event sent to an item of the window: true when it is one to drop.
    bool ItemEvent(QObject* watched, QEvent* event) const;

    QPointer<QQuickWindow> _window;
    QString _tag;
    std::unique_ptr<QObject> _itemWatch; // on the application while a tag is set
};

} // namespace zelk
