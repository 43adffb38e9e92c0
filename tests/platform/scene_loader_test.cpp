// Scenes made a slice at a time, as a window's frames make them: a scene whose making fails halfway
// leaves nothing of itself behind.
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubationController>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene_loader.h"

namespace zelk {
namespace {

// Incubates in the smallest slices, when the test says so.
class SlicedIncubation : public QQmlIncubationController {
public:
    void Slice() { incubateFor(0); }
};

class SceneLoading : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        QString path = Folder.filePath("Half.qml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\n"
                   "Item { objectName: \"scene\"\n"
                   "    Item { objectName: \"part\" }\n"
                   "    Item { objectName: \"other\" }\n"
                   "}\n");
        file.close();
        SceneLoader::Register("Half", QUrl::fromLocalFile(path));
        Engine.setIncubationController(&Incubation);
    }
    void TearDown() override { Engine.setIncubationController(nullptr); }

    // Lets the loader thread and queued calls run, with a slice of incubation each turn.
    bool SliceUntil(const std::function<bool()>& done) {
        QDeadlineTimer deadline(5000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            Incubation.Slice();
        }
        return true;
    }

    QTemporaryDir Folder;
    QQmlEngine Engine;
    SlicedIncubation Incubation;
    QQuickItem Host;
};

TEST_F(SceneLoading, AScenePartGoneWhileTheRestIsMadeLeavesNothingOfTheScene) {
    SceneLoader loader(&Engine);
    bool answered = false;
    QQuickItem* scene = &Host;
    loader.Load("Half", &Host, [&](QQuickItem* made) {
        answered = true;
        scene = made;
    });
    // The root is handed over, under the host, before its parts are complete.
    ASSERT_TRUE(SliceUntil([&] { return !Host.childItems().isEmpty() || answered; }));
    ASSERT_FALSE(answered) << "the scene was made in one slice: nothing to interrupt";
    QQuickItem* root = Host.childItems().front();
    delete root->findChild<QObject*>("part");

    ASSERT_TRUE(SliceUntil([&] { return answered; }));
    EXPECT_EQ(scene, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Host.childItems().isEmpty());
}

TEST_F(SceneLoading, ASceneMadeSliceBySliceArrivesWhole) {
    SceneLoader loader(&Engine);
    QQuickItem* scene = nullptr;
    loader.Load("Half", &Host, [&](QQuickItem* made) { scene = made; });
    ASSERT_TRUE(SliceUntil([&] { return scene != nullptr; }));
    EXPECT_EQ(scene->parentItem(), &Host);
    EXPECT_NE(scene->findChild<QObject*>("part"), nullptr);
    EXPECT_NE(scene->findChild<QObject*>("other"), nullptr);
}

} // namespace
} // namespace zelk
