// What the table-part tests share: a session with a game record on a chosen book, the string
// tables and card art, a window with a flying layer, the stepped clock, the any-input catcher, a
// view sequencer that records the intents it is handed, and a table stand-in that records what the
// parts ask of it.
#pragma once

#include "ui/play/table/focus_layer.h"
#include "ui/play/table/parts_host.h"
#include "ui/play/table/target_board.h"

#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/game_clock.h"
#include "session/session.h"
#include "text/localization.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_art.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view.h"
#include "view/cards/card_view_factory.h"
#include "view/view_sequencer.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zelk {

// The table as the parts see it; it records every call.
class RecordingTable : public TablePartsHost {
public:
    // These three pointers are null until the fixture or a test fills them, and the getters below
    // hand them back without adding an entry to Calls.
    QQuickItem* Draw = nullptr;
    // Spelled with zelk:: because the method of the same name hides the class name inside this
    // class.
    zelk::FocusLayer* Focus = nullptr;
    zelk::TargetBoard* Board = nullptr;
    // Grows in call order, so a test can check sequence as well as presence. Requests that set a
    // state, such as the instructions or the done button, change only the fields below and add
    // nothing here.
    std::vector<std::string> Calls;
    QString Instructions;
    bool DoneShown = false;
    // Empty while no target prompt is running. A test can call it with a target to learn what the
    // part would accept, but should check it first, since calling an empty std::function throws.
    std::function<TargetValidity(const TargetState&)> Highlight;

    QQuickItem* DrawCardStart() override { return Draw; }
    zelk::FocusLayer* FocusLayer() override { return Focus; }
    zelk::TargetBoard* TargetBoard() override { return Board; }
    void ReleaseCardOptions() override { Calls.emplace_back("ReleaseCardOptions"); }
    void OnSelectHandCard(ActionCardView* card, bool) override {
        // Selecting the card with id 7 adds "Select 7"; the bool is dropped.
        Calls.push_back("Select " + std::to_string(card->Id()));
    }
    void OnDeselectHandCard(ActionCardView* card) override {
        Calls.push_back("Deselect " + std::to_string(card->Id()));
    }
    void OnFocusLayerClick() override { Calls.emplace_back("FocusLayerClick"); }
    void HighlightValidTargets(std::function<TargetValidity(const TargetState&)> check, bool) override {
        Highlight = std::move(check);
    }
    void ShowInstructionsWithString(const QString& text) override { Instructions = text; }
    void HideInstructions() override { Instructions.clear(); }
    void ShowDonePromptButton() override { DoneShown = true; }
    void HidePromptButton() override { DoneShown = false; }
    void EndPromptForATarget() override {
        Highlight = {};
        Calls.emplace_back("EndPromptForATarget");
    }
};

// The statics are built once for a suite, everything else anew for each test. Members are
// constructed in the order they are declared and destroyed in reverse, so the window goes before
// the engine, and the stepped driver outlives both.
class TableParts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<StringTableFolder>(ZELK_STRING_TABLES);
        Strings = std::make_unique<LocalizationManager>(*Tables);
        Strings->Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
        // The environment variable wins over the path compiled in, which serves only when the
        // variable is not set.
        QString bundles = qEnvironmentVariable("ZELK_ASSET_BUNDLES", ZELK_ASSET_BUNDLES);
        Art = std::make_unique<ResourceCardArt>(bundles);
        Art->LoadAll();
        CardArtSource::Install(Art.get());
    }
    static void TearDownTestSuite() {
        // Undoes the setup backwards: the art source is unhooked before the object it points to is
        // freed, and the localization manager goes before the folder it was built from.
        CardArtSource::Install(nullptr);
        Art.reset();
        Strings.reset();
        Tables.reset();
    }

    void SetUp() override {
        // The modules' QML files live in the resources, which Qt 6.4 does not search by itself.
        Engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        CardViewFactory::SetEngine(&Engine);
        Window.resize(1920, 1080);
        Window.setColor(QColor(0x0b, 0x0e, 0x17));
        Space = new FlyingCardSpace(Window.contentItem());
        Space->setSize(QSizeF(1920, 1080));
        Root = new QQuickItem(Space);
        Root->setSize(QSizeF(1920, 1080));
        // Created after Root under the same parent, so it is drawn above Root's content as long as
        // both keep the same z.
        Layer = new QQuickItem(Space);
        Layer->setSize(QSizeF(1920, 1080));
        Space->SetFlyingCardLayer(Layer);
        Host.Draw = new QQuickItem(Root);
        Host.Draw->setPosition(QPointF(1700, 900));
        Host.Draw->setSize(QSizeF(107, 134));
        TablePartsHost::Install(&Host);
        Window.show();
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    void TearDown() override {
        // Host and Engine are members of this fixture, so the static hooks must let go of them
        // before the fixture is destroyed.
        TablePartsHost::Install(nullptr);
        CardViewFactory::SetEngine(nullptr);
    }

    GameState& Game() { return TheSession.GameState(); }
    // A game of `book` with one character a seat, or two a seat for two players.
    void StartGame(BookId book, std::vector<CharacterId> characters, int players = 1) {
        GameState& game = Game();
        game.BookId = book;
        CardViewFactory::SetCurrentBook(book);
        game.NumberOfPlayers = players;
        // Fresh players replace those of an earlier call, so characters do not pile up.
        game.Players.assign(static_cast<std::size_t>(players), Player{});
        // Four characters for two players give seats i / 2 = 0, 0, 1, 1. The seat index is not
        // checked, so the list must not be longer than perSeat times players. An empty list for
        // one player makes perSeat 0, but the loop that divides by it then does not run.
        int perSeat = players == 2 ? 2 : (players == 1 ? static_cast<int>(characters.size()) : 1);
        for (std::size_t i = 0; i < characters.size(); ++i)
            game.Players[i / static_cast<std::size_t>(perSeat)].Characters.emplace_back(characters[i]);
        game.InProgress = true;
        game.ActivePlayerIdx = 0;
        game.ActiveCharacterIdx = 0;
        game.AvailableFate = 13;
        TheSession.CurrentLocalPlayerIdx = 0;
    }
    // Puts book cards on the table: the upper row first, six a row.
    void Deal(const std::vector<int>& cards) {
        // Eight cards put indices 0 to 5 in the upper row and 6 and 7 in the lower; nothing here
        // caps the lower row.
        for (std::size_t i = 0; i < cards.size(); ++i)
            Game().AddTargetState(i < 6 ? TargetRow::Upper : TargetRow::Lower, cards[i]);
    }
    QQmlComponent* Component(const char* file) {
        // Parented to the engine, so the caller does not delete it. A load error is recorded
        // without ending the test, and the component is returned all the same.
        auto* component =
            new QQmlComponent(&Engine, QUrl(QStringLiteral("qrc:/qt/qml/Zelk/Play/table/") + file),
                              QQmlComponent::PreferSynchronous, &Engine);
        if (component->isError())
            ADD_FAILURE() << component->errorString().toStdString();
        return component;
    }
    template <class T>
    T* Make(const char* file, QQuickItem* parent) {
        // A file that did not load and a root object of another type both end as null here. That
        // fails the test with the file's name but does not stop it.
        QObject* made = Component(file)->create();
        auto* item = qobject_cast<T*>(made);
        EXPECT_NE(item, nullptr) << file;
        if (item)
            item->setParentItem(parent);
        return item;
    }
    void Tap(QPoint at = QPoint(3, 3)) {
        // The position is in window coordinates. Events are processed before returning, so that
        // work the click has queued is done when the test looks.
        QTest::mousePress(&Window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&Window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Inline lets the header define them. Suites run one after another, so each derived suite
    // fills and clears the same three pointers.
    static inline std::unique_ptr<StringTableFolder> Tables;
    static inline std::unique_ptr<LocalizationManager> Strings;
    static inline std::unique_ptr<ResourceCardArt> Art;

    SteppedAnimationDriver Driver;
    Session TheSession;
    ViewSequencer Sequencer;
    AnyInputCatcher Catcher;
    QQmlEngine Engine;
    QQuickWindow Window;
    RecordingTable Host;
    // Null until SetUp has run; from then on they belong to the window's item tree and are not
    // deleted by hand.
    FlyingCardSpace* Space = nullptr;
    QQuickItem* Root = nullptr;
    QQuickItem* Layer = nullptr;
};

} // namespace zelk
