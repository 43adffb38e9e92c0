// What the dialog tests share: the real string tables, card art and portraits; a window with the
// play screen's dialog layer on the stage; a game on a session whose bridge records the moves; a
// view node that stays current so that holds can be counted; and the stepped clock.
#pragma once

#include "app/app_manager.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "platform/game_clock.h"
#include "platform/secrets.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_art.h"
#include "view/cards/card_view_factory.h"
#include "view/view_sequencer.h"

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace zelk::testing {

// This stands in for a network bridge: it keeps each payload that would be broadcast and sends
// nothing, so a test can look at the moves a dialog made.
class RecordingBridge : public Bridge {
public:
    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override {
        Sent->push_back(std::move(payload));
        return 0;
    }
    // The list is shared and not a plain member, because the bridge is moved into the session. The
    // scene keeps its own handle to the list and can read it without reaching the bridge.
    std::shared_ptr<std::vector<std::shared_ptr<IPayload>>> Sent =
        std::make_shared<std::vector<std::shared_ptr<IPayload>>>();
};

// A view node that stays current until told to end.
class StayingNode : public ViewStateNode {
public:
    void Start() override {}
};

// The costly tables and card art are loaded once for the suite, while the window, dialog layer and
// sequencer are new for each test. A test that needs a game calls StartGame itself, since SetUp
// creates none.
class DialogScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<StringTableFolder>(ZELK_STRING_TABLES);
        Strings = std::make_unique<LocalizationManager>(*Tables);
        Strings->Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
        QString bundles = qEnvironmentVariable("ZELK_ASSET_BUNDLES", ZELK_ASSET_BUNDLES);
        Art = std::make_unique<ResourceCardArt>(bundles);
        Art->LoadAll();
        CardArtSource::Install(Art.get());
    }
    static void TearDownTestSuite() {
        // The art source was installed as a raw pointer, so it is withdrawn before the object
        // goes. The strings are then released before the tables they were built on.
        CardArtSource::Install(nullptr);
        Art.reset();
        Strings.reset();
        Tables.reset();
    }

    void SetUp() override {
        App = std::make_unique<AppManager>(Data.path(), Store);
        App->LoadPortraits(QString::fromUtf8(qgetenv("ZELK_ASSET_BUNDLES").isEmpty()
                                                 ? ZELK_ASSET_BUNDLES
                                                 : qgetenv("ZELK_ASSET_BUNDLES")) +
                           "/portraits.rcc");
        Sequencer = std::make_unique<ViewSequencer>();
        Node = std::make_shared<StayingNode>();
        // Enqueuing alone does not make the node current; the advance that follows does. Its empty
        // Start never ends it, so it remains current while dialogs come and go.
        Sequencer->EnqueueState(Node);
        Sequencer->AdvanceIfReady();
        Catcher = std::make_unique<AnyInputCatcher>();

        Engine.addImportPath("qrc:/qt/qml");
        CardViewFactory::SetEngine(&Engine);
        QQmlComponent component(&Engine);
        // The alias exposes the layer's inner id as a property of the root, which is how the C++
        // side gets hold of the manager below.
        component.setData(R"(
            import QtQuick
            import Zelk.Widgets
            import Zelk.Cards
            import Zelk.Play
            Rectangle {
                color: Theme.groundDeep
                property alias manager: layer
                Stage {
                    anchors.fill: parent
                    OverlayLayer { id: layer; anchors.fill: parent }
                }
            })",
                          QUrl("qrc:/dialogs_test.qml"));
        Root = qobject_cast<QQuickItem*>(component.create());
        // On a QML error create() returns null, and the component's message is printed. The fatal
        // failure also keeps the test body from running, while TearDown still runs and may delete
        // a null Root.
        ASSERT_TRUE(Root) << component.errorString().toStdString();
        // This sets the visual parent only and gives the window no ownership, which is why
        // TearDown deletes Root itself.
        Root->setParentItem(Window.contentItem());
        Resize(1920, 1080);
        Manager = qobject_cast<OverlayManager*>(Root->property("manager").value<QObject*>());
        ASSERT_TRUE(Manager);
        ASSERT_EQ(OverlayManager::Instance(), Manager);
    }

    void TearDown() override {
        // The QML tree has to go while Engine still exists. Engine is a member, so it is destroyed
        // only after TearDown.
        delete Root;
        CardViewFactory::SetEngine(nullptr);
        GameSession.reset();
    }

    void Resize(int width, int height) {
        // Window, content item and root are all sized explicitly, so the layout is right even
        // while the window has not been shown.
        Window.resize(width, height);
        Window.contentItem()->setSize(QSizeF(width, height));
        Root->setSize(QSizeF(width, height));
    }

    // A game in progress: one seat a character in `characters` (two a seat in two-player games,
    // three for solitaire), each with the first cards of its deck in hand.
    GameState& StartGame(GameType type, std::vector<std::vector<CharacterId>> seats, int localSeat = 0,
                         int fate = 5) {
        // A second call within a test replaces the earlier session, and Sent then refers to the
        // new bridge's list.
        GameSession = std::make_unique<Session>();
        GameSession->MakeCurrent();
        GameState& game = GameSession->GameState();
        game.GameType = type;
        game.BookId = BookId::Amberfall;
        game.NumberOfPlayers = static_cast<int>(seats.size());
        game.TableTalkMode = type == GameType::Solitaire ? TableTalkMode::OpenHands : TableTalkMode::Normal;
        for (std::size_t p = 0; p < seats.size(); ++p) {
            Player player;
            for (CharacterId id : seats[p]) {
                Character character(id);
                for (int i = 0; i < 4; ++i)
                    character.Hand.emplace_back(id, i);
                player.Characters.push_back(character);
            }
            game.Players.push_back(player);
            // With two seats, or one seat of one character, each seat gets one turn entry, on slot
            // 0: two players give (0,0), (1,0). Otherwise each character gets its own, so a
            // solitaire seat of three gives (0,0), (0,1), (0,2).
            if (seats.size() == 2 || (seats.size() == 1 && seats[p].size() == 1))
                game.TurnOrder.emplace_back(static_cast<int>(p), 0);
            else
                for (std::size_t c = 0; c < seats[p].size(); ++c)
                    game.TurnOrder.emplace_back(static_cast<int>(p), static_cast<int>(c));
        }
        auto bridge = std::make_unique<RecordingBridge>();
        // The handle is taken before the bridge is moved into the session, as the local pointer is
        // empty afterwards.
        Sent = bridge->Sent;
        GameSession->InitializeInetDirectHost(std::move(bridge), localSeat);
        game.InProgress = true;
        game.ActivePlayerIdx = 0;
        game.ActiveCharacterIdx = 0;
        game.AvailableFate = fate;
        CardViewFactory::SetCurrentBook(game.BookId);
        return game;
    }

    template <class T>
    std::vector<const T*> SentOf() const {
        // The pointers returned are borrowed from Sent and last only as long as it keeps the
        // payloads. Before StartGame there is no list, and the result is empty.
        std::vector<const T*> found;
        if (Sent)
            for (auto& payload : *Sent)
                if (auto* typed = dynamic_cast<const T*>(payload.get()))
                    found.push_back(typed);
        return found;
    }

    // Lets the current dialog pop in (past its 0.3 s), so that it takes the back key.
    void Settle(double seconds = 0.4) { Driver.Run(seconds); }

    template <class T>
    T* Current() const {
        // The result is null both when no dialog is open and when the open one is of another type,
        // so tests should check it before use.
        return qobject_cast<T*>(Manager->CurrentOverlay());
    }

    static inline std::unique_ptr<StringTableFolder> Tables;
    static inline std::unique_ptr<LocalizationManager> Strings;
    static inline std::unique_ptr<ResourceCardArt> Art;

    SteppedAnimationDriver Driver;
    // Declared before App, which works in this folder, so the folder is removed only after App is
    // gone.
    QTemporaryDir Data;
    Secrets Store{"zelk-tests", false};
    std::unique_ptr<AppManager> App;
    std::unique_ptr<ViewSequencer> Sequencer;
    std::shared_ptr<StayingNode> Node;
    std::unique_ptr<AnyInputCatcher> Catcher;
    std::unique_ptr<Session> GameSession;
    std::shared_ptr<std::vector<std::shared_ptr<IPayload>>> Sent;
    QQmlEngine Engine;
    QQuickWindow Window;
    QQuickItem* Root = nullptr;
    OverlayManager* Manager = nullptr;
};

} // namespace zelk::testing
