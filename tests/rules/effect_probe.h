// A recorder of the effect nodes that book cards ask for, and a name for any staged or queued node:
// a saved node class by its saved name and fields, a probe by what it was asked with.
#pragma once

#include "base/record.h"
#include "play/node_registry.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/player_action_helper.h"
#include "rules_fixture.h"

#include <string>
#include <vector>

namespace zelk::testing {

class ProbeEffectNodes : public EffectNodes {
public:
    ProbeEffectNodes() { EffectNodes::Install(this); }
    ~ProbeEffectNodes() override { EffectNodes::Install(nullptr); }
    ProbeEffectNodes(const ProbeEffectNodes&) = delete;
    ProbeEffectNodes& operator=(const ProbeEffectNodes&) = delete;

    Node DrawCards(int p, int c, int n) override { return Make("DrawCards", p, c, n); }
    Node DrawCards(CharacterId id, int n) override { return Make("DrawCards", EnumName(id), n); }
    Node AssignCardDraw(int t, int n, bool self) override { return Make("AssignCardDraw", t, n, self); }
    Node AssignCardDraw(int t, int n, int d, bool self) override {
        return Make("AssignCardDraw", t, n, d, self);
    }
    Node DrawFromDiscardToHand(CharacterId id) override {
        return Make("DrawFromDiscardToHand", EnumName(id));
    }
    Node ChooseDrawFromDeckOrDiscard(CharacterId id, int n) override {
        return Make("ChooseDrawFromDeckOrDiscard", EnumName(id), n);
    }
    Node ChooseDrawOrGainFate(CharacterId id, int n, int f) override {
        return Make("ChooseDrawOrGainFate", EnumName(id), n, f);
    }
    Node BeerAtBrewies() override { return Make("BeerAtBrewies"); }
    Node DiscardTypeCard(ActionType type) override { return Make("DiscardTypeCard", EnumName(type)); }
    Node DiscardCardFromList(CharacterId id, std::vector<PlayerCardId> options) override {
        std::string list;
        for (const PlayerCardId& card : options)
            list += (list.empty() ? "" : " ") + std::to_string(card.CardId);
        return Make("DiscardCardFromList", EnumName(id), list);
    }
    Node PlayerDiscardTypeCard(ActionType type, CharacterId id) override {
        return Make("PlayerDiscardTypeCard", EnumName(type), EnumName(id));
    }
    Node AssignDiscardEntireHand() override { return Make("AssignDiscardEntireHand"); }
    Node ApplyEffectDamage(int t, int n) override { return Make("ApplyEffectDamage", t, n); }
    Node ApplyEffectDamage(int t, int n, int d, DiceRollType type) override {
        return Make("ApplyEffectDamage", t, n, d, EnumName(type));
    }
    Node DistributeHits(TargetType type, int n) override { return Make("DistributeHits", EnumName(type), n); }
    Node UseOneDamageTalent(CharacterId id, bool forward, TargetType type, int n) override {
        return Make("UseOneDamageTalent", EnumName(id), forward, EnumName(type), n);
    }
    Node EndGameDefeat() override { return Make("EndGameDefeat"); }

private:
    static std::string Text(const std::string& value) { return value; }
    static std::string Text(const char* value) { return value; }
    static std::string Text(bool value) { return value ? "true" : "false"; }
    static std::string Text(int value) { return std::to_string(value); }

    template <class... Args>
    static Node Make(const char* name, const Args&... args) {
        std::string text = std::string(name) + "(";
        bool first = true;
        ((text += (first ? "" : ",") + Text(args), first = false), ...);
        return std::make_shared<ProbeNode>(text + ")");
    }
};

// "MoveTypeCard{...saved fields...}" for a saved node class, the probe's text otherwise.
inline std::string Describe(const PlayStateNode& node) {
    if (const NodeType* type = NodeRegistry::Find(node))
        return std::string(type->Name) + type->Write(node);
    return node.StateName();
}

inline std::vector<std::string> Describe(const PlaySequencer::Nodes& nodes) {
    std::vector<std::string> texts;
    for (const auto& node : nodes)
        texts.push_back(Describe(*node));
    return texts;
}

// A game on the test content with a recorder of the effect nodes. Content changes go before
// `Deal`, table changes after it.
struct Table : RulesTable {
    ProbeEffectNodes effects;

    std::vector<std::string> StagedNodes() { return Describe(session.PlaySequencer().GetStagedStates()); }
    std::vector<std::string> QueuedNodes() { return Describe(session.PlaySequencer().GetSequenceStates()); }
    void Remove(int cardId) { ASSERT_TRUE(PlayerActionHelper::RemoveTarget(CardOf(cardId))); }
    void Hand(CharacterId id, const std::vector<int>& cards) {
        std::vector<PlayerCardId>& hand = *game().GetHandForCharacterId(id);
        hand.clear();
        for (int card : cards)
            hand.emplace_back(id, card);
    }
    std::string Fate(int amount) { return nodes.AdjustAvailableFate(amount, false)->StateName(); }
    // Makes the node current and starts it; nothing else starts, so what it stages waits at the
    // front of the queue once it ends.
    void StartNow(const std::shared_ptr<PlayStateNode>& node) {
        PlaySequencer& sequencer = session.PlaySequencer();
        node->SetSequencer(&sequencer);
        sequencer.SetCurrentState(node);
        node->TryStart();
    }
    // Takes the last staged node off the stack and starts it.
    void StartLastStaged() {
        std::vector<std::shared_ptr<PlayStateNode>>& stack = session.PlaySequencer().CurrentStack();
        ASSERT_FALSE(stack.empty());
        std::shared_ptr<PlayStateNode> node = stack.back();
        stack.pop_back();
        StartNow(node);
    }
    bool NodeIsCurrent() { return session.PlaySequencer().CurrentState() != nullptr; }
    void ClearNodes() {
        session.PlaySequencer().CurrentStack().clear();
        session.PlaySequencer().CurrentQueue().clear();
    }
};

// ---- the removal hooks: what each stages, enqueues or does at once ----

} // namespace zelk::testing
