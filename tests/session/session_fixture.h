// What the session tests share: content tables with every character enabled, a plain random
// generator that answers from a script, a log listener and a play node that records its moves.
#pragma once

#include "base/log.h"
#include "flow/messages.h"
#include "model/options.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "session/plain_random.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelk::testing {

// Every character deck enabled and empty, with the two variant families linked both ways.
inline std::unique_ptr<StaticData> MakeCharacterTables() {
    auto tables = std::make_unique<StaticData>();
    for (int i = 0; i < CountOf<CharacterId>(); ++i) {
        CharacterDeck deck;
        deck.Id = static_cast<CharacterId>(i);
        deck.Enabled = true;
        tables->CharacterDecks.push_back(std::move(deck));
    }
    for (int i = 0; i < CountOf<BookId>(); ++i) {
        BookDeck book;
        book.Id = static_cast<BookId>(i);
        tables->BookDecks.push_back(std::move(book));
    }
    auto link = [&](CharacterId base, CharacterId variant) {
        tables->CharacterDecks[static_cast<std::size_t>(ToInt(base))].VariantCharacters.push_back(variant);
        tables->CharacterDecks[static_cast<std::size_t>(ToInt(variant))].VariantForCharacter = base;
    };
    link(CharacterId::TobrinOstrevan, CharacterId::WinterKnightTobrin);
    link(CharacterId::LunessaDunmoral, CharacterId::WinterLadyLunessa);
    return tables;
}

class ScopedTables {
public:
    explicit ScopedTables(std::unique_ptr<StaticData> tables = MakeCharacterTables())
        : _previous(StaticData::Install(std::move(tables))) {}
    ~ScopedTables() { StaticData::Install(std::move(_previous)); }
    ScopedTables(const ScopedTables&) = delete;
    ScopedTables& operator=(const ScopedTables&) = delete;

private:
    std::unique_ptr<const StaticData> _previous;
};

inline SetupOptions SetupFor(GameType type, int players) {
    SetupOptions setup;
    setup.GameType = type;
    setup.NumberOfPlayers = players;
    return setup;
}

// Answers each draw with the next scripted value (0 once the script runs out) and records the ranges.
class ScriptedRandom : public PlainRandom {
public:
    explicit ScriptedRandom(std::deque<int> script = {}) : Script(std::move(script)) {}

    int Range(int min, int max) override {
        Draws.emplace_back(min, max);
        int value = Script.empty() ? 0 : Script.front();
        if (!Script.empty())
            Script.pop_front();
        return min + value;
    }

    std::deque<int> Script;
    std::vector<std::pair<int, int>> Draws;
};

// Collects the developer log's lines for the length of a test.
class LogCapture {
public:
    LogCapture() {
        _id = Log::AddListener(
            [this](LogLevel level, const std::string& line) { Lines.emplace_back(level, line); });
    }
    ~LogCapture() { Log::RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(LogLevel level, const std::string& line) const {
        for (const auto& [l, text] : Lines)
            if (l == level && text == line)
                return true;
        return false;
    }

    std::vector<std::pair<LogLevel, std::string>> Lines;

private:
    int _id = 0;
};

// A play node that waits for `Passed` moves and writes down each one it takes, with its sender.
class WaitForPass : public PlayStateNode {
public:
    void Start() override {
        ++Starts;
        RegisterHandlers([this](const Passed& move) { Taken.push_back(move.PlayerIdx()); });
    }

    int Starts = 0;
    std::vector<int> Taken;
};

} // namespace zelk::testing
