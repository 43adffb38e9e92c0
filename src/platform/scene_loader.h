// Loading and unloading scenes: QML files that become one item tree under a parent item.
//
// Scenes are known by name (the name a screen is asked for by) and registered with their file.
// Loading compiles the component asynchronously and incubates the objects across frames, so the
// frame keeps drawing (a fader keeps fading) while a scene comes in; unloading deletes the tree on
// a later turn and answers once it is gone. Every answer is a callback on the main thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace zelk {

class SceneLoader : public QObject {
    Q_OBJECT

public:
    explicit SceneLoader(QQmlEngine* engine, QObject* parent = nullptr);

    // The scene files of the process, by name; every loader knows them. Registering a name again
    // replaces its file (a real screen replacing a stand-in).
    static void Register(const QString& name, const QUrl& file);
    static bool Has(const QString& name);
    static QUrl File(const QString& name);

    // Makes the scene `name` under `parent`, filling it; `done` gets the scene's root item, or
    // none when the scene is unknown or fails (the reason is logged). Nothing arrives when `parent`
    // goes first.
    void Load(const QString& name, QQuickItem* parent, std::function<void(QQuickItem*)> done);

    // Deletes `scene` and calls `done` once it is gone (at once when there is none).
    void Unload(QQuickItem* scene, std::function<void()> done);

    // Lets the engine drop compiled scenes and pictures that no loaded scene uses any more.
    void ReleaseUnused();

    // How many times ReleaseUnused has run: the screen switcher's tests count it.
    int Releases() const { return _releases; }

private:
    void Create(QQmlComponent* component, const QPointer<QQuickItem>& parent, const QString& name,
                std::function<void(QQuickItem*)> done);

    QQmlEngine* _engine;
    int _releases = 0;
};

} // namespace zelk
