/*
 * Checks the base helpers for formatting, logging, signals, whole files and finding the end of a
 * JSON value. Each test stands alone, but the log is shared by the process, so its test removes
 * its listener and sets the console level again. The file test works in a temporary folder of its
 * own and deletes it at the end.
 */
#include "base/file.h"
#include "base/json.h"
#include "base/log.h"
#include "base/signal.h"
#include "base/text_format.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelk {
namespace {

TEST(TextFormat, FillsNumberedPlaceholdersAndLeavesTheRest) {
    EXPECT_EQ(Format("Received {0} message from player {1} when active player is {2}", "Pass", 1, -1),
              "Received Pass message from player 1 when active player is -1");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // A number without an argument, a name, a format suffix and a lone brace are all copied as
    // they stand.
    EXPECT_EQ(Format("{0} and {3} and {x} and {0:D2} and {", 5), "5 and {3} and {x} and {0:D2} and {");
    EXPECT_EQ(Format("{0}", 0.5), "0.5");
    // Doubled braces are no escape: the inner {0} is filled and the outer pair stays. {00} reads
    // as 0.
    EXPECT_EQ(Format("{{0}} {} {00}{1}", "a"), "{a} {} a{1}");
}

TEST(Log, ListenersSeeEveryLineUntilRemoved) {
    std::vector<std::string> seen;
    // Quiets the console only; the listener still gets the info and warning lines.
    Log::SetConsoleLevel(LogLevel::Error);
    int id = Log::AddListener([&](LogLevel level, const std::string& line) {
        seen.push_back((level == LogLevel::Warning ? "W " : "I ") + line);
    });
    Log::Info("{0} has no cards of type {1}", 3, "Attack");
    Log::Warning("Unhandled message: {0}", "x");
    Log::RemoveListener(id);
    Log::Info("not seen");
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(seen, (std::vector<std::string>{"I 3 has no cards of type Attack", "W Unhandled message: x"}));
}

TEST(Signal, ConnectionsEndThemselvesAndMayChangeTheListWhileRaised) {
    Signal<int> signal;
    std::vector<int> calls;
    Connection second;
    Connection first = signal.Connect([&](int value) {
        calls.push_back(value);
        second.Disconnect(); // removed during the raise: not called
    });
    second = signal.Connect([&](int value) { calls.push_back(100 + value); });
    signal(1);
    {
        // Lives for one raise: 2 reaches both handlers as 2 and 202, then the scope ends and 3
        // reaches only the first.
        Connection scoped = signal.Connect([&](int value) { calls.push_back(200 + value); });
        signal(2);
    }
    signal(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 202, 3}));
    EXPECT_FALSE(second.Connected());
}

TEST(File, WritesWholeFilesAndSetsDamagedOnesAside) {
    auto folder = std::filesystem::temp_directory_path() / ("zelk-base-test-" + std::to_string(::getpid()));
    auto path = folder / "sub" / "options.json";
    ASSERT_TRUE(WriteWholeFile(path, "first"));
    ASSERT_TRUE(WriteWholeFile(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_TRUE(SetAside(path));
    EXPECT_FALSE(ReadWholeFile(path).has_value());
    EXPECT_EQ(ReadWholeFile(path.string() + ".bad"), "second");

    std::string error;
    // Folders cannot be created under /proc, even by root, so this write fails for every user.
    EXPECT_FALSE(WriteWholeFile("/proc/zelk/nowhere", "x", &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(folder);
}

TEST(Json, FindsTheEndOfAValueInAStream) {
    // The result is one past the closing brace: the first object is 21 characters long, and braces
    // inside strings do not count.
    EXPECT_EQ(FindJsonValueEnd(R"({"a":"}{","b":[1,{}]}{"next")"), 21u);
    EXPECT_EQ(FindJsonValueEnd(R"({"a":"\"}")"), std::nullopt);
    EXPECT_EQ(FindJsonValueEnd(R"(  {})"), 4u);
    EXPECT_EQ(FindJsonValueEnd(""), std::nullopt);
}

} // namespace
} // namespace zelk
