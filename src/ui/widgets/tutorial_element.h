// `TutorialElement`: put inside an item (or given one) to enter that item in the tutorial's element
// registry under `registryKey`. It is in the registry while the item shows and a tutorial runs, and leaves
// it when the item hides or goes; outside a tutorial it does nothing at all.
//
// Clicks are not reported from here: the tutorial hears taps on the one element its step opened to
// input itself, so a tap on any other registered element cannot end a step.
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace zelk {

class TutorialElement : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The key the tutorial script names it by.
    Q_PROPERTY(QString registryKey READ Key WRITE SetKey NOTIFY Changed)
    Q_PROPERTY(QQuickItem* element READ Element WRITE SetElement NOTIFY Changed)

public:
    using QObject::QObject;
    ~TutorialElement() override;

    QString Key() const { return _key; }
    void SetKey(const QString& key);
    QQuickItem* Element() const { return _element; }
    void SetElement(QQuickItem* element);
    // In the registry now.
    bool Registered() const { return _registered; }

    void classBegin() override {}
    // Left without an element, it takes the item it sits in.
    void componentComplete() override;

    // Registers or withdraws as the element's visibility says (the tutorial calls it when it
    // starts, for elements that were made before it).
    void Refresh();

signals:
    void Changed();

private:
    void Withdraw();

    QString _key;
    QPointer<QQuickItem> _element;
    QString _registeredKey;
    QQuickItem* _registeredElement = nullptr; // compared only: it may be going when withdrawn
    bool _registered = false;
    bool _complete = false;
    QMetaObject::Connection _visibleConnection;
};

} // namespace zelk
