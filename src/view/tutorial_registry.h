// `TutorialRegistry`: the tutorial's element registry, and the one way the screens reach the
// tutorial. It exists only while a tutorial runs; outside one every static call does nothing, so
// the parts of the play screen call it unconditionally and behave as in an ordinary game.
//
// Screens put their elements (buttons, cards, counters, dialog parts) in under the keys the
// tutorial script names, and report the user events the script waits for. The registry keeps the
// elements in the order they came, by weak pointer: a key whose element was destroyed stays listed
// (the tutorial says so when a step names it) until it is registered again or withdrawn.
//
// A report carries the element it came from. The tutorial counts a click or a pick only when it
// came from the element the current step opened to input, so a tap on any other registered element
// (the pause button, a card in the hand) cannot end the step.
#pragma once

#include "model/enums.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <string>
#include <vector>

class QQuickItem;

namespace zelk {

class TutorialRegistry : public QObject {
    Q_OBJECT

public:
    // What the tutorial does with what the registry hears.
    class Listener {
    public:
        virtual ~Listener() = default;
        // A user event; true when it ended the current step.
        virtual bool OnTrigger(TutorialTrigger trigger, QObject* source) = 0;
        // An element came in under `key` (it may be the one a step is waiting for).
        virtual void OnElementRegistered(const QString& key, QQuickItem* element) = 0;
        // The current step waits for a card zoom.
        virtual bool WaitingForZoom() const = 0;
    };

    // Becomes the instance while it lives.
    explicit TutorialRegistry(Listener& listener, QObject* parent = nullptr);
    ~TutorialRegistry() override;

    static TutorialRegistry* Instance() { return _instance; }
    static bool Exists() { return _instance != nullptr; }

    // ---- for the screens (no effect outside a tutorial) ----
    // Stores `element` under `key`, replacing what was there.
    static void Register(const QString& key, QQuickItem* element);
    // Removes `key` only while it still maps to this very element (also while it is being
    // destroyed).
    static void Unregister(const QString& key, QQuickItem* element);
    // Reports a user event from `source` (the element it happened on, or none); true when it ended
    // the tutorial's current step.
    static bool Trigger(TutorialTrigger trigger, QObject* source = nullptr);
    static bool IsWaitingForZoom();

    // ---- for the tutorial ----
    // The element under `key`; none when the key is not registered or its element is gone
    // (`gone` tells the two apart).
    QQuickItem* Find(const QString& key, bool* gone = nullptr) const;
    bool Contains(const QString& key) const;
    // The object names of the registered elements, in the registry's order (for bug reports).
    std::vector<std::string> ElementNames() const;
    std::vector<QString> Keys() const;
    void Add(const QString& key, QQuickItem* element);
    void Remove(const QString& key, QQuickItem* element);

private:
    struct Entry {
        QString Key;
        QPointer<QObject> Element;
        // Compared, never followed: an element that is going can still withdraw itself.
        const void* Address = nullptr;
    };

    static inline TutorialRegistry* _instance = nullptr;
    Listener& _listener;
    std::vector<Entry> _entries;
};

} // namespace zelk
