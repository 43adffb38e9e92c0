// What the play-screen tests share: the app manager with a throw-away data folder, a session with a
// dealt solitaire game, the string tables and card art, the play scene loaded offscreen at a chosen
// size on the stepped clock, and helpers that click the table's cards like a player.
//
// The board and the hand are shown by view nodes that other parts of the play screen bring; until
// they come, `ShowTable` lays the dealt cards out the way those nodes will.
#pragma once

#include "app/app_manager.h"
#include "base/log.h"
#include "model/game_state.h"
#include "picture_samples.h"
#include "platform/game_clock.h"
#include "platform/secrets.h"
#include "play/play_sequencer.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/table.h"
#include "ui/play/table/turn_covers.h"
#include "view/cards/card_art.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view_factory.h"
#include "view/view_sequencer.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

class PlayScreenTest : public testing::Test {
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
        CardArtSource::Install(nullptr);
        Art.reset();
        Strings.reset();
        Tables.reset();
    }

    void SetUp() override {
        _logListener = Log::AddListener([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning)
                Warnings.push_back(line);
        });
        Engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        CardViewFactory::SetEngine(&Engine);
        App = std::make_unique<AppManager>(Data.path(), Store);
        // The planning notice would cover the table the tests click on.
        App->GetOptions().ShowPlanningInstructions = false;
        PlayScreenManager::FadeToScreen = [this](GameScreen::Id screen) { Faded.push_back(screen); };
    }

    void TearDown() override {
        Screen.reset();
        PlayScreenManager::FadeToScreen = nullptr;
        App.reset();
        CardViewFactory::SetEngine(nullptr);
        Log::RemoveListener(_logListener);
    }

    // A solitaire game of the protagonist and two others on `book`, dealt with a fixed seed.
    Session& Deal(BookId book = BookId::Amberfall, GameType type = GameType::Solitaire,
                  std::uint32_t seed = 7,
                  std::array<CharacterId, 2> characters = {CharacterId::IdrelleVantosk,
                                                           CharacterId::CaedmarDunmoral}) {
        Session& session = *App->CreateSession();
        SetupOptions setup;
        setup.GameType = type;
        setup.BookId = book;
        setup.NumberOfPlayers = type == GameType::Hotseat ? 2 : 1;
        setup.Characters = characters;
        session.InitializeGameState(setup);
        session.GameState().Seed = static_cast<int>(seed);
        session.GameState().RndIdx = 0;
        if (type == GameType::Hotseat)
            session.InitializeHotseatHost();
        else
            session.InitializeSolitaireHost();
        CardViewFactory::SetCurrentBook(book);
        return session;
    }

    // Loads the play scene in a window of that size and runs frames until the game has started.
    void Load(int width = 1920, int height = 1080) {
        Window = std::make_unique<QQuickWindow>();
        Window->resize(width, height);
        Window->setColor(QColor(0x0b, 0x0e, 0x17));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QQmlComponent component(&Engine, QUrl(QStringLiteral("qrc:/qt/qml/Zelk/Play/PlayScreen.qml")),
                                QQmlComponent::PreferSynchronous);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QObject* made = component.beginCreate(Engine.rootContext());
        auto* item = qobject_cast<QQuickItem*>(made);
        ASSERT_TRUE(item) << component.errorString().toStdString();
        item->setParentItem(Window->contentItem());
        component.completeCreate();
        Screen.reset(item);
        Manager = qobject_cast<PlayScreenManager*>(item);
        ASSERT_TRUE(Manager);
        TheTable = Table::Instance();
        ASSERT_TRUE(TheTable);
        ASSERT_TRUE(RunUntil([this] { return Session::Instance() && Session::Instance()->PlayStarted(); }));
    }

    // Steps frames until `done` holds; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done())
                return true;
            Driver.Step(16);
            QCoreApplication::processEvents();
        }
        return done();
    }
    // Steps until the view shows `node`, taking the hand-over cover away as the next player's tap
    // does whenever one is up.
    bool RunUntilView(const std::string& node, double seconds = 10) {
        return RunUntil(
            [&] {
                for (TurnCover* cover : Screen->findChildren<TurnCover*>())
                    if (cover->isVisible() && !cover->IsDismissing())
                        cover->Dismiss();
                return CurrentView() == node;
            },
            seconds);
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    GameState& Game() { return Session::Instance()->GameState(); }
    ViewSequencer& View() { return *Manager->ViewSequencer(); }
    std::string CurrentView() {
        auto node = View().CurrentState();
        return node ? node->StateName() : std::string();
    }
    std::string CurrentPlay() {
        auto node = Session::Instance()->PlaySequencer().CurrentState();
        return node ? LogUtil::GetShortName(typeid(*node)) : std::string();
    }

    // Shows the dealt board and the active hand, as the reveal and draw nodes do.
    void ShowTable() {
        TargetBoard* board = TheTable->GetTargetBoard();
        ASSERT_TRUE(board);
        ASSERT_TRUE(TheTable->HandView());
        for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
            if (board->GetCardsForRow(row).empty())
                for (int slot = 0; slot < 6; ++slot)
                    if (const TargetState* state = Game().GetTargetState(row, slot))
                        if (TargetCardView* card = CardViewFactory::AllocateTableTargetCard(state->CardId))
                            board->AddCard(row, card);
        CharacterId actor =
            Game().ActiveCharacterIdx >= 0 ? Game().ActiveCharacterId() : Game().GetCharacterId(0, 0);
        if (const std::vector<PlayerCardId>* hand = Game().GetHandForCharacterId(actor);
            hand && TheTable->HandView()->Count() == 0) {
            TheTable->HandView()->DealCards(*hand);
            RunUntil([this] { return !TheTable->HandView()->Busy(); });
        }
        // What the hero and fate nodes show.
        Session& session = *Session::Instance();
        TheTable->AssignHeroButtons(session.CurrentLocalPlayerIdx, session.CurrentLocalCharacterIdx);
        TheTable->HighlightLocalPlayer();
        TheTable->FateDisplay()->SetAvailable(Game().AvailableFate);
        Run(0.5);
    }

    // Clicks the middle of an item as the player would.
    void Click(QQuickItem* item) {
        ASSERT_TRUE(item);
        QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(Window.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    ActionCardView* HandCard(CharacterId deck, int card) {
        for (ActionCardView* view : TheTable->HandView()->Cards())
            if (view->Deck()->Id == deck && view->Id() == card)
                return view;
        return nullptr;
    }

    // Writes a screenshot into $ZELK_PLAY_SHOTS when it is set.
    void Shoot(const QString& name) {
        QString folder = qEnvironmentVariable("ZELK_PLAY_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        Run(0.6); // let the shade and the lights settle
        samples::Picture(*Window).save(folder + "/" + name);
    }

    static inline std::unique_ptr<StringTableFolder> Tables;
    static inline std::unique_ptr<LocalizationManager> Strings;
    static inline std::unique_ptr<ResourceCardArt> Art;

    SteppedAnimationDriver Driver;
    QTemporaryDir Data;
    Secrets Store{"zelk-tests", false};
    QQmlEngine Engine;
    std::unique_ptr<AppManager> App;
    std::unique_ptr<QQuickWindow> Window;
    std::unique_ptr<QQuickItem> Screen;
    PlayScreenManager* Manager = nullptr;
    Table* TheTable = nullptr;
    std::vector<GameScreen::Id> Faded;
    std::vector<std::string> Warnings;

private:
    int _logListener = 0;
};

} // namespace zelk
