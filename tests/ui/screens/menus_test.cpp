// The menus on the stepped clock, driven by taps: the start menu's levels and its back key, where
// each of its entries leads, the guide level's entries, the resume choice and a failed resume,
// set-up choices reaching the new session's options, stored values that cannot be used, hotseat
// staging, the character picker's shown characters and their remembered variants at every
// opening, the end screen's result recorded at once, and the statistics that show it.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "app/achievement_tracker.h"
#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "menu_fixture.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/settings.h"
#include "session/session.h"
#include "ui/screens/browser/card_browser_screen.h"
#include "ui/screens/end/end_screen.h"
#include "ui/screens/manual/credits_screen.h"
#include "ui/screens/manual/manual_screen.h"
#include "ui/screens/setup/character_deck_picker.h"
#include "ui/screens/setup/menu_text.h"
#include "ui/screens/start/start_menu_screen.h"
#include "ui/screens/stats/stats_display.h"

namespace zelk {
namespace {

using GameScreen::Id;

// Gives the manager's live options, not a copy: what a test writes before Open is what the set-up
// screen starts from, and what it reads later is what the screen stored.
SetupOptions& Remembered(AppManager& app) {
    return app.GetOptions().SetupOptions;
}

TEST_F(MenuWindow, TheStartMenusLevelsAndItsBackKey) {
    Open(Id::StartMenu);
    ASSERT_EQ(Active(), Id::StartMenu);
    ASSERT_NE(Find("gameTitle"), nullptr);
    EXPECT_GE(Find("playAlone")->height(), 96);

    Tap("playTogether");
    EXPECT_NE(Find("multiplayerMenu"), nullptr);
    EXPECT_EQ(Find("mainMenu"), nullptr);
    Tap("realTime");
    EXPECT_NE(Find("realTimeMenu"), nullptr);
    // The back key climbs one level at a time, so from the real-time menu it takes two presses to
    // reach the main level.
    Back(); // depth 2 to 1
    EXPECT_NE(Find("multiplayerMenu"), nullptr);
    Back(); // out of the multiplayer menu
    EXPECT_NE(Find("mainMenu"), nullptr);

    Tap("learn");
    EXPECT_NE(Find("guideMenu"), nullptr);
    // No address set: no strategy guide; the menu scenes bring the tutorial, so its button shows.
    EXPECT_EQ(Find("guide"), nullptr);
    EXPECT_NE(Find("tutorial"), nullptr);
    Back();
    EXPECT_NE(Find("mainMenu"), nullptr);

    // The same key opens the quit question and then closes it, so a second press does not quit.
    Back(); // on the main level, the back key asks to quit
    EXPECT_NE(Find("exitDialog"), nullptr);
    Back();
    EXPECT_EQ(Find("exitDialog"), nullptr);

    Tap("statistics");
    EXPECT_NE(Find("statsPanel"), nullptr);
    Back();
    EXPECT_EQ(Find("statsPanel"), nullptr);

    Tap("playAlone");
    Settle();
    EXPECT_EQ(Active(), Id::SetupGame);
}

TEST_F(MenuWindow, EachStartMenuEntryLeadsWhereItsNameSays) {
    // What the tutorial's starter and the browser are asked for.
    QString heard;
    // The two hooks are static and the replacements refer to a local of this test, so the old ones
    // have to be put back before it ends. The loop uses only EXPECT, which lets the test run on to
    // those lines after a failure.
    auto keepTutorial = StartMenuScreen::TutorialStarter;
    auto keepOpenUrl = StartMenuScreen::OpenUrl;
    StartMenuScreen::TutorialStarter = [&] { heard = "tutorial"; };
    StartMenuScreen::OpenUrl = [&](const QString& url) {
        heard = url;
        return true;
    };
    // The strategy guide's button is listed only when an address is set, so its case needs one.
    Settings::Instance().SetValue(StartMenuScreen::StrategyGuideKey, "https://example.org/guide");
    // One route through the menu. Shows may be null when there is nothing to look for, and an
    // empty Heard states that neither hook was called.
    struct Case {
        QStringList Taps; // down to the entry, which is the last
        Id Screen;
        const char* Shows = nullptr; // on the start menu afterwards
        const char* Heard = "";
    };
    const QStringList together{"playTogether"};
    const QStringList realTime{"playTogether", "realTime"};
    const QStringList learn{"learn"};
    // The shared prefixes are the taps that open a level: realTime plus joinOnline taps
    // playTogether, realTime and joinOnline in turn.
    const Case cases[] = {
        {{"playAlone"}, Id::SetupGame},
        {together, Id::StartMenu, "multiplayerMenu"},
        {{"options"}, Id::StartMenu, "optionsOverlay"},
        {together + QStringList{"hotseat"}, Id::SetupGame},
        {realTime, Id::StartMenu, "realTimeMenu"},
        {together + QStringList{"backFromJoin"}, Id::StartMenu, "mainMenu"},
        {realTime + QStringList{"hostLan"}, Id::SetupGame},
        {realTime + QStringList{"hostOnline"}, Id::SetupGame},
        {realTime + QStringList{"joinOnline"}, Id::JoinInternetGame},
        {realTime + QStringList{"joinDirect"}, Id::JoinDirectGame},
        {realTime + QStringList{"backFromJoin"}, Id::StartMenu, "multiplayerMenu"},
        {learn, Id::StartMenu, "guideMenu"},
        {learn + QStringList{"tutorial"}, Id::StartMenu, nullptr, "tutorial"},
        {learn + QStringList{"manual"}, Id::Manual},
        {learn + QStringList{"cards"}, Id::CardBrowser},
        {learn + QStringList{"guide"}, Id::StartMenu, nullptr, "https://example.org/guide"},
        {learn + QStringList{"credits"}, Id::Credits},
        {learn + QStringList{"backFromGuide"}, Id::StartMenu, "mainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Taps.join(" > ").toStdString());
        heard.clear();
        // A fresh window puts the menu back on its main level, where the taps of each case begin.
        Open(Id::StartMenu);
        for (const QString& name : c.Taps)
            Tap(name);
        Settle();
        EXPECT_EQ(Active(), c.Screen);
        if (c.Shows) {
            EXPECT_NE(Find(c.Shows), nullptr);
        }
        EXPECT_EQ(heard.toStdString(), c.Heard);
    }
    Settings::Instance().Remove(StartMenuScreen::StrategyGuideKey);
    StartMenuScreen::TutorialStarter = keepTutorial;
    StartMenuScreen::OpenUrl = keepOpenUrl;
}

TEST_F(MenuWindow, TheStrategyGuideOpensOnlyAWebAddressFromItsSetting) {
    QStringList opened;
    auto keep = StartMenuScreen::OpenUrl;
    StartMenuScreen::OpenUrl = [&](const QString& url) {
        opened << url;
        return true;
    };
    // A local file address is enough for the button to show, but the tap must not pass it on to
    // OpenUrl.
    Settings::Instance().SetValue(StartMenuScreen::StrategyGuideKey, "file:///etc/passwd");
    Open(Id::StartMenu);
    Tap("learn");
    Tap("guide");
    EXPECT_TRUE(opened.isEmpty());
    Settings::Instance().SetValue(StartMenuScreen::StrategyGuideKey, "https://example.org/guide");
    // The menu was not opened again, so this also shows that the address is read at the time of
    // the tap.
    Tap("guide");
    EXPECT_EQ(opened, QStringList{"https://example.org/guide"});
    Settings::Instance().Remove(StartMenuScreen::StrategyGuideKey);
    StartMenuScreen::OpenUrl = keep;
}

TEST_F(MenuWindow, TheGuideLevelListsOnlyTheEntriesThatCanOpen) {
    // The tutorial's button needs an installed tutorial, the strategy guide's an address.
    auto keep = StartMenuScreen::TutorialStarter;
    struct Case {
        bool Tutorial;
        QString Address;
        const char* Names;
    };
    const Case cases[] = {
        {true, "", "tutorial manual cards credits backFromGuide"},
        {false, "  ", "manual cards credits backFromGuide"},
        {true, "https://example.org/guide", "tutorial manual cards guide credits backFromGuide"},
    };
    // One menu serves the three cases, so the list has to be worked out afresh at each call and
    // not kept from the first.
    StartMenuScreen menu;
    for (const Case& c : cases) {
        StartMenuScreen::TutorialStarter = c.Tutorial ? std::function<void()>([] {}) : nullptr;
        Settings::Instance().SetValue(StartMenuScreen::StrategyGuideKey, c.Address);
        QStringList names;
        for (const QVariant& entry : menu.GuideEntries())
            names << entry.toMap().value("name").toString();
        EXPECT_EQ(names.join(' ').toStdString(), c.Names);
    }
    Settings::Instance().Remove(StartMenuScreen::StrategyGuideKey);
    StartMenuScreen::TutorialStarter = keep;
}

TEST(StartMenuSignIn, AnExpiredSignInShowsTheButtonUntilTheNextSignIn) {
    StartMenuScreen menu;
    menu.OnRefreshFailed("network"); // the service could not be reached: nothing to tell yet
    EXPECT_FALSE(menu.NetworkButtonShown());
    menu.OnRefreshFailed("fatal");
    EXPECT_TRUE(menu.NetworkButtonShown());
    menu.OnLoggedIn("ada");
    EXPECT_FALSE(menu.NetworkButtonShown());
    // Signing in has hidden the button, so it is brought back first; otherwise the check after
    // logging out would prove nothing.
    menu.OnRefreshFailed("fatal");
    EXPECT_TRUE(menu.NetworkButtonShown());
    menu.OnLoggedOut();
    EXPECT_FALSE(menu.NetworkButtonShown());
}

TEST_F(MenuWindow, ASavedGameWaitsModallyAndAFailedResumeIsToldAndKeepsTheFile) {
    {
        QFile save(Manager->SavePath());
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        // The file exists but cannot be resumed, which is what separates the choice being offered
        // from the resume working.
        save.write("0004torn");
    }
    Open(Id::StartMenu);
    ASSERT_NE(Find("loadMenu"), nullptr);
    Back(); // the choice is modal: the back key does nothing
    EXPECT_NE(Find("loadMenu"), nullptr);
    EXPECT_EQ(Find("exitDialog"), nullptr);

    Tap("resume");
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
    EXPECT_NE(Find("resumeFailed"), nullptr);
    // A failed resume must leave no half-made session behind, and the file must survive so that
    // the player can try again or discard it.
    EXPECT_EQ(Manager->CurrentSession(), nullptr);
    EXPECT_TRUE(Manager->SaveExists());
    Back(); // the notice goes; the choice stays, for the file is still there
    EXPECT_EQ(Find("resumeFailed"), nullptr);
    EXPECT_FALSE(Manager->ResumeFailed());
    EXPECT_NE(Find("loadMenu"), nullptr);

    Tap("discardSave");
    EXPECT_FALSE(Manager->SaveExists());
    EXPECT_EQ(Find("loadMenu"), nullptr);
    // With the choice gone the back key has its usual meaning again, which shows that discarding
    // also ended the modal state.
    Back();
    EXPECT_NE(Find("exitDialog"), nullptr);
}

TEST_F(MenuWindow, StoredValuesThatCannotBeUsedAreResetBeforeTheScreenUsesThem) {
    // The reference stays on the manager's own options, so the checks after Open see what the
    // screen made of these values.
    SetupOptions& setup = Remembered(*Manager);
    setup.GameType = static_cast<GameType>(9);
    setup.Difficulty = static_cast<Difficulty>(7);
    setup.TobrinCharacter = static_cast<CharacterId>(42);
    setup.TobrinVariants = {0, 5};
    // Random is a real choice in the picker but is not kept in a companion's slot: it comes back
    // as Undefined, just like the number that names no character.
    setup.Characters = {CharacterId::Random, static_cast<CharacterId>(99)};
    setup.Variants[0].Variants = {3};
    setup.BookId = static_cast<BookId>(16); // a slot without a book
    Open(Id::SetupGame);
    ASSERT_EQ(Active(), Id::SetupGame);
    // Each bad value falls back by itself: game type, difficulty and protagonist to a usable one,
    // companions and book to Undefined. Variant lists are emptied, since their numbers mean
    // something only for a character that has them.
    EXPECT_EQ(setup.GameType, GameType::Solitaire);
    EXPECT_EQ(setup.Difficulty, Difficulty::Wizard);
    EXPECT_EQ(setup.TobrinCharacter, CharacterId::TobrinOstrevan);
    EXPECT_TRUE(setup.TobrinVariants.empty());
    EXPECT_EQ(setup.Characters[0], CharacterId::Undefined);
    EXPECT_EQ(setup.Characters[1], CharacterId::Undefined);
    EXPECT_TRUE(setup.Variants[0].Variants.empty());
    EXPECT_EQ(setup.BookId, BookId::Undefined);
    EXPECT_NE(Find("protagonist0"), nullptr);

    Tap("changeBook");
    EXPECT_NE(Find("bookGrid"), nullptr);
    Back(); // the back key closes only the picker, keeping the book
    EXPECT_EQ(Find("bookGrid"), nullptr);
    EXPECT_EQ(Active(), Id::SetupGame);
    Back();
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
}

TEST_F(MenuWindow, TheChosenBookPlaysAndARandomOneIsDrawnButRememberedAsRandom) {
    // Starts from another book, so that the result can only come from the tap on the grid.
    Remembered(*Manager).BookId = BookId::Amberfall;
    Open(Id::SetupGame);
    Tap("changeBook");
    Tap(QStringLiteral("book%1").arg(ToInt(BookId::Oddments)));
    Tap("bookPickerDone");
    EXPECT_EQ(Remembered(*Manager).BookId, BookId::Oddments);
    Tap("onward");
    Settle();
    EXPECT_EQ(Active(), Id::Play);
    const GameState& oddments = Manager->CurrentSession()->GameState();
    const BookDeck& book = StaticData::Get().BookDecks[ToInt(BookId::Oddments)];
    // The session is given the whole deck of cards and showdowns, so the counts match the static
    // data exactly.
    EXPECT_EQ(oddments.OddmentsOptions.Cards.size(), book.Cards.size());
    EXPECT_EQ(oddments.OddmentsOptions.Showdowns.size(), book.Showdowns.size());

    // Undefined in the options means that a book is drawn when the game is set up.
    Remembered(*Manager).BookId = BookId::Undefined;
    Open(Id::SetupGame);
    Tap("onward");
    Settle();
    const GameState& drawn = Manager->CurrentSession()->GameState();
    ASSERT_TRUE(IsReal(drawn.BookId));
    EXPECT_TRUE(StaticData::Get().BookDecks[ToInt(drawn.BookId)].Enabled);
    // The drawn book goes into the game and not into the options; were it written back, the next
    // game would repeat it instead of drawing again.
    EXPECT_EQ(Remembered(*Manager).BookId, BookId::Undefined);
    EXPECT_EQ(Manager->CurrentSession()->GameState().Players[0].Characters[0].Id,
              CharacterId::TobrinOstrevan);
}

TEST_F(MenuWindow, SetUpChoicesReachTheSessionAndHotseatStagingStartsTheGame) {
    // A fixed book keeps the draw out of this test, so that it can be compared further down.
    Remembered(*Manager).BookId = BookId::Glassmire;
    Open(Id::SetupGame);
    Tap("gameType1"); // hotseat: one seat becomes two
    EXPECT_EQ(Remembered(*Manager).NumberOfPlayers, 2);
    // The buttons count from 0 and the seats from 2, so players0 is two seats and players2 is
    // four.
    Tap("players2"); // four seats
    Tap("tableTalk0");
    Tap("difficulty2");
    Tap("onward");
    Settle();
    ASSERT_EQ(Active(), Id::StagingHotseat);
    Session* session = Manager->CurrentSession();
    ASSERT_NE(session, nullptr);
    // This refers to the session's live state, so the checks in the loop and after it see what
    // staging has just changed.
    const GameState& game = session->GameState();
    EXPECT_EQ(game.GameType, GameType::Hotseat);
    EXPECT_EQ(game.NumberOfPlayers, 4);
    EXPECT_EQ(game.Difficulty, Difficulty::Thaumarch);
    EXPECT_EQ(game.TableTalkMode, TableTalkMode::None);
    EXPECT_EQ(game.BookId, BookId::Glassmire);
    EXPECT_EQ(Find("seats")->property("columns").toInt(), 2);
    // The names are seat and character slot, both counted from 0: with four seats the last is
    // seat3_0 and seat4_0 must be missing.
    EXPECT_NE(Find("seat3_0"), nullptr);
    EXPECT_EQ(Find("seat4_0"), nullptr);

    // Every seat gets a companion: the protagonist is nowhere, so the game cannot start yet.
    const CharacterId picks[] = {CharacterId::LunessaDunmoral, CharacterId::Azurak, CharacterId::Grumbold,
                                 CharacterId::Ilvaro};
    for (int seat = 0; seat < 4; ++seat) {
        Tap(QStringLiteral("seat%1_0").arg(seat));
        // This picker opens after seat 0 has been given Lunessa, which is the earliest moment at
        // which her other form can be blocked.
        if (seat == 1) {
            // Lunessa sits at seat 0: her winter form is shown but cannot be taken.
            ASSERT_NE(Find("character16"), nullptr);
            EXPECT_LT(Find("character16")->opacity(), 0.5);
        }
        Tap(QStringLiteral("character%1").arg(ToInt(picks[seat])));
        Tap("pickerDone");
        // The seat in the game itself has the character as soon as the picker closes, before
        // forward is pressed.
        EXPECT_EQ(game.Players[seat].Characters[0].Id, picks[seat]);
    }
    Tap("forward");
    EXPECT_NE(Find("tobrinDialog"), nullptr);
    EXPECT_EQ(Active(), Id::StagingHotseat);
    Back(); // the back key closes the notice first
    EXPECT_EQ(Find("tobrinDialog"), nullptr);

    // A seat left to chance may be given the protagonist: now the game starts.
    Tap("seat3_0");
    // The Random entry has the id -1. In the game's state the seat then reads Undefined until the
    // start fills it.
    Tap("character-1");
    Tap("pickerDone");
    EXPECT_EQ(game.Players[3].Characters[0].Id, CharacterId::Undefined);
    Tap("forward");
    Settle();
    EXPECT_EQ(Active(), Id::Play);
    // Still true after the start, when the seat no longer reads Undefined but has a character in
    // it.
    EXPECT_TRUE(game.TobrinOrRandomSelected());
    EXPECT_NE(game.Players[3].Characters[0].Id, CharacterId::Undefined); // the host filled it
}

TEST_F(MenuWindow, HotseatBackLeadsToSetUp) {
    Remembered(*Manager).GameType = GameType::Hotseat;
    Remembered(*Manager).NumberOfPlayers = 5;
    Open(Id::SetupGame);
    Tap("onward");
    Settle();
    ASSERT_EQ(Active(), Id::StagingHotseat);
    // The columns follow the number of seats: five use three columns where four used two.
    EXPECT_EQ(Find("seats")->property("columns").toInt(), 3);
    EXPECT_NE(Find("seat4_0"), nullptr);
    Back();
    Settle();
    EXPECT_EQ(Active(), Id::SetupGame);

    // Two seats play two characters each: four buttons.
    Tap("players0");
    Tap("onward");
    Settle();
    ASSERT_EQ(Active(), Id::StagingHotseat);
    EXPECT_NE(Find("seat0_1"), nullptr);
    EXPECT_NE(Find("seat1_1"), nullptr);
    EXPECT_EQ(Find("seat2_0"), nullptr);
}

TEST_F(MenuWindow, StatisticsClosedBeforeTheBacksArriveLetThemGo) {
    // The folder does not exist, so no picture can be found, but requests are still answered. It
    // is declared before the displays because they give back their holds to it.
    AssetBundleWrangler art(Data.filePath("no-bundles"));
    {
        StatsDisplay stats;
        // No scene creates this object, so the call that QML would make on completion is made by
        // hand.
        stats.componentComplete();
        EXPECT_FALSE(stats.CharacterRows().isEmpty()); // at once
        // The hold is taken when the backs are asked for and not when they arrive, so it is
        // already 1 here.
        EXPECT_EQ(art.Holds(AssetBundleWrangler::BookBacksName), 1);
        stats.SetOpen(false);
        // Run needs a driver, and Open, which normally makes one, is not used in this test. The
        // second block uses the same driver.
        Driver = std::make_unique<SteppedAnimationDriver>();
        // The answer comes from the loader's worker: wait for it (in real time) to be let go.
        QDeadlineTimer deadline(5000);
        while (art.Holds(AssetBundleWrangler::BookBacksName) != 0 && !deadline.hasExpired())
            Run(0.05);
        EXPECT_EQ(art.Holds(AssetBundleWrangler::BookBacksName), 0);
        // The late answer was dropped and not used to fill the rows of a closed display.
        EXPECT_TRUE(stats.BookRows().isEmpty());
    }
    {
        StatsDisplay stats;
        stats.componentComplete();
        QDeadlineTimer deadline(5000);
        // This time the display stays open until the answer has come, so that its destructor is
        // what gives the hold back.
        while (!stats.BookArtInitialized() && !deadline.hasExpired())
            Run(0.05);
        EXPECT_FALSE(stats.BookRows().isEmpty());
    } // closing with the backs: they go
    EXPECT_EQ(art.Holds(AssetBundleWrangler::BookBacksName), 0);
}

TEST_F(MenuWindow, ThePickerShowsEachSlotsOwnVariantsAtEveryOpening) {
    SetupOptions& setup = Remembered(*Manager);
    setup.GameType = GameType::Solitaire;
    setup.Characters = {CharacterId::Azurak, CharacterId::PerrisaValcazar};
    setup.Variants[0].Variants = {};
    // The two slots differ on purpose: the first has no variant and the second has variant 0, so a
    // picker that kept the state of its last opening would show the wrong one.
    setup.Variants[1].Variants = {0};
    Open(Id::SetupGame);

    Tap("companion0");                       // the first opening builds the grid
    EXPECT_EQ(Find("character0"), nullptr);  // the protagonist
    EXPECT_EQ(Find("character15"), nullptr); // and his winter form are not companions
    // The grid holds exactly every other enabled character, then Random.
    std::vector<int> companions;
    // The expected list is built from the static data in deck order, and the comparison below
    // therefore checks the order too.
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks)
        if (deck.Enabled && deck.Id != CharacterId::TobrinOstrevan &&
            deck.Id != CharacterId::WinterKnightTobrin)
            companions.push_back(ToInt(deck.Id));
    companions.push_back(-1);
    auto* picker = Screen()->findChild<CharacterDeckPicker*>();
    ASSERT_NE(picker, nullptr);
    std::vector<int> listed;
    for (const QVariant& item : picker->Items())
        listed.push_back(item.toMap().value("id").toInt());
    EXPECT_EQ(listed, companions);
    // The grid must show as many entries as the picker lists, with Random counted in.
    EXPECT_EQ(Find("characterGrid")->property("count").toInt(), static_cast<int>(companions.size()));
    // Closing without a choice has to leave the slot as it was.
    Tap("pickerDone");
    EXPECT_EQ(setup.Characters[0], CharacterId::Azurak);

    Tap("companion1");
    QQuickItem* variant = Find("variant0");
    ASSERT_NE(variant, nullptr);
    // This is the second opening of the picker, after one for a slot without variants, so the tick
    // has to come from this slot's own list.
    EXPECT_TRUE(variant->property("on").toBool());
    Tap("pickerDone");
    EXPECT_EQ(setup.Characters[1], CharacterId::PerrisaValcazar);
    EXPECT_EQ(setup.Variants[1].Variants, std::vector<int>{0});
    // The slot names the chosen set under the character.
    const QString title = MenuLookup::VariantTitle(CharacterId::PerrisaValcazar, 0);
    // Were the title empty, the next comparison would also pass for a slot that shows nothing.
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(Find("companion1")->property("variantLine").toString(), title);
    EXPECT_EQ(Find("companion0")->property("variantLine").toString(), "");

    // Untick, choose again: the slot keeps what was chosen this time.
    Tap("companion1");
    // Tapping a ticked variant removes it, and the empty list replaces the old one when the picker
    // is closed.
    Tap("variant0");
    Tap("pickerDone");
    EXPECT_TRUE(setup.Variants[1].Variants.empty());
    EXPECT_EQ(Find("companion1")->property("variantLine").toString(), "");
}

TEST_F(MenuWindow, AnOnlineGameCanBePublicAndOnwardKeepsTheHostScreensFields) {
    Options& options = Manager->GetOptions();
    options.NetworkHostOptions.HostedGameName = "Lantern Night";
    options.NetworkHostOptions.HostedGamePort = 6001;
    options.NetworkHostOptions.PlayerName = "Ada";
    options.OnlineGameOptions.PlayerName = "Ada online";
    options.OnlineGameOptions.PrivateGame = true;
    // Starts as a LAN game, so that the missing button is seen before the change to an online one.
    options.SetupOptions.GameType = GameType::Lan;
    Open(Id::SetupGame);
    EXPECT_EQ(Find("privateGame"), nullptr); // only online games are public or private
    Tap("gameType4");
    ASSERT_NE(Find("privateGame"), nullptr);
    // The value was true, so one tap has to make it false, and onward must not turn it back.
    Tap("privateGame");
    EXPECT_FALSE(options.OnlineGameOptions.PrivateGame);
    Tap("difficulty0");
    Tap("onward");
    Settle();
    EXPECT_EQ(Active(), Id::StagingOnline);
    EXPECT_FALSE(options.OnlineGameOptions.PrivateGame);
    // The difficulty tapped on this screen is carried into the online options as well.
    EXPECT_EQ(options.OnlineGameOptions.Difficulty, Difficulty::Apprentice);
    // The set-up screen writes to the same options but must leave the names and the port alone;
    // rebuilding those structures from its own fields would lose them.
    EXPECT_EQ(options.NetworkHostOptions.HostedGameName, "Lantern Night");
    EXPECT_EQ(options.NetworkHostOptions.HostedGamePort, 6001);
    EXPECT_EQ(options.NetworkHostOptions.PlayerName, "Ada");
    EXPECT_EQ(options.OnlineGameOptions.PlayerName, "Ada online");
}

TEST_F(MenuWindow, TheEndScreenRecordsAtOnceEvenWhenMenuIsPressedFirstAndTheStatisticsShowIt) {
    Session* session = Manager->CreateSession();
    SetupOptions setup;
    setup.BookId = BookId::Thornveil;
    setup.Characters = {CharacterId::CaedmarDunmoral, CharacterId::Ilvaro};
    session->InitializeGameState(setup);
    // With no foes left the screen has to show 0, not an empty text.
    session->GameState().FoesRemaining = 0;
    {
        // The end of the game must remove this file, or the start menu would offer to resume a
        // game that is over.
        QFile save(Manager->SavePath());
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write("0004game");
    }
    Achievements& record = Achievements::Instance();
    // The record is one shared object that other tests add to, so the counts are taken first and
    // only the difference is checked.
    int bookWins = record.BookVictories(BookId::Thornveil);
    int companionWins = record.CharacterWins(CharacterId::CaedmarDunmoral);

    Open(Id::Victory);
    ASSERT_EQ(Active(), Id::Victory);
    // Nothing has been tapped yet: opening the screen is enough to record the result.
    EXPECT_EQ(record.BookVictories(BookId::Thornveil), bookWins + 1);
    EXPECT_EQ(record.CharacterWins(CharacterId::CaedmarDunmoral), companionWins + 1);
    EXPECT_FALSE(Manager->SaveExists());
    ASSERT_NE(Find("foesRemaining"), nullptr);
    EXPECT_EQ(Find("foesRemaining")->property("text").toString(), "0");

    Tap("menu");
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
    EXPECT_EQ(Manager->CurrentSession(), nullptr);
    EXPECT_EQ(Find("loadMenu"), nullptr); // nothing to resume

    Tap("statistics");
    // Rows are named by the number of the book or character, so they are found whatever order the
    // list has.
    QQuickItem* row = Find(QStringLiteral("bookRow%1").arg(ToInt(BookId::Thornveil)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("wins").toInt(), bookWins + 1);
    Tap("statsTab1");
    row = Find(QStringLiteral("characterRow%1").arg(ToInt(CharacterId::CaedmarDunmoral)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("wins").toInt(), companionWins + 1);
    // Wins are compared with the count from before the game, but the total with the record itself,
    // so the row and the record must agree.
    EXPECT_EQ(row->property("total").toInt(), record.CharacterTotal(CharacterId::CaedmarDunmoral));
}

TEST_F(MenuWindow, MenuPressedBeforeTheArtArrivesKeepsTheResult) {
    AssetBundleWrangler art(Data.filePath("no-bundles")); // answers later, from its worker
    Session* session = Manager->CreateSession();
    SetupOptions setup;
    setup.BookId = BookId::Redmarrow;
    session->InitializeGameState(setup);
    Achievements& record = Achievements::Instance();
    // The record gives totals and victories, so losses are the difference. A defeat raises the
    // total alone and the difference grows by 1.
    int losses = record.BookTotal(BookId::Redmarrow) - record.BookVictories(BookId::Redmarrow);
    EndScreen screen;
    screen.setProperty("victory", false);
    // Set after the property, as the result is recorded from here and has to know whether it was a
    // defeat.
    screen.componentComplete();
    EXPECT_FALSE(screen.ArtReady()); // the backs are still on their way
    screen.OnMenu();
    EXPECT_EQ(record.BookTotal(BookId::Redmarrow) - record.BookVictories(BookId::Redmarrow), losses + 1);
    // The session ends although the pictures have not come, so leaving does not wait for them.
    EXPECT_EQ(Manager->CurrentSession(), nullptr);
}

TEST_F(MenuWindow, LeavingWhileAChangeOfScreenStillRunsIsRefusedAndALaterPressLeaves) {
    // A press can come between a screen's scene being made and its fade-in starting, while the
    // change that brings it still runs.
    struct Case {
        std::unique_ptr<QObject> Screen;
        const char* Leave;
    };
    Case cases[] = {{std::make_unique<EndScreen>(), "OnMenu"},
                    {std::make_unique<ManualScreen>(), "BackButton"},
                    {std::make_unique<CreditsScreen>(), "BackButton"},
                    {std::make_unique<CardBrowserScreen>(), "BackButton"}};
    for (Case& test : cases) {
        SCOPED_TRACE(test.Screen->metaObject()->className());
        Open(Id::StartMenu);
        // A new game for each round, so that the end screen has a session that it could wrongly
        // end.
        Manager->CreateSession()->InitializeGameState(Manager->GetOptions().SetupOptions);
        ScreenWrangler* wrangler = ScreenWrangler::Instance();
        // Starts the change that the next lines run into; no frame is stepped before Settle, so it
        // is still running when the press comes.
        ASSERT_TRUE(wrangler->FadeToScreen(Id::SetupGame));
        EXPECT_FALSE(wrangler->FadeToScreen(Id::Credits)); // one change at a time
        // True here says that the method was found and called, not that the screen was left.
        ASSERT_TRUE(QMetaObject::invokeMethod(test.Screen.get(), test.Leave));
        EXPECT_NE(Manager->CurrentSession(), nullptr); // the end screen keeps its game
        Settle();
        // The refused press was not kept for later either: the change ends on the screen it was
        // started for.
        ASSERT_EQ(Active(), Id::SetupGame);
        // The same object takes a second press, so a refusal must not mark the screen as already
        // leaving.
        ASSERT_TRUE(QMetaObject::invokeMethod(test.Screen.get(), test.Leave));
        Settle();
        EXPECT_EQ(Active(), Id::StartMenu);
    }
}

TEST_F(MenuWindow, ADefeatInTheTutorialRecordsNothingAndTheBackKeyLeaves) {
    Session* session = Manager->CreateSession();
    SetupOptions setup;
    setup.BookId = BookId::Amberfall;
    session->InitializeGameState(setup);
    // Set before Open, because the end screen records its result as it opens.
    session->GameState().IsTutorial = true;
    Achievements& record = Achievements::Instance();
    int losses = record.BookTotal(BookId::Amberfall) - record.BookVictories(BookId::Amberfall);
    Open(Id::Defeat);
    ASSERT_EQ(Active(), Id::Defeat);
    EXPECT_EQ(record.BookTotal(BookId::Amberfall) - record.BookVictories(BookId::Amberfall), losses);
    Tap("gameLog");
    EXPECT_NE(Find("optGameLog"), nullptr);
    // The back key closes what lies on top first, so leaving the end screen takes a second press.
    Back(); // the log first
    EXPECT_EQ(Find("optGameLog"), nullptr);
    EXPECT_EQ(Active(), Id::Defeat);
    Back();
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
}

} // namespace
} // namespace zelk
