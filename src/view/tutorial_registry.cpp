/*
 * Keeps the tutorial's elements in a list by key and passes what the screens report to one
 * listener. The static calls go through `_instance`, which the constructor sets and the destructor
 * clears, and then work on that registry's `_entries`.
 */
#include "view/tutorial_registry.h"

#include <QtQuick/QQuickItem>

#include <algorithm>

namespace zelk {

TutorialRegistry::TutorialRegistry(Listener& listener, QObject* parent)
    : QObject(parent), _listener(listener) {
    _instance = this;
}

TutorialRegistry::~TutorialRegistry() {
    // A newer registry may have taken over the instance; destroying the older one must not clear
    // it.
    if (_instance == this)
        _instance = nullptr;
}

void TutorialRegistry::Register(const QString& key, QQuickItem* element) {
    if (_instance && !key.isEmpty() && element)
        _instance->Add(key, element);
}

void TutorialRegistry::Unregister(const QString& key, QQuickItem* element) {
    if (_instance)
        _instance->Remove(key, element);
}

bool TutorialRegistry::Trigger(TutorialTrigger trigger, QObject* source) {
    return _instance && _instance->_listener.OnTrigger(trigger, source);
}

bool TutorialRegistry::IsWaitingForZoom() {
    return _instance && _instance->_listener.WaitingForZoom();
}

void TutorialRegistry::Add(const QString& key, QQuickItem* element) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Key == key; });
    // A known key keeps its place in the order; only the element behind it changes.
    if (found != _entries.end()) {
        found->Element = element;
        found->Address = element;
    } else {
        _entries.push_back(Entry{key, element, element});
    }
    // Called after the entry is stored, so a listener that looks the key up from here finds the
    // new element.
    _listener.OnElementRegistered(key, element);
}

void TutorialRegistry::Remove(const QString& key, QQuickItem* element) {
    // If B has replaced A under one key, a late withdrawal by A matches no address and leaves B
    // listed.
    std::erase_if(_entries, [&](const Entry& e) { return e.Key == key && element && e.Address == element; });
}

QQuickItem* TutorialRegistry::Find(const QString& key, bool* gone) const {
    if (gone)
        *gone = false;
    for (const Entry& entry : _entries)
        if (entry.Key == key) {
            if (!entry.Element && gone)
                *gone = true;
            return qobject_cast<QQuickItem*>(entry.Element.data());
        }
    return nullptr;
}

bool TutorialRegistry::Contains(const QString& key) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Key == key; });
}

std::vector<std::string> TutorialRegistry::ElementNames() const {
    std::vector<std::string> names;
    // A destroyed element gives an empty string, so the names stay in step with `Keys`, index by
    // index.
    for (const Entry& entry : _entries)
        names.push_back(entry.Element ? entry.Element->objectName().toStdString() : std::string());
    return names;
}

std::vector<QString> TutorialRegistry::Keys() const {
    std::vector<QString> keys;
    for (const Entry& entry : _entries)
        keys.push_back(entry.Key);
    return keys;
}

} // namespace zelk
