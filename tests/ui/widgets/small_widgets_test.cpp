// The small shared widgets: the one-click button and the labeled switch, through their scenes.
#include "text/localization.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/small_widgets.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace zelk {
namespace {

std::unique_ptr<QObject> Make(QQmlEngine& engine, const QByteArray& source) {
    QQmlComponent component(&engine);
    component.setData(source, QUrl("qrc:/small_widgets_test.qml"));
    std::unique_ptr<QObject> made(component.create());
    EXPECT_NE(made, nullptr) << component.errorString().toStdString();
    return made;
}

std::unique_ptr<QObject> Scene(QQmlEngine& engine, const char* name) {
    QQmlComponent component(&engine, QUrl(QString("qrc:/qt/qml/Zelk/Widgets/%1.qml").arg(name)));
    std::unique_ptr<QObject> view(component.create());
    EXPECT_NE(view, nullptr) << name << ": " << component.errorString().toStdString();
    return view;
}

class SmallWidgets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<StringTableFolder>(ZELK_STRING_TABLES);
        Strings = std::make_unique<LocalizationManager>(*Tables);
        Strings->Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
    }
    static void TearDownTestSuite() {
        Strings.reset();
        Tables.reset();
    }
    static QString Ui(const char* key) {
        return QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, key));
    }

    static inline std::unique_ptr<StringTableFolder> Tables;
    static inline std::unique_ptr<LocalizationManager> Strings;
    QQmlEngine Engine;
};

TEST_F(SmallWidgets, AButtonDisablesItselfAtItsFirstClickAndStaysVisible) {
    auto button = Make(Engine, "import QtQuick.Controls\nimport Zelk.Widgets\n"
                               "Button { DisableOnClick {} }");
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button.get(), "clicked");
    EXPECT_FALSE(button->property("enabled").toBool());
    EXPECT_TRUE(button->property("visible").toBool());

    auto plain = Make(Engine, "import QtQuick.Controls\nButton {}"); // given, not nested
    DisableOnClick disable;
    disable.SetButton(plain.get());
    EXPECT_TRUE(plain->property("enabled").toBool());
    QMetaObject::invokeMethod(plain.get(), "clicked");
    EXPECT_FALSE(plain->property("enabled").toBool());
}

TEST_F(SmallWidgets, TheLabeledSwitchCarriesItsToggleAndLabel) {
    auto labeled = Scene(Engine, "LabeledSwitch");
    ASSERT_NE(labeled, nullptr);
    labeled->setProperty("key", "Dialog-Done");
    auto* pair = labeled->property("model").value<ToggleWithLabel*>();
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(pair->Toggle, nullptr);
    ASSERT_NE(pair->Label, nullptr);
    EXPECT_EQ(pair->Label->Target()->property("text").toString(), Ui("Dialog-Done"));
}

} // namespace
} // namespace zelk
