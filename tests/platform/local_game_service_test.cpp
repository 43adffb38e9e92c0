// The local game service: sign-in, the 24 achievements and their progress, kept in its file.
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "platform/local_game_service.h"

namespace zelk {
namespace {

// Runs the local game service against one JSON file in a temporary folder. SignIn, Report and Load
// each start an asynchronous call, turn the event loop until the callback has stored its answer,
// and hand that answer back, so the tests read in straight order. A second service built on the
// same Path plays the next run of the app and has only the file to learn from.
class LocalService : public testing::Test {
protected:
    bool SignIn(LocalGameService& service, const QString& name) {
        // Empty means no answer yet, which a plain bool could not tell from a refusal. If the wait
        // runs out, the EXPECT records it and the caller gets false.
        std::optional<bool> result;
        service.SignIn(name, [&](bool ok) { result = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    bool Report(LocalGameService& service, const QString& id, double percent) {
        std::optional<bool> result;
        service.ReportProgress(id, percent, [&](bool ok) { result = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    QList<ServiceAchievement> Load(LocalGameService& service) {
        std::optional<QList<ServiceAchievement>> result;
        service.LoadAchievements([&](const QList<ServiceAchievement>& list) { result = list; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
        return result.value_or(QList<ServiceAchievement>{});
    }

    // Must stay declared before Path: members are initialised in declaration order, and Path asks
    // Folder for its location.
    QTemporaryDir Folder;
    QString Path = Folder.filePath("service.json");
};

TEST_F(LocalService, KeepsProgressPerPlayerAcrossRuns) {
    {
        // The inner scope destroys this service before the next one opens the same file.
        LocalGameService service(Path);
        EXPECT_FALSE(service.SignedIn());
        EXPECT_TRUE(Load(service).isEmpty());
        EXPECT_FALSE(Report(service, "BeginnersMind", 100)); // signed out

        // Counts completions over all the reports below. 40 and then 10 leave WeShallOvercome
        // open, the first 100 for Overachiever completes it, and the repeat and the unknown id add
        // nothing, which makes 1.
        QSignalSpy completed(&service, &LocalGameService::AchievementCompleted);
        ASSERT_TRUE(SignIn(service, "  Tobrin  "));
        EXPECT_EQ(service.UserName().toStdString(), "Tobrin");
        QList<ServiceAchievement> list = Load(service);
        ASSERT_EQ(list.size(), 24);
        EXPECT_EQ(list.front().Id.toStdString(), "BeginnersMind");
        EXPECT_EQ(list.back().Id.toStdString(), "YouAreReadyForWhatsToCome");

        EXPECT_TRUE(Report(service, "WeShallOvercome", 40));
        EXPECT_TRUE(Report(service, "WeShallOvercome", 10)); // progress never falls back
        EXPECT_TRUE(Report(service, "Overachiever", 100));
        EXPECT_TRUE(Report(service, "Overachiever", 100)); // a second report changes nothing
        EXPECT_FALSE(Report(service, "NoSuchAchievement", 100));
        EXPECT_EQ(completed.size(), 1);
    }
    LocalGameService service(Path);
    ASSERT_TRUE(service.SignedIn()); // still signed in from the last run
    QList<ServiceAchievement> list = Load(service);
    // Dereferences the match without comparing it to end(), so ask only for ids the list holds.
    auto find = [&](const char* id) {
        return *std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.Id == id; });
    };
    EXPECT_DOUBLE_EQ(find("WeShallOvercome").Progress, 40);
    EXPECT_FALSE(find("WeShallOvercome").Completed);
    EXPECT_TRUE(find("Overachiever").Completed);
    EXPECT_TRUE(find("Overachiever").CompletedAt.isValid());

    // Another player of the same device starts with nothing.
    ASSERT_TRUE(SignIn(service, "Idrelle"));
    for (const auto& achievement : Load(service))
        EXPECT_FALSE(achievement.Completed) << achievement.Id.toStdString();
    service.SignOut();
    EXPECT_FALSE(service.SignedIn());
    // Signing out ends the session but not the memory of the name: the last player is still
    // offered as the default.
    EXPECT_EQ(service.DefaultUserName().toStdString(), "Idrelle");
}

TEST_F(LocalService, RefusesBlankNamesAndSetsADamagedFileAside) {
    {
        // The scope closes the file, which flushes the broken text to disk before the service
        // reads it.
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ this is not json");
    }
    LocalGameService service(Path);
    EXPECT_TRUE(QFile::exists(Path + ".bad"));
    // Blank and null differ: a name of spaces is refused, while a null QString below asks for the
    // default name.
    EXPECT_FALSE(SignIn(service, "   "));
    EXPECT_FALSE(service.SignedIn());
    EXPECT_TRUE(SignIn(service, QString())); // the default name
    EXPECT_FALSE(service.UserName().isEmpty());
}

} // namespace
} // namespace zelk
