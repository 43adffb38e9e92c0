// The save-game text: its exact form, a round trip of a game with current, staged and queued
// nodes and a log, what the writer refuses or trims, and a reader that leaves the session as it was
// whenever a text is cut short or damaged.
#include "base/file.h"
#include "base/record.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "play/node_registry.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"
#include "rules/rules_fixture.h"
#include "session/game_serializer.h"
#include "text/game_log.h"
#include "text/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelk::testing {
namespace {

using Nodes = PlaySequencer::Nodes;

// A game on the test content whose nodes can be placed by hand.
struct SaveTable : RulesTable {
    SaveTable() {
        Book().Showdowns.emplace_back(); // a record names its showdown
        Deal();
    }

    PlaySequencer& sequencer() { return session.PlaySequencer(); }
    void MakeCurrent(const std::shared_ptr<PlayStateNode>& node) {
        node->SetSequencer(&sequencer());
        sequencer().SetCurrentState(node);
        node->TryStart();
    }
    // A current node that waits, two staged and two queued nodes, and a log with wide characters.
    void Populate() {
        game().Password = "hunter2";
        MakeCurrent(std::make_shared<PlayState::MoveCard>(1, 3, false));
        sequencer().SetStagedStates({std::make_shared<PlayState::RemoveTargetCard>(4),
                                     std::make_shared<RemoveTargetWithDieRoll>(5, "Reason-Key")});
        sequencer().SetSequenceStates({std::make_shared<ChooseTargetToRemove>(),
                                       std::make_shared<MoveTypeCard>(TargetType::Obstacle, 2)});
        GameLog::Instance().Clear();
        for (const char* line : {"Plain line", "Ça va, Müller", "Dice \xF0\x9F\x8E\xB2 rolled", ""})
            GameLog::Instance().Log(line);
    }
};

// What a failed read must leave alone.
struct Snapshot {
    std::string Record;
    PlayStateNode* Current;
    Nodes Staged;
    Nodes Queued;
    std::vector<std::string> Log;

    explicit Snapshot(SaveTable& t)
        : Record(ToJson(t.game())),
          Current(t.sequencer().CurrentState().get()),
          Staged(t.sequencer().GetStagedStates()),
          Queued(t.sequencer().GetSequenceStates()),
          Log(GameLog::Instance().Messages()) {}
    bool operator==(const Snapshot&) const = default;
};

std::string NodeText(const PlayStateNode& node) {
    std::string out;
    GameSerializer::AppendPlayState(out, node);
    return out;
}

std::vector<std::string> Texts(const Nodes& nodes) {
    std::vector<std::string> texts;
    for (const auto& node : nodes)
        texts.push_back(NodeText(*node));
    return texts;
}

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zelk-save-test-" + name);
}

TEST(GameSerializer, NodeRecordsAndLengthsCountUtf16Units) {
    SaveTable t;
    EXPECT_EQ(NodeText(PlayState::MoveCard(2, 3, true)),
              "08MoveCard050{\"_cardId\":2,\"_range\":3,\"_canDeselectSource\":true}");
    // A class without saved fields writes the empty object.
    EXPECT_EQ(NodeText(PlaySwapCardsInColumn()), "21PlaySwapCardsInColumn002{}");

    struct Case {
        std::string Line;
        std::string Written;
    } cases[] = {
        {"abc", "003abc"},
        {"\xC3\xA9t\xC3\xA9", "003\xC3\xA9t\xC3\xA9"}, // two accented letters count one each
        {"\xF0\x9F\x8E\xB2!", "003\xF0\x9F\x8E\xB2!"}, // outside the basic plane: two
        {"", "000"},
        {std::string(999, 'x'), "999" + std::string(999, 'x')},  // the longest line fits
        {std::string(1200, 'y'), "999" + std::string(999, 'y')}, // a longer one is cut
        // A cut never splits a character: 998 units and a two-unit character leave 998.
        {std::string(998, 'z') + "\xF0\x9F\x8E\xB2", "998" + std::string(998, 'z')},
    };
    for (const Case& c : cases) {
        std::string out;
        GameSerializer::AppendLogMessage(out, c.Line);
        EXPECT_EQ(out, c.Written) << c.Line.substr(0, 20);
        std::size_t position = 0;
        std::string back = GameSerializer::ExtractLogMessage(out, position);
        EXPECT_EQ(position, out.size());
        EXPECT_EQ(back, c.Written.substr(3));
    }
}

TEST(GameSerializer, ARoundTripRestoresRecordNodesAndLog) {
    std::string text;
    std::string record;
    std::vector<std::string> staged;
    std::vector<std::string> queued;
    std::vector<std::string> lines;
    {
        SaveTable saved;
        saved.Populate();
        text = GameSerializer::WriteString().value();
        GameState blank = saved.game();
        blank.Password = "";
        record = ToJson(blank);
        staged = Texts(saved.sequencer().GetStagedStates());
        queued = Texts(saved.sequencer().GetSequenceStates());
        lines = GameLog::Instance().Messages();
        // The writer changes nothing it reads.
        EXPECT_EQ(saved.game().Password.Value, "hunter2");
    }
    // The record comes first, with its length and an empty password.
    ASSERT_GE(text.size(), 4U);
    EXPECT_EQ(std::stoul(text.substr(0, 4)), record.size()); // the record is ASCII here
    EXPECT_EQ(text.substr(4, record.size()), record);
    EXPECT_NE(record.find("\"Password\":\"\""), std::string::npos);

    SaveTable loaded;
    GameLog::Instance().Log("a line of the game before");
    GameSerializer::ReadString(text);
    EXPECT_EQ(ToJson(loaded.game()), record);
    const auto& current = loaded.sequencer().CurrentState();
    ASSERT_TRUE(current);
    EXPECT_EQ(NodeText(*current), NodeText(PlayState::MoveCard(1, 3, false)));
    EXPECT_TRUE(current->RequiresRestart());
    EXPECT_FALSE(current->IsActiveState());
    EXPECT_EQ(current->Sequencer(), &loaded.sequencer());
    EXPECT_EQ(Texts(loaded.sequencer().GetStagedStates()), staged);
    EXPECT_EQ(Texts(loaded.sequencer().GetSequenceStates()), queued);
    for (const auto& node : loaded.sequencer().GetStagedStates())
        EXPECT_FALSE(node->RequiresRestart());
    // The log is the saved one, not added to the one before.
    lines.emplace_back(GameLog::GameLoadedLine);
    EXPECT_EQ(GameLog::Instance().Messages(), lines);
}

TEST(GameSerializer, StagedNodesRunInTheirSavedOrderAfterALoad) {
    std::string text;
    {
        SaveTable saved;
        saved.Populate();
        text = GameSerializer::WriteString().value();
    }
    SaveTable loaded;
    GameSerializer::ReadString(text);
    loaded.session.StartGame(); // in progress: restarts the current node
    PlaySequencer& sequencer = loaded.sequencer();
    ASSERT_TRUE(sequencer.CurrentState());
    EXPECT_TRUE(sequencer.CurrentState()->IsActiveState());
    // The restored move prompt takes its answer, then the staged removal runs first.
    sequencer.HandleMessage(CardMoved(TargetRow::Upper, 1, 3));
    EXPECT_FALSE(sequencer.CurrentState());
    std::vector<std::string> order;
    for (const auto& node : sequencer.GetSequenceStates())
        order.emplace_back(NodeRegistry::Find(*node)->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"RemoveTargetCard", "RemoveTargetWithDieRoll",
                                               "ChooseTargetToRemove", "MoveTypeCard"}));
}

TEST(GameSerializer, ALogWithoutItsSectionStillMarksTheLoad) {
    std::string text;
    {
        SaveTable saved;
        saved.Populate();
        text = GameSerializer::WriteString().value();
    }
    // The same game with an empty log ends in "0000" where the log section begins.
    std::size_t end = 0;
    {
        SaveTable saved;
        saved.Populate();
        GameLog::Instance().Clear();
        std::string empty = GameSerializer::WriteString().value();
        ASSERT_EQ(empty.substr(empty.size() - 4), "0000");
        end = empty.size() - 4;
        ASSERT_EQ(text.substr(0, end), empty.substr(0, end));
    }
    SaveTable loaded;
    GameSerializer::ReadString(std::string_view(text).substr(0, end));
    EXPECT_EQ(GameLog::Instance().Messages(), std::vector<std::string>{std::string(GameLog::GameLoadedLine)});
}

TEST(GameSerializer, SavingAdvancesFirstAndSkipsWhenNothingIsCurrentOrTheGameIsDecided) {
    std::filesystem::path path = TempFile("advance");
    ASSERT_TRUE(WriteWholeFile(path, "old save"));
    {
        // Before play starts no node is current: nothing is written.
        SaveTable t;
        EXPECT_FALSE(GameSerializer::WriteFile(path));
        EXPECT_EQ(ReadWholeFile(path), "old save");
    }
    {
        // A move has just ended the current node; the queued one is due on the next frame.
        SaveTable t;
        t.MakeCurrent(std::make_shared<PlayState::MoveCard>(1, 3, false));
        t.sequencer().EnqueueState(std::make_shared<MoveTypeCard>(TargetType::Foe, 2));
        t.session.StartGame();
        t.sequencer().HandleMessage(CardMoved(TargetRow::Upper, 1, 2));
        ASSERT_FALSE(t.sequencer().CurrentState());
        EXPECT_TRUE(GameSerializer::WriteFile(path));
        ASSERT_TRUE(t.sequencer().CurrentState());
        EXPECT_EQ(NodeRegistry::Find(*t.sequencer().CurrentState())->Name, "MoveTypeCard");
        std::string text = ReadWholeFile(path).value();
        EXPECT_NE(text.find("12MoveTypeCard"), std::string::npos);
        EXPECT_EQ(text.find("08MoveCard"), std::string::npos);
    }
    {
        // After the end nothing is left to run.
        SaveTable t;
        t.session.StartGame();
        ASSERT_TRUE(WriteWholeFile(path, "old save"));
        EXPECT_FALSE(GameSerializer::WriteFile(path));
        EXPECT_EQ(ReadWholeFile(path), "old save");
    }
    {
        // The last showdown pass has decided the game while a node is still current.
        SaveTable t;
        t.MakeCurrent(std::make_shared<PlayState::MoveCard>(1, 3, false));
        t.game().InShowdown = true;
        t.game().InProgress = false;
        EXPECT_FALSE(GameSerializer::WriteFile(path));
        EXPECT_EQ(ReadWholeFile(path), "old save");
    }
    std::filesystem::remove(path);
}

TEST(GameSerializer, WhatTheDigitsCannotHoldFailsTheSaveExceptTheLog) {
    std::filesystem::path path = TempFile("overflow");
    {
        // A node JSON of exactly 999 units is written and read back; one more fails.
        SaveTable t;
        std::string empty = NodeText(RemoveTargetWithDieRoll(5, ""));
        std::size_t jsonUnits = empty.size() - 2 - 23 - 3;
        auto node = std::make_shared<RemoveTargetWithDieRoll>(5, std::string(999 - jsonUnits, 'r'));
        t.MakeCurrent(std::make_shared<PlayState::MoveCard>(1, 3, false));
        t.sequencer().SetStagedStates({node});
        std::string text = GameSerializer::WriteString().value();
        EXPECT_NE(text.find("23RemoveTargetWithDieRoll999{"), std::string::npos);
        SaveTable loaded;
        GameSerializer::ReadString(text);
        EXPECT_EQ(Texts(loaded.sequencer().GetStagedStates()), Texts({node}));
    }
    struct Case {
        const char* Name;
        std::function<void(SaveTable&)> Grow;
    } cases[] = {
        {"node JSON over 999",
         [](SaveTable& t) {
             t.sequencer().SetStagedStates(
                 {std::make_shared<RemoveTargetWithDieRoll>(5, std::string(1000, 'r'))});
         }},
        {"record over 9999", [](SaveTable& t) { t.game().CasesSolved.assign(5000, 1); }},
        {"100 queued nodes",
         [](SaveTable& t) {
             Nodes many;
             for (int i = 0; i < 100; ++i)
                 many.push_back(std::make_shared<PlayState::RemoveTargetCard>(i));
             t.sequencer().SetSequenceStates(many);
         }},
    };
    for (const Case& c : cases) {
        SaveTable t;
        t.MakeCurrent(std::make_shared<PlayState::MoveCard>(1, 3, false));
        c.Grow(t);
        ASSERT_TRUE(WriteWholeFile(path, "old save"));
        EXPECT_THROW(GameSerializer::WriteFile(path), SaveGameError) << c.Name;
        EXPECT_EQ(ReadWholeFile(path), "old save") << c.Name;
    }
    {
        // A log longer than the format keeps its newest lines.
        SaveTable t;
        t.MakeCurrent(std::make_shared<PlayState::MoveCard>(1, 3, false));
        GameLog::Instance().Clear();
        for (int i = 0; i < 10001; ++i)
            GameLog::Instance().Log(Format("line {0}", i));
        std::string text = GameSerializer::WriteString().value();
        SaveTable loaded;
        GameSerializer::ReadString(text);
        const std::vector<std::string>& lines = GameLog::Instance().Messages();
        ASSERT_EQ(lines.size(), 10000U);
        EXPECT_EQ(lines.front(), "line 2");
        EXPECT_EQ(lines[9998], "line 10000");
    }
    std::filesystem::remove(path);
}

TEST(GameSerializer, ACutOrDamagedSaveChangesNothing) {
    std::string text;
    std::size_t logStart = 0;
    {
        SaveTable saved;
        saved.Populate();
        text = GameSerializer::WriteString().value();
        GameLog::Instance().Clear();
        logStart = GameSerializer::WriteString().value().size() - 4; // the same text with an empty log
    }
    SaveTable t;
    t.MakeCurrent(std::make_shared<ChooseTargetToRemove>());
    t.sequencer().SetSequenceStates({std::make_shared<PlayState::RemoveTargetCard>(3)});
    GameLog::Instance().Log("before the load");
    Snapshot before(t);

    // Every cut inside the record, the nodes or the log fails; only the cut where the log would
    // begin is a whole save.
    for (std::size_t length = 0; length < text.size(); ++length) {
        if (length == logStart)
            continue;
        EXPECT_THROW(GameSerializer::ReadString(std::string_view(text).substr(0, length)), SaveGameError)
            << "cut at " << length;
        ASSERT_TRUE(Snapshot(t) == before) << "cut at " << length;
    }

    auto replace = [&](const std::string& from, const std::string& to) {
        std::string damaged = text;
        std::size_t at = damaged.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? damaged : damaged.replace(at, from.size(), to);
    };
    const std::string damaged[] = {
        replace("08MoveCard", "08MoveCord"), // no such class
        replace("\"_canDeselectSource\":false",
                "\"_canDeselectSource\":\"abc\""), // a field of the wrong type (same length)
        replace("\"_range\":3", "\"_range\":3}"),  // one unit too many: the next length is off
        replace("{\"_targetCardId\":4}", "[\"_targetCardId\",4]"), // not an object, same length
        replace("\"InProgress\":true", "\"InProgress\":7777"),     // a bad record field
        replace("\"CardId\":11", "\"CardId\":99"),                 // a card the book lacks
        text + "trailing",
        replace("Plain", "Pl\xFF\xFEin"), // not UTF-8
        "x" + text.substr(1),             // not a number
    };
    for (const std::string& bad : damaged) {
        EXPECT_THROW(GameSerializer::ReadString(bad), SaveGameError) << bad.substr(0, 80);
        ASSERT_TRUE(Snapshot(t) == before);
    }
    // The whole text and the text without its log both read.
    GameSerializer::ReadString(std::string_view(text).substr(0, logStart));
    GameSerializer::ReadString(text);
    EXPECT_EQ(GameLog::Instance().Messages().size(), 5U);
}

TEST(GameSerializer, FilesResourcesAndAMissingSession) {
    std::filesystem::path path = TempFile("files");
    std::filesystem::remove(path);
    {
        SaveTable t;
        t.Populate();
        EXPECT_FALSE(GameSerializer::CheckFile(path));
        EXPECT_TRUE(GameSerializer::WriteFile(path));
        EXPECT_TRUE(GameSerializer::CheckFile(path));
        MemoryTextResources resources;
        resources.Texts["Games/saved"] = ReadWholeFile(path).value();
        SaveTable loaded;
        GameSerializer::ReadResource(resources, "Games/saved");
        EXPECT_TRUE(loaded.sequencer().CurrentState());
        EXPECT_THROW(GameSerializer::ReadResource(resources, "Games/none"), SaveGameError);
        SaveTable again;
        GameSerializer::ReadFile(path);
        EXPECT_TRUE(again.sequencer().CurrentState());
        GameSerializer::DeleteFile(path);
        EXPECT_FALSE(GameSerializer::CheckFile(path));
        EXPECT_THROW(GameSerializer::ReadFile(path), SaveGameError);
    }
    // No session: a developer error and nothing else.
    ASSERT_EQ(Session::Instance(), nullptr);
    LogLines log;
    EXPECT_EQ(GameSerializer::WriteString(), std::nullopt);
    EXPECT_FALSE(GameSerializer::WriteFile(path));
    EXPECT_FALSE(GameSerializer::CheckFile(path));
    GameSerializer::ReadString("garbage");
    EXPECT_TRUE(
        log.Has("GameState and PlaySequencer must exist before GameSerializer can serialize a game."));
    EXPECT_TRUE(
        log.Has("GameState and PlaySequencer must exist before GameSerializer can write a game file."));
    EXPECT_TRUE(
        log.Has("GameState and PlaySequencer must exist before GameSerializer can deserialize a game."));
}

// An Oddments game in progress, on the built-in content, with a node waiting and one staged.
std::string OddmentsSave() {
    Session session;
    GameState& state = session.GameState();
    state.BookId = BookId::Oddments;
    state.InProgress = true;
    Player seat;
    seat.Characters.emplace_back(CharacterId::TobrinOstrevan);
    state.Players = {seat};
    state.TurnOrder = {{0, 0}};
    state.TurnIdx = 0;
    state.ActivePlayerIdx = 0;
    state.ActiveCharacterIdx = 0;
    PlaySequencer& sequencer = session.PlaySequencer();
    auto current = std::make_shared<PlayState::MoveCard>(1, 3, false);
    current->SetSequencer(&sequencer);
    sequencer.SetCurrentState(current);
    sequencer.SetStagedStates({std::make_shared<PlayState::RemoveTargetCard>(4)});
    return GameSerializer::WriteString().value();
}

TEST(GameSerializer, AnOddmentsGameResumesThroughTheWintersWrathSetUp) {
    std::string text = OddmentsSave();
    Session loaded;
    if (!NodeRegistry::Find("SetupWintersWrath")) {
        // Without the set-up node the game cannot resume as it must: refused, nothing changed.
        std::string before = ToJson(loaded.GameState());
        try {
            GameSerializer::ReadString(text);
            ADD_FAILURE() << "read without the set-up node";
        } catch (const SaveGameError& error) {
            EXPECT_NE(std::string(error.what()).find("SetupWintersWrath"), std::string::npos) << error.what();
        }
        EXPECT_EQ(ToJson(loaded.GameState()), before);
        EXPECT_FALSE(loaded.PlaySequencer().CurrentState());
        return;
    }
    GameSerializer::ReadString(text);
    PlaySequencer& sequencer = loaded.PlaySequencer();
    ASSERT_TRUE(sequencer.CurrentState());
    EXPECT_EQ(NodeRegistry::Find(*sequencer.CurrentState())->Name, "SetupWintersWrath");
    // Then the saved node resumes (it keeps its restart flag), then the saved staged node.
    Nodes staged = sequencer.GetStagedStates();
    ASSERT_EQ(staged.size(), 2U);
    EXPECT_EQ(NodeText(*staged[0]), NodeText(PlayState::MoveCard(1, 3, false)));
    EXPECT_TRUE(staged[0]->RequiresRestart());
    EXPECT_EQ(NodeText(*staged[1]), NodeText(PlayState::RemoveTargetCard(4)));
    EXPECT_FALSE(staged[1]->RequiresRestart());
}

} // namespace
} // namespace zelk::testing
