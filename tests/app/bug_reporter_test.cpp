// Bug reports: the record's fields with and without a game, no password anywhere, the bounded
// developer log, the export file.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_manager.h"
#include "app/bug_reporter.h"
#include "app/save_games.h"
#include "base/json.h"
#include "base/log.h"
#include "platform/secrets.h"
#include "session/session.h"

namespace zelk {
namespace {

// Checks the JSON that BugReporter produces, the log lines it keeps and the files it exports.
// EchoFormat supplies the saved state: it writes the whole live game state after a fixed prefix,
// so a password left in that state would show up in the report. It reads the state through
// Session::Instance, so a session must exist when Write is called. The tests without a game give
// the reporter no format.
class EchoFormat : public SaveGameFormat {
public:
    std::optional<std::string> Write() override {
        return "saved:" + ToJson(Session::Instance()->GameState());
    }
    void Read(std::string_view) override {}
};

TEST(BugReport, WithoutAGameItsFieldsAreEmpty) {
    QTemporaryDir folder;
    BugReporter reporter(folder.path());
    Log::Warning("Something odd");
    JsonDocument report(reporter.GenerateReport("It froze", "me@example.org"));
    ASSERT_TRUE(report.IsValid());
    JsonNode root = report.Root();
    EXPECT_EQ(root["Description"].AsString(), "It froze");
    EXPECT_EQ(root["Contact"].AsString(), "me@example.org");
    EXPECT_TRUE(root["Game"].IsNull());
    EXPECT_EQ(root["SavedState"].AsString(), "");
    EXPECT_EQ(root["TutorialStep"].AsInteger(), -1);
    EXPECT_EQ(root["ActiveTutorialElements"].Size(), 0U);
    EXPECT_EQ(root["ViewLocks"].AsInteger(), 0);
    EXPECT_EQ(root["PlayState"]["ActiveState"].AsString(), "");
    EXPECT_EQ(root["SessionInfo"]["CurrentLocalPlayerIdx"].AsInteger(), -1);
    JsonNode log = root["ErrorLog"];
    // Earlier lines may be in the log as well, so only the last is compared. The check also keeps
    // Size() - 1 from wrapping round on an empty log.
    ASSERT_GE(log.Size(), 1U);
    EXPECT_EQ(log[log.Size() - 1].AsString(), "Warning: Something odd");
}

TEST(BugReport, NoPasswordReachesTheReportAndTheLiveRecordsKeepThem) {
    QTemporaryDir folder;
    Secrets secrets("zelk-tests", false);
    AppManager manager(folder.path(), secrets, std::make_unique<EchoFormat>());
    Options& options = manager.GetOptions();
    // Every password set here starts with the same marker, so one search of the raw report text
    // finds a leak in whatever field it appears.
    options.SetupOptions.Password = "pw-setup";
    options.NetworkGuestOptions.Password = "pw-guest";
    options.NetworkHostOptions.SpectatorPassword = "pw-spectator";
    options.OnlineGameOptions.Password = "pw-online";
    Session* session = manager.CreateSession();
    session->InitializeGameState(options.SetupOptions);
    // Set after the game state has been initialized from the options, so that the game has a
    // password of its own to look for.
    session->GameState().Password = "pw-game";
    BugReporter reporter(folder.path());
    // The reporter is given the address of the manager's format, so the manager must outlive it.
    reporter.Format = &manager.Format();
    std::string report = reporter.GenerateReport("", "");
    EXPECT_EQ(report.find("pw-"), std::string::npos);
    JsonDocument parsed(report);
    ASSERT_TRUE(parsed.IsValid());
    EXPECT_TRUE(parsed.Root()["Game"].IsObject());
    // The prefix proves that the format did run. Otherwise an empty saved state would pass the
    // password search for the wrong reason.
    EXPECT_EQ(parsed.Root()["SavedState"].AsString()->rfind("saved:", 0), 0U);
    // Passwords may be removed only from what goes into the report; blanking the live records
    // would lose the running game's password and the user's options.
    EXPECT_EQ(session->GameState().Password.Value, "pw-game");
    EXPECT_EQ(options.NetworkGuestOptions.Password.Value, "pw-guest");
    // The session is reached through a global instance, and the first test expects no game.
    manager.DestroySession();
}

TEST(BugReport, KeepsOnlyTheNewestDeveloperLogLines) {
    QTemporaryDir folder;
    BugReporter reporter(folder.path());
    // Keeps the many lines off the console; the reporter must still collect them. The level is put
    // back below because it is shared by the whole process.
    Log::SetConsoleLevel(LogLevel::Error);
    const std::size_t total = BugReporter::ErrorLogLines + 5;
    for (std::size_t line = 0; line < total; ++line)
        Log::Info("line {0}", line);
    Log::Warning("the last one");
    Log::SetConsoleLevel(LogLevel::Info);
    // The oldest six went: the window starts at "line 6" and ends with the warning.
    ASSERT_EQ(reporter.ErrorLog().size(), BugReporter::ErrorLogLines);
    EXPECT_EQ(reporter.ErrorLog().front(), "Log: line 6");
    EXPECT_EQ(reporter.ErrorLog().back(), "Warning: the last one");
    JsonDocument report(reporter.GenerateReport("", ""));
    ASSERT_TRUE(report.IsValid());
    JsonNode log = report.Root()["ErrorLog"];
    ASSERT_EQ(log.Size(), BugReporter::ErrorLogLines);
    EXPECT_EQ(log[0].AsString(), "Log: line 6");
    EXPECT_EQ(log[log.Size() - 1].AsString(), "Warning: the last one");
}

TEST(BugReport, ExportsToADatedFileOnTheTwentyFourHourClock) {
    QTemporaryDir folder;
    BugReporter reporter(folder.path());
    QDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9), Qt::UTC);
    // Both times would read 02-05-09 on a twelve-hour clock, and the second export would take the
    // first one's name.
    QDateTime night(QDate(2024, 3, 7), QTime(2, 5, 9), Qt::UTC);
    EXPECT_EQ(BugReporter::ExportFileName(afternoon), "bug_2024-03-07-14-05-09.json");
    QString first = reporter.ExportReport(nullptr, afternoon);
    QString second = reporter.ExportReport(nullptr, night);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second); // twelve hours apart: two reports, neither replaces the other
    EXPECT_TRUE(QFile::exists(first) && QFile::exists(second));

    // An ordinary file stands where a parent folder would have to be, so the reports folder cannot
    // be created and the export must fail.
    QFile blocker(folder.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BugReporter nowhere(folder.filePath("not-a-folder/reports"));
    std::string error;
    // Failure is told by an empty path, with the reason in the string passed in. The calls above
    // pass null because they need no reason.
    EXPECT_TRUE(nowhere.ExportReport(&error, afternoon).isEmpty());
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace zelk
