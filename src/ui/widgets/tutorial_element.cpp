/*
 * Keeps one registry entry in step with the key, the element and its visibility. Setters,
 * completion and the element's visibility signal all end in Refresh, which compares what is wanted
 * with what is registered. Nothing registers before completion, so half-set properties never reach
 * the registry.
 */
#include "ui/widgets/tutorial_element.h"

#include "view/tutorial_registry.h"

#include <QtQuick/QQuickItem>

namespace zelk {

TutorialElement::~TutorialElement() {
    Withdraw();
}

void TutorialElement::SetKey(const QString& key) {
    if (_key == key)
        return;
    _key = key;
    emit Changed();
    Refresh();
}

void TutorialElement::SetElement(QQuickItem* element) {
    if (_element == element)
        return;
    // Refresh notices a changed key but not a changed element, so the old element's entry has to
    // go here.
    Withdraw();
    disconnect(_visibleConnection);
    _element = element;
    if (_element)
        _visibleConnection = connect(_element, &QQuickItem::visibleChanged, this, &TutorialElement::Refresh);
    emit Changed();
    Refresh();
}

void TutorialElement::componentComplete() {
    _complete = true;
    if (!_element)
        SetElement(qobject_cast<QQuickItem*>(parent()));
    else
        Refresh();
}

void TutorialElement::Refresh() {
    if (!_complete)
        return;
    bool want = TutorialRegistry::Exists() && _element && _element->isVisible() && !_key.isEmpty();
    // A new key withdraws the entry under its old key before registering again below.
    if (_registered && (!want || _registeredKey != _key))
        Withdraw();
    if (want && !_registered) {
        _registered = true;
        _registeredKey = _key;
        _registeredElement = _element;
        TutorialRegistry::Register(_key, _element);
    }
}

void TutorialElement::Withdraw() {
    if (!_registered)
        return;
    _registered = false;
    TutorialRegistry::Unregister(_registeredKey, _registeredElement);
    _registeredElement = nullptr;
}

} // namespace zelk
