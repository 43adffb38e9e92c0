/*
 * Writes the string-table text for a key into a target item's "text" property. The setters store
 * their value and then run Localize, which looks everything up afresh, so calling it again after a
 * language change is enough. While disabled or without a target, it leaves the item alone.
 */
#include "ui/widgets/localized_text.h"

#include "base/text_format.h"
#include "text/localization.h"

#include <QtQuick/QQuickItem>

namespace zelk {

void LocalizedText::SetTarget(QQuickItem* text) {
    _text = text;
    // The item's own text must be taken as the key before Localize runs, since an empty key would
    // blank it.
    if (_text && _key.isEmpty())
        _key = _text->property("text").toString();
    emit Changed();
    Localize();
}

void LocalizedText::SetKey(QString key) {
    _key = std::move(key);
    emit Changed();
    Localize();
}

void LocalizedText::SetDomain(StringDomain domain) {
    _domain = domain;
    emit Changed();
    Localize();
}

void LocalizedText::SetSubstitutions(std::vector<SubstitutionSpec> substitutions) {
    _substitutions = std::move(substitutions);
    _hasSubstitutions = true;
    if (_replacements.size() < _substitutions.size())
        _replacements.resize(_substitutions.size());
    // A key that was never set is null and skips this; one set to an empty string still goes
    // through and clears the target.
    if (!_key.isNull())
        Localize();
}

void LocalizedText::Set(StringDomain domain, QString key) {
    _domain = domain;
    _key = std::move(key);
    Localize();
}

void LocalizedText::Set(StringDomain domain, QString key, std::vector<SubstitutionSpec> substitutions) {
    _domain = domain;
    _key = std::move(key);
    // Domain and key are already in place here, so the single Localize in SetSubstitutions sees
    // all three new values.
    SetSubstitutions(std::move(substitutions));
}

void LocalizedText::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    emit Changed();
    // Without a key, enabling keeps whatever text was put in the item meanwhile.
    if (_enabled && !_key.isEmpty())
        Localize();
}

void LocalizedText::Localize() {
    if (!_text || !_enabled)
        return;
    if (_key.isEmpty()) {
        _text->setProperty("text", QString());
        return;
    }
    if (!LocalizationManager::Initialized())
        return;
    std::string text = LocalizationManager::GetString(_domain, _key.toStdString());
    if (_hasSubstitutions) {
        // An empty substitution key yields an empty string at its own index, so the later numbers
        // do not shift.
        for (std::size_t i = 0; i < _substitutions.size(); ++i)
            _replacements[i] = _substitutions[i].Key.isEmpty()
                                   ? std::string()
                                   : LocalizationManager::GetString(_substitutions[i].Domain,
                                                                    _substitutions[i].Key.toStdString());
        text = FormatNumbered(text, _replacements);
    }
    _text->setProperty("text", QString::fromStdString(text));
}

} // namespace zelk
