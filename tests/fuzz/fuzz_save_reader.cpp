// Feeds arbitrary text to the save-game reader. A text it takes must write back to a save that reads
// back to the same text; one it refuses must leave the session untouched.
//
// Run with ZELK_FUZZ_SEED=<folder> once to write a real save there as a starting corpus.
#include "base/file.h"
#include "base/log.h"
#include "base/record.h"
#include "play/play_sequencer.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"
#include "session/game_serializer.h"
#include "session/session.h"
#include "text/game_log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace zelk;

// A game of the built-in content with a waiting node, staged and queued nodes and a few log lines.
void WriteSeed(const std::filesystem::path& folder) {
    Session session;
    GameState& state = session.GameState();
    state.BookId = BookId::Amberfall;
    state.InProgress = true;
    Player seat;
    seat.Characters.emplace_back(CharacterId::TobrinOstrevan);
    state.Players = {seat};
    state.TurnOrder = {{0, 0}};
    state.TurnIdx = 0;
    state.ActivePlayerIdx = 0;
    state.ActiveCharacterIdx = 0;
    for (int slot = 0; slot < 6; ++slot) {
        state.AddTargetState(TargetRow::Upper, slot);
        state.AddTargetState(TargetRow::Lower, slot + 6);
    }
    PlaySequencer& sequencer = session.PlaySequencer();
    auto current = std::make_shared<PlayState::MoveCard>(1, 3, false);
    current->SetSequencer(&sequencer);
    sequencer.SetCurrentState(current);
    sequencer.SetStagedStates({std::make_shared<PlayState::RemoveTargetCard>(4),
                               std::make_shared<RemoveTargetWithDieRoll>(5, "Reason")});
    sequencer.SetSequenceStates(
        {std::make_shared<ChooseTargetToRemove>(), std::make_shared<MoveTypeCard>(TargetType::Obstacle, 2)});
    GameLog::Instance().Clear();
    GameLog::Instance().Log("Plain line");
    GameLog::Instance().Log("\xC3\x87"
                            "a va, \xF0\x9F\x8E\xB2");
    std::string text = GameSerializer::WriteString().value();
    std::filesystem::create_directories(folder);
    WriteWholeFile(folder / "seed", text);
    // A seed the reader refuses would start the search from nothing.
    Session check;
    GameSerializer::ReadString(text);
}

std::string Snapshot(Session& session) {
    PlaySequencer& sequencer = session.PlaySequencer();
    std::string text = ToJson(session.GameState());
    text += std::to_string(reinterpret_cast<std::uintptr_t>(sequencer.CurrentState().get()));
    text += std::to_string(sequencer.CurrentStack().size()) + "/" +
            std::to_string(sequencer.CurrentQueue().size());
    text += std::to_string(GameLog::Instance().Messages().size());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleLevel(LogLevel::Error);
    if (const char* folder = std::getenv("ZELK_FUZZ_SEED"))
        WriteSeed(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Session session;
    GameLog::Instance().Clear();
    std::string before = Snapshot(session);
    try {
        GameSerializer::ReadString(text);
    } catch (const SaveGameError&) {
        if (Snapshot(session) != before)
            std::abort(); // a refused save changed the session
        return 0;
    }
    // Taken: what it restored writes and reads back unchanged (the log aside, which a load extends).
    GameLog::Instance().Clear();
    std::string first;
    try {
        first = GameSerializer::WriteString().value();
    } catch (const SaveGameError&) {
        return 0; // the restored record grew past the format's limits when written in full
    }
    Session again;
    GameSerializer::ReadString(first);
    GameLog::Instance().Clear();
    if (GameSerializer::WriteString().value() != first)
        std::abort();
    return 0;
}
