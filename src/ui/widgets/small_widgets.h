// The small components several screens share: a button that switches itself off after one click
// and a toggle with a localized label. (The lobbies' seat rows and connection dialogs are their
// own QML, in ui/lobby.)
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class LocalizedText;

// Put inside a button (or given one): the button's first click disables it; the button stays
// visible and further clicks do nothing.
class DisableOnClick : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* button READ Button WRITE SetButton NOTIFY Changed)

public:
    using QObject::QObject;
    QObject* Button() const { return _button; }
    // Any object with a `clicked()` signal and an `enabled` property.
    void SetButton(QObject* button);
    Q_INVOKABLE void OnClick();

    void classBegin() override {}
    // Left without a button, it takes the object it sits in.
    void componentComplete() override;

signals:
    void Changed();

private:
    QPointer<QObject> _button;
    QMetaObject::Connection _click;
};

// A toggle and its localized label, for the screens that fill both.
class ToggleWithLabel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* toggle MEMBER Toggle NOTIFY Changed)
    Q_PROPERTY(zelk::LocalizedText* label MEMBER Label NOTIFY Changed)

public:
    using QObject::QObject;
    QObject* Toggle = nullptr;
    LocalizedText* Label = nullptr;

signals:
    void Changed();
};

} // namespace zelk
