// What the tests of the character abilities share: recorders of the play-flow nodes they ask for,
// a way to run a node on the table's sequencer, and the save and resume of a node through the table
// of saved classes.
#pragma once

#include "../effect_probe.h"
#include "../rules_fixture.h"
#include "play/node_registry.h"
#include "play/play_sequencer.h"
#include "rules/abilities/character_nodes.h"

#include <memory>
#include <string>

namespace zelk::testing {

class ProbeCharacterNodes : public CharacterNodes {
public:
    Node AssignDrawFromDiscard(bool self, int n) override { return Probe("AssignDrawFromDiscard", self, n); }
    Node DiscardAndDrawCards(int a, int b) override { return Probe("DiscardAndDrawCards", a, b); }
    Node DiscardToKeepCard(int a, int b, PlayerCardId k) override {
        return Probe("DiscardToKeepCard", a, b, ToInt(k.DeckId), k.CardId);
    }
    Node ActAfter(CharacterId c, SpecialAction a, CharacterId d, int card, int amount, int dice) override {
        return Probe("ActAfter", ToInt(c), ToInt(a), ToInt(d), card, amount, dice);
    }
    Node TakeNextTurn(CharacterId c, bool prompt) override { return Probe("TakeNextTurn", ToInt(c), prompt); }

private:
    template <class... Args>
    static Node Probe(const char* name, const Args&... args) {
        std::string text = std::string(name) + "(";
        bool first = true;
        ((text += (first ? "" : ",") + ToText(args), first = false), ...);
        return std::make_shared<ProbeNode>(text + ")");
    }
};

class CharacterTest : public RulesTest {
public:
    CharacterTest() { CharacterNodes::Install(&characterNodes); }
    ~CharacterTest() override { CharacterNodes::Install(nullptr); }

protected:
    PlaySequencer& Sequencer() { return session.PlaySequencer(); }
    // Makes the node current and starts it, as the sequencer would.
    template <class T>
    std::shared_ptr<T> Run(std::shared_ptr<T> node) {
        Sequencer().StageState(node);
        Sequencer().AdvanceIfReady();
        return node;
    }
    // Offers a move to the current node; true when a handler took it.
    template <class Move>
    bool Send(Move move, int playerIdx = -1) {
        move.SetPlayerIdx(playerIdx);
        return Sequencer().HandleMessage(move);
    }
    bool IsCurrent(const PlayStateNode& node) { return Sequencer().CurrentState().get() == &node; }

    // Writes the node's saved fields, reads them onto a new node of its class and resumes that one
    // as the current node, the way a loaded game does.
    std::shared_ptr<PlayStateNode> SaveAndResume(const PlayStateNode& node) {
        const NodeType* type = NodeRegistry::Find(node);
        EXPECT_NE(type, nullptr);
        std::string text = type->Write(node);
        std::shared_ptr<PlayStateNode> loaded = type->Make();
        JsonDocument document(text);
        type->Read(document.Root(), *loaded);
        Sequencer().SetCurrentState(loaded);
        loaded->SetSequencer(&Sequencer());
        loaded->SetRequiresRestart(true);
        cues.Cues.clear();
        Sequencer().ActivateAndRestart();
        return loaded;
    }
    // Seats two networked players of one character each; this device plays for seat 0.
    void SeatNetworked(CharacterId first, CharacterId second) {
        game().Players.assign(2, Player());
        game().Players[0].Characters.emplace_back(first);
        game().Players[1].Characters.emplace_back(second);
        game().TurnOrder = {{0, 0}, {1, 0}};
        game().NumberOfPlayers = 3; // not a two-player game: one character a seat
        game().Players.emplace_back();
        game().Players[2].Characters.emplace_back(CharacterId::Ilvaro);
        game().TurnOrder.emplace_back(2, 0);
        game().GameType = GameType::Lan;
        StartTurn(0);
    }

    ProbeCharacterNodes characterNodes;
    ProbeEffectNodes effectNodes;
};

} // namespace zelk::testing
