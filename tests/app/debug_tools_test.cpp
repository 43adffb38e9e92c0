// Ctrl+F3 shows the dice tester panel, hides it, and shows the same panel again.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/debug_tools.h"

namespace zelk {
namespace {

// Loads a small QML scene around DebugTools and sends key releases to its window. The panel is a
// file written by the test, so nothing of the real dice tester is needed. Pointers to the shown
// item are compared across a hide and a second show.
TEST(DebugTools, ControlF3TogglesOnePanel) {
    QTemporaryDir folder;
    QString panel = folder.filePath("Tester.qml");
    QFile file(panel);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The property starts as false, so finding it true later shows that DebugTools set it.
    file.write("import QtQuick\nItem { property bool consumerMode: false }\n");
    file.close();

    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine);
    component.setData(
        QStringLiteral("import QtQuick\nimport Zelk.App\nItem { Item {}\n DebugTools { objectName: "
                       "\"tools\"; panel: \"%1\" }\n Item {} }")
            .arg(QUrl::fromLocalFile(panel).toString())
            .toUtf8(),
        QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    window.show();
    auto* tools = root->findChild<DebugTools*>("tools");
    ASSERT_TRUE(tools);

    QTest::keyRelease(&window, Qt::Key_F3); // without Control: nothing
    EXPECT_FALSE(tools->PanelShown());
    QTest::keyRelease(&window, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_TRUE(tools->PanelShown());
    QQuickItem* shown = tools->childItems().value(0);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->property("consumerMode").toBool());
    // The scene declares another item after the tools, so being last here means that showing the
    // panel moved them to the front.
    EXPECT_EQ(root->childItems().last(), tools); // drawn over its siblings
    QTest::keyRelease(&window, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_FALSE(tools->PanelShown());
    QTest::keyRelease(&window, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(tools->PanelShown());
    // The same pointer means that hiding keeps the panel, along with any state it has, and does
    // not build a new one.
    EXPECT_EQ(tools->childItems().value(0), shown);
}

} // namespace
} // namespace zelk
