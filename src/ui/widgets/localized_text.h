// `LocalizedText`: gives a Text item of any screen its words from the string tables by key, domain
// and optional substitutions (themselves keys, formatted into {0}, {1}, ...). A scene text typed as
// a key localizes itself; the language change calls `Localize` on every instance.
#pragma once

#include "model/enums.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQuickItem;

namespace zelk {

class LocalizedText : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem* target READ Target WRITE SetTarget NOTIFY Changed)
    Q_PROPERTY(QString key READ Key WRITE SetKey NOTIFY Changed)
    Q_PROPERTY(int domain READ DomainValue WRITE SetDomainValue NOTIFY Changed)
    // A disabled instance leaves its text alone (a dialog showing free text in a keyed element);
    // enabling it localizes again when it has a key.
    Q_PROPERTY(bool enabled READ Enabled WRITE SetEnabled NOTIFY Changed)

public:
    struct SubstitutionSpec {
        QString Key;
        StringDomain Domain = StringDomain::UI;
    };

    explicit LocalizedText(QObject* parent = nullptr) : QObject(parent) {}

    QQuickItem* Target() const { return _text; }
    // A target whose text is a key and no key set yet: that text becomes the key.
    void SetTarget(QQuickItem* text);
    QString Key() const { return _key; }
    void SetKey(QString key);
    StringDomain Domain() const { return _domain; }
    void SetDomain(StringDomain domain);
    int DomainValue() const { return static_cast<int>(_domain); }
    void SetDomainValue(int domain) { SetDomain(static_cast<StringDomain>(domain)); }
    void SetSubstitutions(std::vector<SubstitutionSpec> substitutions);
    // With no substitutions given, the earlier ones stay.
    void Set(StringDomain domain, QString key);
    void Set(StringDomain domain, QString key, std::vector<SubstitutionSpec> substitutions);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    Q_INVOKABLE void Localize();

    void classBegin() override {}
    void componentComplete() override { Localize(); }

signals:
    void Changed();

private:
    QPointer<QQuickItem> _text;
    QString _key;
    StringDomain _domain = StringDomain::UI;
    std::vector<SubstitutionSpec> _substitutions;
    bool _hasSubstitutions = false;
    bool _enabled = true;
    std::vector<std::string> _replacements; // grows, never shrinks
};

} // namespace zelk
