#include "platform/scene_loader.h"

#include <QtGui/QPixmapCache>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubator>
#include <QtQuick/QQuickItem>

#include <memory>

#include "base/log.h"

namespace zelk {

namespace {

// Hands the finished object over and deletes itself; it holds the component until then.
class SceneIncubator : public QQmlIncubator {
public:
    SceneIncubator(QQmlComponent* component, QPointer<QQuickItem> parent, QString name,
                   std::function<void(QQuickItem*)> done)
        : QQmlIncubator(Asynchronous),
          _component(component),
          _parent(std::move(parent)),
          _name(std::move(name)),
          _done(std::move(done)) {}

    void Begin() {
        _component->create(*this, qmlContext(_parent) ? qmlContext(_parent) : _component->creationContext());
        // Without a window nobody drives asynchronous incubation: finish it here.
        if (isLoading() && !_component->engine()->incubationController())
            forceCompletion();
        if (!_started && !isLoading())
            statusChanged(status());
    }

protected:
    void setInitialState(QObject* object) override {
        _made = object;
        // Parent first, so that the scene's bindings to its parent hold from the start.
        if (auto* item = qobject_cast<QQuickItem*>(object); item && _parent) {
            item->setParentItem(_parent);
            item->setParent(_parent);
        }
    }

    void statusChanged(Status status) override {
        if (status == Loading)
            return;
        _started = true;
        // Deleting an incubator inside its own callback is not allowed: finish on a later turn.
        QMetaObject::invokeMethod(
            _component, [this, status] { Finish(status); }, Qt::QueuedConnection);
    }

private:
    void Finish(Status status) {
        QObject* object = status == Ready ? this->object() : nullptr;
        auto* item = qobject_cast<QQuickItem*>(object);
        if (status == Error) {
            for (const auto& error : errors())
                Log::Error("Scene {0}: {1}", _name.toStdString(), error.toString().toStdString());
            // Failed halfway (a part or its context went while the rest was still being made): the
            // root handed over already goes, and all that was made under it, rather than stay
            // behind half-built beside the next load of the scene.
            delete _made.data();
        }
        if (object && !item) {
            Log::Error("Scene {0} is not an item", _name.toStdString());
            delete object;
        }
        if (item && !_parent) {
            delete item; // the place it was meant for has gone, and nobody waits any more
        } else if (_parent) {
            _done(item);
        }
        QQmlComponent* component = _component;
        delete this;
        component->deleteLater();
    }

    QQmlComponent* _component;
    QPointer<QQuickItem> _parent;
    QString _name;
    std::function<void(QQuickItem*)> _done;
    QPointer<QObject> _made;
    bool _started = false;
};

} // namespace

SceneLoader::SceneLoader(QQmlEngine* engine, QObject* parent) : QObject(parent), _engine(engine) {}

namespace {
QHash<QString, QUrl>& Files() {
    static QHash<QString, QUrl> files;
    return files;
}
} // namespace

void SceneLoader::Register(const QString& name, const QUrl& file) {
    Files().insert(name, file);
}
bool SceneLoader::Has(const QString& name) {
    return Files().contains(name);
}
QUrl SceneLoader::File(const QString& name) {
    return Files().value(name);
}

void SceneLoader::Load(const QString& name, QQuickItem* parent, std::function<void(QQuickItem*)> done) {
    QPointer<QQuickItem> place = parent;
    if (!Has(name)) {
        Log::Error("There is no scene named {0}", name.toStdString());
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(nullptr); }, Qt::QueuedConnection);
        return;
    }
    auto* component = new QQmlComponent(_engine, File(name), QQmlComponent::Asynchronous, this);
    if (component->isLoading()) {
        connect(component, &QQmlComponent::statusChanged, this,
                [this, component, place, name, done = std::move(done)](QQmlComponent::Status status) {
                    if (status != QQmlComponent::Loading)
                        Create(component, place, name, done);
                });
    } else {
        Create(component, place, name, std::move(done));
    }
}

void SceneLoader::Create(QQmlComponent* component, const QPointer<QQuickItem>& parent, const QString& name,
                         std::function<void(QQuickItem*)> done) {
    if (component->isError() || !parent) {
        for (const auto& error : component->errors())
            Log::Error("Scene {0}: {1}", name.toStdString(), error.toString().toStdString());
        component->deleteLater();
        if (parent)
            QMetaObject::invokeMethod(
                this, [done = std::move(done)] { done(nullptr); }, Qt::QueuedConnection);
        return;
    }
    (new SceneIncubator(component, parent, name, std::move(done)))->Begin();
}

void SceneLoader::Unload(QQuickItem* scene, std::function<void()> done) {
    if (!scene) {
        QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
        return;
    }
    // Out of sight at once; gone on a later turn, when nothing on the stack still uses it.
    scene->setVisible(false);
    connect(scene, &QObject::destroyed, this, [done] { done(); });
    scene->deleteLater();
}

void SceneLoader::ReleaseUnused() {
    ++_releases;
    _engine->trimComponentCache();
    QPixmapCache::clear();
}

} // namespace zelk
