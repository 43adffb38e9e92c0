// The application hub: the options file (absent, damaged, atomic, passwords), sessions, a resume
// that cannot read its game, the back-key stack and the portraits bundle.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/app_manager.h"
#include "app/save_games.h"
#include "app/text_resources.h"
#include "base/file.h"
#include "base/log.h"
#include "platform/secrets.h"
#include "session/bridge.h"
#include "session/plain_random.h"
#include "session/session.h"
#include "text/localization.h"

namespace zelk {
namespace {

// A save format that writes a fixed text and reads only that text.
class FakeFormat : public SaveGameFormat {
public:
    std::optional<std::string> Write() override { return "saved game"; }
    // Refusing every other text gives the tests both outcomes of a resume: a file written through
    // `Write` is read back, and "damaged game" throws.
    void Read(std::string_view text) override {
        if (text != "saved game")
            throw std::runtime_error("not a saved game");
    }
};

// A file that cannot be opened reads as empty, just like an empty one; tests that care about the
// difference ask `QFile::exists`.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because `ASSERT_TRUE` needs a void function. A failed open ends this helper but
// not the test that called it. The bytes are flushed when `file` closes on return.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A transport's bridge that notes when it is shut down.
class ProbeBridge : public Bridge {
public:
    // The counter belongs to the test and is held by reference, so it can still be read after the
    // session has destroyed the bridge.
    explicit ProbeBridge(int& shutdowns) : _shutdowns(shutdowns) {}
    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload>) override { return 0; }
    // Counts the call and then passes it on, so the base class still does its own shutdown.
    void Shutdown() override {
        ++_shutdowns;
        Bridge::Shutdown();
    }

private:
    int& _shutdowns;
};

// The folder and the password store belong to the fixture, not to the manager. A test that calls
// `Make` twice therefore plays a restart: the second manager finds the file and the passwords the
// first one left.
class AppManagerTest : public testing::Test {
protected:
    // Returns a manager that is ready for use: woken, and with the event loop run so that the
    // stored passwords have reached its options. A test that skipped this wait could compare
    // passwords before they arrived.
    std::unique_ptr<AppManager> Make() {
        auto manager = std::make_unique<AppManager>(Folder.path(), Store, std::make_unique<FakeFormat>());
        manager->Wake(Texts);
        // The stored passwords answer on a later turn.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return manager;
    }
    QString OptionsPath() const { return Folder.filePath("options.json"); }

    QTemporaryDir Folder;
    Secrets Store{"zelk-tests", false};
    QtTextResources Texts;
};

TEST_F(AppManagerTest, AbsentOptionsFileIsCreatedWithTheDefaults) {
    auto manager = Make();
    ASSERT_TRUE(QFile::exists(OptionsPath()));
    Options read;
    // Starts from a value that is not the default. The comparison with `Options{}` can then hold
    // only if the file really contains this key and the read replaces it.
    read.MasterVolume = 0.123F;
    ASSERT_TRUE(ReadOptions(ReadAll(OptionsPath()).toStdString(), read).Empty());
    EXPECT_EQ(read, Options{});
    EXPECT_FALSE(QFile::exists(OptionsPath() + ".bad"));
}

TEST_F(AppManagerTest, DamagedOptionsFileIsSetAsideNotOverwritten) {
    // Cut-off JSON, valid JSON that is an array instead of an object, and bytes that are not valid
    // UTF-8.
    for (const QByteArray& damaged :
         {QByteArray("{\"SoundOn\": fal"), QByteArray("[1, 2]"), QByteArray("\xff\xfe")}) {
        // Without this the copy from the previous round could be mistaken for the one this round
        // has to make.
        QFile::remove(OptionsPath() + ".bad");
        WriteAll(OptionsPath(), damaged);
        auto manager = Make();
        EXPECT_EQ(ReadAll(OptionsPath() + ".bad"), damaged) << damaged.toStdString();
        EXPECT_EQ(manager->GetOptions(), Options{});
        // The damaged text has moved to the `.bad` file, and a readable options file has taken its
        // place.
        Options fresh;
        EXPECT_TRUE(ReadOptions(ReadAll(OptionsPath()).toStdString(), fresh).Empty());
    }
}

TEST_F(AppManagerTest, OptionsKeepDefaultsForMissingKeysAndIgnoreUnknownOnes) {
    // One good key, one unknown key and one known key of the wrong type. The bad value costs only
    // its own key: `AnimationScale` falls back to its default while `SoundOn` is still taken from
    // the file.
    WriteAll(OptionsPath(), R"({"SoundOn":false,"NotAnOption":3,"AnimationScale":"fast"})");
    auto manager = Make();
    EXPECT_FALSE(manager->GetOptions().SoundOn);
    EXPECT_EQ(manager->GetOptions().AnimationScale, Options{}.AnimationScale);
    EXPECT_EQ(manager->GetOptions().MusicVolume, Options{}.MusicVolume);
    EXPECT_FALSE(QFile::exists(OptionsPath() + ".bad")); // usable, so not damaged
}

TEST_F(AppManagerTest, SavingReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    auto manager = Make();
    // `GetOptions` gives a reference, so this changes the manager's own options; the file changes
    // only with `SaveOptions`.
    manager->GetOptions().MusicVolume = 0.25F;
    ASSERT_TRUE(manager->SaveOptions());
    Options read;
    ASSERT_TRUE(ReadOptions(ReadAll(OptionsPath()).toStdString(), read).Empty());
    EXPECT_FLOAT_EQ(read.MusicVolume, 0.25F);
    // The whole listing is compared, so a leftover of any name would fail the test.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"options.json"});
}

TEST_F(AppManagerTest, PasswordsNeverReachTheFileAndComeBackFromProtectedStorage) {
    {
        // The inner scope destroys this manager before the next is made, so the values checked at
        // the end can only have come from the file or the store.
        auto manager = Make();
        Options& options = manager->GetOptions();
        options.SetupOptions.Password = "setup-secret";
        options.NetworkHostOptions.Password = "host-secret";
        options.NetworkHostOptions.SpectatorPassword = "host-spectator";
        options.NetworkGuestOptions.Password = "guest-secret";
        options.NetworkGuestOptions.SpectatorPassword = "guest-spectator";
        options.OnlineGameOptions.Password = "online-secret";
        options.OnlineGameOptions.SpectatorPassword = "online-spectator";
        ASSERT_TRUE(manager->SaveOptions());
        // Each of the seven passwords contains "secret" or "spectator", so two searches cover them
        // all. The search is case-sensitive, so a key such as `SpectatorPassword` does not match.
        EXPECT_FALSE(ReadAll(OptionsPath()).contains("secret"));
        EXPECT_FALSE(ReadAll(OptionsPath()).contains("spectator"));
    }
    auto again = Make();
    EXPECT_EQ(again->GetOptions().SetupOptions.Password.Value, "setup-secret");
    EXPECT_EQ(again->GetOptions().NetworkGuestOptions.SpectatorPassword.Value, "guest-spectator");
    EXPECT_EQ(again->GetOptions().OnlineGameOptions.SpectatorPassword.Value, "online-spectator");
}

TEST_F(AppManagerTest, APasswordAnOlderFileHeldMovesToProtectedStorage) {
    WriteAll(OptionsPath(), R"({"SetupOptions":{"Password":"old-secret"}})");
    auto manager = Make();
    // A password found in the file is still used; it is the next save that takes it out of there.
    EXPECT_EQ(manager->GetOptions().SetupOptions.Password.Value, "old-secret");
    ASSERT_TRUE(manager->SaveOptions());
    EXPECT_FALSE(ReadAll(OptionsPath()).contains("old-secret"));
    std::optional<QString> stored;
    // The store answers through a callback, so the test waits for a value. If none is stored,
    // `stored` stays empty and the wait times out as a failure.
    Store.Read(AppManager::PasswordKeys()[0],
               [&](std::optional<QString> value) { stored = std::move(value); });
    QTRY_VERIFY(stored.has_value());
    EXPECT_EQ(*stored, "old-secret");
}

TEST_F(AppManagerTest, ANewSessionCleansUpTheOneItReplaces) {
    auto manager = Make();
    Session* first = manager->CreateSession();
    EXPECT_EQ(Session::Instance(), first);
    first->InitializeGameState(manager->GetOptions().SetupOptions);
    int shutdowns = 0;
    // Gives the first session a transport, so that its cleanup can be seen from outside through
    // the counter.
    first->InitializeInetDirectHost(std::make_unique<ProbeBridge>(shutdowns), 0);
    // The manager owns its sessions: from here on `first` is no longer valid, and only the counter
    // tells what became of it.
    Session* second = manager->CreateSession();
    EXPECT_EQ(shutdowns, 1); // let go of its transport before the next game
    EXPECT_EQ(Session::Instance(), second);
    EXPECT_EQ(manager->CurrentSession(), second);
    // The same address, not equal values: a session sees later changes to the manager's options.
    EXPECT_EQ(second->DeviceOptions(), &manager->GetOptions());

    std::vector<std::string> lines;
    // Collects every line logged until it is removed, so the comparison also fails on an extra
    // message. The second `DestroySession` has nothing to destroy and only logs that.
    int listener = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    manager->DestroySession();
    manager->DestroySession();
    Log::RemoveListener(listener);
    EXPECT_EQ(lines, (std::vector<std::string>{"Cleaning up session.", "No session to destroy!"}));
    EXPECT_EQ(Session::Instance(), nullptr);
}

TEST_F(AppManagerTest, SessionsDrawTheirSeedsFromTheDevicesGenerator) {
    auto manager = Make();
    // Hands the manager a new generator with the given seed, starts three games and returns the
    // seed each one drew. Each `CreateSession` replaces the session before it, so the seed is read
    // before the next round.
    auto seedsAfter = [&](std::uint32_t seed) {
        manager->SetDeviceRandom(std::make_shared<SystemRandom>(seed));
        std::vector<int> seeds;
        for (int game = 0; game < 3; ++game) {
            manager->CreateSession()->InitializeGameState(manager->GetOptions().SetupOptions);
            seeds.push_back(manager->CurrentSession()->GameState().Seed);
        }
        return seeds;
    };
    std::vector<int> first = seedsAfter(7);
    EXPECT_EQ(seedsAfter(7), first); // a run that hands in the same generator deals the same games
    EXPECT_NE(seedsAfter(8), first);
    // The generator moves on from game to game; equal seeds here would mean that it started over
    // for each session.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(AppManagerTest, AFailedResumeDropsTheSessionKeepsTheFileAndTellsTheStartMenu) {
    auto manager = Make();
    // `FakeFormat` throws on this text, which stands for a save that can no longer be read.
    WriteAll(manager->SavePath(), "damaged game");
    manager->ResumeGame(GameToLoad::Autosave);
    EXPECT_TRUE(manager->ResumeFailed());
    EXPECT_EQ(manager->CurrentSession(), nullptr);
    EXPECT_EQ(Session::Instance(), nullptr);
    // A failed resume leaves the player's file exactly as it was.
    EXPECT_EQ(ReadAll(manager->SavePath()), "damaged game");
    // The failure stays set until it is cleared. Clearing it here also matters for the next step,
    // which could otherwise pass on the old value.
    manager->ClearResumeFailed();
    EXPECT_FALSE(manager->ResumeFailed());

    // With no built-in showdown in this program the tutorial's resume fails the same way.
    manager->ResumeGame(GameToLoad::TutShowdown);
    EXPECT_TRUE(manager->ResumeFailed());
    EXPECT_EQ(manager->CurrentSession(), nullptr);
}

TEST_F(AppManagerTest, AResumeThatReadsItsGameKeepsTheSession) {
    auto manager = Make();
    manager->CreateSession();
    // Writes the text of `FakeFormat`, the one text it accepts when the resume reads the file
    // back.
    ASSERT_TRUE(manager->SaveGame());
    EXPECT_TRUE(manager->SaveExists());
    manager->ResumeGame(GameToLoad::Autosave);
    EXPECT_FALSE(manager->ResumeFailed());
    ASSERT_NE(manager->CurrentSession(), nullptr);
    EXPECT_EQ(Session::Instance(), manager->CurrentSession());
    // The test set up no transport, so the bridge must come from the resume itself.
    EXPECT_NE(manager->CurrentSession()->Bridge(), nullptr);
    manager->DeleteGame();
    EXPECT_FALSE(manager->SaveExists());
    manager->DeleteGame(); // nothing to delete: nothing happens
}

TEST_F(AppManagerTest, OnlyTheTopBackKeyHandlerRunsAndHandlersGoByToken) {
    auto manager = Make();
    std::vector<std::string> ran;
    manager->HandleBackKey(); // empty: nothing
    // The returned token names the handler from now on, whatever its place in the stack.
    int first = manager->AddBackButtonHandler([&] { ran.emplace_back("first"); });
    int second = manager->AddBackButtonHandler([&] { ran.emplace_back("second"); });
    manager->HandleBackKey();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});

    // Removing by place instead of by token would take away "second", and the next key press would
    // run the wrong handler.
    manager->RemoveBackButtonHandler(first); // below the top: the top stays
    manager->HandleBackKey();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
    manager->RemoveBackButtonHandler(first); // no longer there: ignored
    EXPECT_EQ(manager->BackButtonHandlerCount(), 1U);

    // A handler that removes itself while it runs (a dialog closing).
    manager->RemoveBackButtonHandler(second);
    // Declared before the handler because the lambda captures it by reference. It receives the
    // real token when `AddBackButtonHandler` returns, which is before any key press can run the
    // handler.
    int closing = 0;
    closing = manager->AddBackButtonHandler([&] {
        ran.emplace_back("closing");
        manager->RemoveBackButtonHandler(closing);
    });
    manager->HandleBackKey();
    // The handler removed itself during the first press, so this one finds an empty stack and the
    // count below stays at 1.
    manager->HandleBackKey();
    EXPECT_EQ(ran.back(), "closing");
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "closing"), 1);
}

TEST_F(AppManagerTest, PortraitsOfRandomUndefinedAndVariants) {
    auto manager = Make();
    PortraitSet portraits;
    // The lists are indexed by character id. Character 0 has no variants. Character 1 has three:
    // number 0 has no pictures, number 1 only a square one, and number 2 both.
    ASSERT_TRUE(portraits.FromAssetList(R"({"Kind":"PortraitAssets",
        "Square":[":/p/0s.png",":/p/1s.png"], "Circle":[":/p/0c.png",":/p/1c.png"],
        "Random":{"Square":":/p/rs.png","Circle":":/p/rc.png"},
        "Empty":{"Square":":/p/es.png","Circle":":/p/ec.png"},
        "Variants":[[], [{"Square":"","Circle":""}, {"Square":":/p/1v1s.png","Circle":""},
                         {"Square":":/p/1v2s.png","Circle":":/p/1v2c.png"}]]})"));
    manager->SetPortraits(portraits);
    auto one = static_cast<CharacterId>(1);
    // The random portrait is used even though a variant is asked for.
    EXPECT_EQ(manager->GetSquarePortrait(CharacterId::Random, {1}), ":/p/rs.png");
    EXPECT_EQ(manager->GetCirclePortrait(CharacterId::Undefined), ":/p/ec.png");
    EXPECT_EQ(manager->GetSquarePortrait(one, {0}), ":/p/1s.png");      // no own portrait
    EXPECT_EQ(manager->GetSquarePortrait(one, {2, 1}), ":/p/1v2s.png"); // first listed wins
    // Variant 1 is listed first but has no round picture, so the search goes on to variant 2.
    EXPECT_EQ(manager->GetCirclePortrait(one, {1, 2}), ":/p/1v2c.png"); // first with a round one
    // Character 0 has no variant 5, so the index is passed over and the plain portrait is
    // returned.
    EXPECT_EQ(manager->GetSquarePortrait(static_cast<CharacterId>(0), {5}), ":/p/0s.png");
}

// Each registration of a bundle maps its file again: a game restarted in one process must not
// keep the mappings of the managers before it.
TEST_F(AppManagerTest, ThePortraitsBundleIsRegisteredOnceAndLetGoWithTheManager) {
    const QString bundle = QStringLiteral(ZELK_TEST_ASSET_BUNDLES "/portraits.rcc");
    if (!QFile::exists(bundle))
        GTEST_SKIP() << "the card art has not been built";
    const QString list = QStringLiteral(":/portraits/AssetList.json");
    {
        auto manager = Make();
        ASSERT_TRUE(manager->LoadPortraits(bundle));
        // Loading again must succeed without adding a second registration. If it added one and the
        // manager undid only one, the list would still be found after the scope ends.
        ASSERT_TRUE(manager->LoadPortraits(bundle));
        EXPECT_TRUE(QFile::exists(list));
        EXPECT_FALSE(manager->GetSquarePortrait(CharacterId::Random).isEmpty());
    }
    // The path lies in Qt's resource system, so it exists only while the bundle is registered.
    EXPECT_FALSE(QFile::exists(list));
}

TEST_F(AppManagerTest, AnimationScaleIsOneDuringTheTutorial) {
    auto manager = Make();
    manager->GetOptions().AnimationScale = 2.5F;
    EXPECT_FLOAT_EQ(manager->AnimationScale(), 2.5F);
    bool tutorial = true;
    // The manager is given a function to ask, not a fixed value. While it answers true, the scale
    // is 1 and the 2.5 in the options is passed over.
    manager->SetTutorialRunning([&] { return tutorial; });
    EXPECT_FLOAT_EQ(manager->AnimationScale(), 1.0F);
}

TEST(TextResources, ServesTheStringTablesJoinedFromTheResources) {
    QtTextResources texts;
    std::optional<std::string> ui = texts.Read("Localization/UI - en_US");
    ASSERT_TRUE(ui.has_value());
    // Several parts, one header.
    EXPECT_EQ(ui->find("Key,"), 0U);
    // The search starts at 1 to pass the header at 0; another hit would be the header of a later
    // part left in the joined text.
    EXPECT_EQ(ui->find("Key,", 1), std::string::npos);
    LocalizationManager localization(texts);
    localization.Initialize([] { return LocaleOptions{}; }, "English");
    // One key from a book's table and one from the interface's table show that both domains were
    // loaded.
    EXPECT_TRUE(localization.Find(StringDomain::BookDeck, "AM-Card-0-Title") != nullptr);
    EXPECT_TRUE(localization.Find(StringDomain::UI, AppManager::ResumeFailedKey) != nullptr);
    // A language without a table gives no value instead of an empty text.
    EXPECT_FALSE(texts.Read("Localization/UI - xx_XX").has_value());
}

} // namespace
} // namespace zelk
