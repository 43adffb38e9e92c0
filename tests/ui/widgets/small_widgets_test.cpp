// The small shared widgets: the lobby row and the two connection dialogs, through their scenes.
#include "text/localization.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/small_widgets.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace zelk {
namespace {

// Loads widget scenes from the built-in resources and drives the C++ object each exposes as its
// "model" property. The tests set values on that object and read them back; the player row test
// also looks at the item that draws the name. Scene records a failure and returns null when a
// component does not load, so callers assert before using the result. The caller owns the view and
// must destroy it before the engine.
std::unique_ptr<QObject> Scene(QQmlEngine& engine, const char* name) {
    QQmlComponent component(&engine, QUrl(QString("qrc:/qt/qml/Zelk/Widgets/%1.qml").arg(name)));
    std::unique_ptr<QObject> view(component.create());
    EXPECT_NE(view, nullptr) << name << ": " << component.errorString().toStdString();
    return view;
}

// Engine is a member while each view is local to a test body, so the view is always destroyed
// first.
class SmallWidgets : public ::testing::Test {
protected:
    // Strings is built from Tables, so Tables comes first here and is released last. The fixed
    // locale keeps the texts independent of the machine.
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

TEST_F(SmallWidgets, ThePlayerRowShowsAPeersNameAsPlainText) {
    auto view = Scene(Engine, "NetPlayerRow");
    ASSERT_NE(view, nullptr);
    auto* row = view->property("model").value<InetPlayerRow*>();
    ASSERT_NE(row, nullptr);
    // Markup in the name shows the difference: drawn as rich text it would turn bold and ask for
    // an image.
    row->SetPlayerName("<b>Mallory</b><img src=\"x\">");
    row->SetReadyToStart(true);
    EXPECT_EQ(row->PlayerName(), "<b>Mallory</b><img src=\"x\">");
    EXPECT_TRUE(row->ReadyToStart());
    bool shown = false;
    // Items without a text property yield an empty string and do not match. The flag makes the
    // test fail if no item shows the name.
    for (auto* text : view->findChildren<QQuickItem*>())
        if (text->property("text").toString() == row->PlayerName()) {
            EXPECT_EQ(text->property("textFormat").toInt(), 0); // Text.PlainText
            shown = true;
        }
    EXPECT_TRUE(shown);
}

TEST_F(SmallWidgets, TheFailureDialogSwitchesBetweenKeyAndFreeText) {
    auto view = Scene(Engine, "ConnectFailedPanel");
    ASSERT_NE(view, nullptr);
    auto* dialog = view->property("model").value<ConnectFailedDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->SetKey("Dialog-Guest-ConnectFailed-TimedOut");
    EXPECT_EQ(dialog->Key(), "Dialog-Guest-ConnectFailed-TimedOut");
    EXPECT_EQ(dialog->Text(), Ui("Dialog-Guest-ConnectFailed-TimedOut"));

    // The placeholder and the tags must come back unchanged, since free text is neither formatted
    // nor looked up.
    dialog->SetText("Host refused: {0} <b>full</b>");
    EXPECT_EQ(dialog->Text(), "Host refused: {0} <b>full</b>");
    dialog->Content->Localize(); // a language change leaves the free text alone
    EXPECT_EQ(dialog->Text(), "Host refused: {0} <b>full</b>");

    // This key equals the last one set, so skipping unchanged keys would leave the host's text
    // showing.
    dialog->SetKey("Dialog-Guest-ConnectFailed-TimedOut"); // the same key again: localized once more
    EXPECT_EQ(dialog->Text(), Ui("Dialog-Guest-ConnectFailed-TimedOut"));
    dialog->SetKey(""); // an empty key blanks the message
    EXPECT_EQ(dialog->Text(), "");
}

TEST_F(SmallWidgets, TheOtherScenesLoadAndCarryTheirValues) {
    auto connecting = Scene(Engine, "ConnectingPanel");
    ASSERT_NE(connecting, nullptr);
    auto* dialog = connecting->property("model").value<ConnectingDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->SetHost("<i>10.0.0.7</i>:7777");
    EXPECT_EQ(dialog->Host(), "<i>10.0.0.7</i>:7777");
}

} // namespace
} // namespace zelk
