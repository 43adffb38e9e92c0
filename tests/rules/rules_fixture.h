// What the rule tests share: small content tables, a game on them inside a real session, and
// recorders for what the rules send out (cues, staged and queued play nodes, developer log lines).
//
// The book `Amberfall` has twelve cards, all foes of value 4 until a test replaces one; row 0 is
// dealt from ids 0 to 5 and row 1 from 6 to 11 unless a test deals otherwise. Every character deck
// holds the same four cards (an attack, an investigation, an overcome and a take-advantage card)
// until a test sets its own. The seat is a solitaire one: Tobrin, Idrelle, Caedmar, in turn order;
// a test may seat other characters. The stream's seed is chosen by each test (the dice it yields are
// worked out beside the test from the stream's definition).
#pragma once

#include "base/log.h"
#include "flow/cues.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "rules/rule_nodes.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk::testing {

// A play node that only names itself: what was asked for, with its arguments.
class ProbeNode : public PlayStateNode {
public:
    explicit ProbeNode(std::string text) : Text(std::move(text)) {}
    void Start() override { End(); }
    std::string StateName() const override { return Text; }
    const std::string Text;
};

class ProbeNodes : public RuleNodes {
public:
    Node PlayActionCard(CharacterId c, int a, int t, bool f) override {
        return Make("PlayActionCard", ToInt(c), a, t, f);
    }
    Node PlayActionCardOnRow(CharacterId c, int a, int t, bool f) override {
        return Make("PlayActionCardOnRow", ToInt(c), a, t, f);
    }
    Node PlayActionCardOnTargetAndAdjacent(CharacterId c, int a, int p, int s, int d, bool f) override {
        return Make("PlayActionCardOnTargetAndAdjacent", ToInt(c), a, p, s, d, f);
    }
    Node PlayActionCardOnTargets(CharacterId c, int a, std::vector<int> ids, bool f) override {
        std::string list;
        for (int id : ids)
            list += (list.empty() ? "" : " ") + std::to_string(id);
        return Make("PlayActionCardOnTargets", ToInt(c), a, list, f);
    }
    Node PlayActionCardOnTargets(CharacterId c, int a, std::vector<TargetAndDamage> targets,
                                 bool f) override {
        std::string list;
        for (const TargetAndDamage& target : targets)
            list += (list.empty() ? "" : " ") + std::to_string(target.CardId) + ":" +
                    std::to_string(target.Damage);
        return Make("PlayActionCardOnTargets", ToInt(c), a, list, f);
    }
    Node AdjustAvailableFate(int adjustment, bool force) override {
        return Make("AdjustAvailableFate", adjustment, force);
    }
    Node AdvanceTurn() override { return std::make_shared<ProbeNode>("AdvanceTurn"); }
    Node StartTurn(int turnIdx, bool skip) override { return Make("StartTurn", turnIdx, skip); }
    Node DisarmTalent(CharacterId c) override { return Make("DisarmTalent", ToInt(c)); }

private:
    template <class... Args>
    static Node Make(const char* name, const Args&... args) {
        std::string text = name;
        text += "(";
        bool first = true;
        ((text += (first ? "" : ",") + ToText(args), first = false), ...);
        return std::make_shared<ProbeNode>(text + ")");
    }
};

// Keeps every cue with how it was sent.
class RecordingCues : public CueOutlet {
public:
    struct Sent {
        bool Staged = false;
        zelk::Cue Cue;
    };

    CueHandle Enqueue(zelk::Cue cue) override { return Keep(false, std::move(cue)); }
    CueHandle Stage(zelk::Cue cue) override { return Keep(true, std::move(cue)); }
    void End(CueHandle) override {}
    void EndCurrent() override {}
    void TellPoll(int, bool) override {}

    // The cues of type T, in the order sent.
    template <class T>
    std::vector<T> All() const {
        std::vector<T> found;
        for (const Sent& sent : Cues)
            if (auto* cue = std::get_if<T>(&sent.Cue))
                found.push_back(*cue);
        return found;
    }
    // The variant index of each cue, to compare orders with `Index<T>()`.
    std::vector<std::size_t> Kinds() const {
        std::vector<std::size_t> kinds;
        for (const Sent& sent : Cues)
            kinds.push_back(sent.Cue.index());
        return kinds;
    }
    template <class T>
    static std::size_t Index() {
        return zelk::Cue(T{}).index();
    }

    std::vector<Sent> Cues;

private:
    CueHandle Keep(bool staged, zelk::Cue cue) {
        Cues.push_back({staged, std::move(cue)});
        return {static_cast<int>(Cues.size())};
    }
};

class LogLines {
public:
    LogLines()
        : _id(Log::AddListener([this](LogLevel, const std::string& line) { Lines.push_back(line); })) {}
    ~LogLines() { Log::RemoveListener(_id); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    bool Has(const std::string& line) const {
        return std::find(Lines.begin(), Lines.end(), line) != Lines.end();
    }
    std::vector<std::string> Lines;

private:
    int _id;
};

// A game on the test content inside its own session (the newest session is the current one).
class RulesTable {
public:
    RulesTable();
    ~RulesTable();
    RulesTable(const RulesTable&) = delete;
    RulesTable& operator=(const RulesTable&) = delete;

    // ---- content, changed before `Deal` ----
    BookDeck& Book() { return _tables->BookDecks[ToInt(BookId::Amberfall)]; }
    CharacterDeck& Deck(CharacterId id) { return _tables->CharacterDecks[ToInt(id)]; }
    void SetCard(TargetCard card) { Book().Cards[card.Id] = std::move(card); }
    template <class T, class... Args>
    void Give(int cardId, Args&&... args) {
        Book().Cards[cardId].Special = std::make_shared<T>(std::forward<Args>(args)...);
    }
    // Replaces card `card.Id` of the deck (the deck grows as needed).
    void SetAction(CharacterId deck, ActionCard card);

    // ---- the game ----
    // Installs the content and deals the rows by card id (default: 0-5 and 6-11).
    void Deal(const std::vector<int>& upper = {0, 1, 2, 3, 4, 5},
              const std::vector<int>& lower = {6, 7, 8, 9, 10, 11});
    // One seat of these characters, one turn each (two-player seats: see `SeatTwoPlayers`).
    void Seat(std::vector<CharacterId> characters);
    // Two seats of two characters each, sharing the first character's piles.
    void SeatTwoPlayers(std::vector<CharacterId> characters);
    void StartTurn(int turnIdx);
    Character& CharacterOf(CharacterId id) { return *game().GetCharacterForId(id, false); }
    GameState& game() { return session.GameState(); }
    const TargetCard& CardOf(int id) const {
        return StaticData::Get().BookDecks[ToInt(BookId::Amberfall)].Cards[id];
    }
    TargetState& StateOf(int id) { return *game().FindTargetState(id); }

    // ---- what the rules sent ----
    std::vector<std::string> Staged() const;
    std::vector<std::string> Queued() const;

    Session session;
    RecordingCues cues;
    ProbeNodes nodes;
    LogLines log;

private:
    std::unique_ptr<StaticData> _tables;
    std::unique_ptr<const StaticData> _previous;
    bool _installed = false;
};

class RulesTest : public ::testing::Test, public RulesTable {};

} // namespace zelk::testing
