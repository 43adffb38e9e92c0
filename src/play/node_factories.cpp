// The factories through which the rule routines and the abilities make the play flow's nodes.
#include "play/after_play_nodes.h"
#include "play/card_play_nodes.h"
#include "play/discard_nodes.h"
#include "play/hand_nodes.h"
#include "play/play_nodes.h"
#include "play/setup_nodes.h"
#include "play/showdown_nodes.h"
#include "play/table_effect_nodes.h"
#include "play/talent_nodes.h"
#include "play/turn_nodes.h"
#include "rules/abilities/character_nodes.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/rule_nodes.h"

namespace zelk {

namespace {

// Each method carries the name of the node class it makes, so inside the class the bare name means
// the method. The `zelk::` prefix is what makes `make_shared` find the node class.
class PlayRuleNodes final : public RuleNodes {
public:
    Node PlayActionCard(CharacterId characterId, int actionId, int targetId, bool ignoreFate) override {
        return std::make_shared<zelk::PlayActionCard>(characterId, actionId, targetId, ignoreFate);
    }
    Node PlayActionCardOnRow(CharacterId characterId, int actionId, int targetId, bool ignoreFate) override {
        return std::make_shared<zelk::PlayActionCardOnRow>(characterId, actionId, targetId, ignoreFate);
    }
    Node PlayActionCardOnTargetAndAdjacent(CharacterId characterId, int actionId, int primaryTarget,
                                           int secondaryTarget, int secondaryDamage,
                                           bool ignoreFate) override {
        return std::make_shared<zelk::PlayActionCardOnTargetAndAdjacent>(
            characterId, actionId, primaryTarget, secondaryTarget, secondaryDamage, ignoreFate);
    }
    // The two overloads differ only in the element type of the list: plain ids here, ids with
    // damage in the next one. A bare `{}` as the list would fit both and not compile. The list is
    // taken by value and moved on, so it is not copied a second time.
    Node PlayActionCardOnTargets(CharacterId characterId, int actionId, std::vector<int> targetIds,
                                 bool ignoreFate) override {
        return std::make_shared<zelk::PlayActionCardOnTargets>(characterId, actionId, std::move(targetIds),
                                                               ignoreFate);
    }
    Node PlayActionCardOnTargets(CharacterId characterId, int actionId, std::vector<TargetAndDamage> targets,
                                 bool ignoreFate) override {
        return std::make_shared<zelk::PlayActionCardOnTargets>(characterId, actionId, std::move(targets),
                                                               ignoreFate);
    }
    Node AdjustAvailableFate(int adjustment, bool force) override {
        return std::make_shared<zelk::AdjustAvailableFate>(adjustment, force);
    }
    Node AdvanceTurn() override { return std::make_shared<zelk::AdvanceTurn>(); }
    Node StartTurn(int turnIdx, bool skipTurnChangeIndicator) override {
        return std::make_shared<zelk::StartTurn>(turnIdx, skipTurnChangeIndicator);
    }
    Node DisarmTalent(CharacterId characterId) override {
        return std::make_shared<zelk::DisarmTalent>(characterId);
    }
};

// Makes the nodes for effects on hands, discards, damage and the end of the game. A method only
// constructs its node and returns it; nothing is queued or started here, so that is left to the
// caller.
class PlayEffectNodes final : public EffectNodes {
public:
    Node DrawCards(int playerIdx, int characterIdx, int count) override {
        return std::make_shared<zelk::DrawCards>(playerIdx, characterIdx, count);
    }
    // Names the character directly, where the form above takes the two seat indexes. The number of
    // arguments picks the overload, so `DrawCards(id, 2)` always comes here.
    Node DrawCards(CharacterId characterId, int count) override {
        return std::make_shared<zelk::DrawCards>(characterId, count);
    }
    // The constructor behind this form passes 0 dice on, so the number of draws to share out is
    // `numberOfCards` alone.
    Node AssignCardDraw(int targetCardId, int numberOfCards, bool includeSelf) override {
        return std::make_shared<zelk::AssignCardDraw>(targetCardId, numberOfCards, includeSelf);
    }
    // The dice come on top of the fixed cards: `numberOfCards` 2 and a roll totalling 3 give 5
    // draws to share out. `dice` stands before `includeSelf`, and as an int and a bool convert
    // into each other, swapped arguments would still compile.
    Node AssignCardDraw(int targetCardId, int numberOfCards, int dice, bool includeSelf) override {
        return std::make_shared<zelk::AssignCardDraw>(targetCardId, numberOfCards, dice, includeSelf);
    }
    Node DrawFromDiscardToHand(CharacterId characterId) override {
        return std::make_shared<zelk::DrawFromDiscardToHand>(characterId);
    }
    Node ChooseDrawFromDeckOrDiscard(CharacterId drawCharacterId, int numberOfDraws) override {
        return std::make_shared<zelk::ChooseDrawFromDeckOrDiscard>(drawCharacterId, numberOfDraws);
    }
    // `cardDraws` and `fate` are both ints, so their order matters: the second argument sets the
    // cards drawn and the third goes to the node's `_fps`.
    Node ChooseDrawOrGainFate(CharacterId drawCharacterId, int cardDraws, int fate) override {
        return std::make_shared<zelk::ChooseDrawOrGainFate>(drawCharacterId, cardDraws, fate);
    }
    // The class sits in the nested namespace `PlayState`, so its name is qualified with that
    // instead of `zelk::`. `DiscardToKeepCard` further down is made in the same way.
    Node BeerAtBrewies() override { return std::make_shared<PlayState::BeerAtBrewies>(); }
    Node DiscardTypeCard(ActionType actionType) override {
        return std::make_shared<zelk::DiscardTypeCard>(actionType);
    }
    Node DiscardCardFromList(CharacterId deckId, std::vector<PlayerCardId> options) override {
        return std::make_shared<zelk::DiscardCardFromList>(deckId, std::move(options));
    }
    Node PlayerDiscardTypeCard(ActionType actionType, CharacterId characterId) override {
        return std::make_shared<zelk::PlayerDiscardTypeCard>(actionType, characterId);
    }
    Node AssignDiscardEntireHand() override { return std::make_shared<zelk::AssignDiscardEntireHand>(); }
    Node ApplyEffectDamage(int targetId, int amount) override {
        return std::make_shared<zelk::ApplyEffectDamage>(targetId, amount);
    }
    // The longer form adds dice and the type to roll them as. `amount` and `dice` are neighbouring
    // ints, so the compiler will not notice if they are exchanged.
    Node ApplyEffectDamage(int targetId, int amount, int dice, DiceRollType rollType) override {
        return std::make_shared<zelk::ApplyEffectDamage>(targetId, amount, dice, rollType);
    }
    Node DistributeHits(TargetType targetType, int numHits) override {
        return std::make_shared<zelk::DistributeHits>(targetType, numHits);
    }
    Node UseOneDamageTalent(CharacterId characterId, bool forward, TargetType type, int damage) override {
        return std::make_shared<zelk::UseOneDamageTalent>(characterId, forward, type, damage);
    }
    Node EndGameDefeat() override { return std::make_shared<zelk::EndGameDefeat>(); }
};

// Makes the nodes that the character abilities ask for through their own interface,
// `CharacterNodes`, apart from the effect nodes above.
class PlayCharacterNodes final : public CharacterNodes {
public:
    // The flag comes before the count here, the reverse of `AssignCardDraw`, where the bool is
    // last.
    Node AssignDrawFromDiscard(bool canTargetSelf, int numberOfCards) override {
        return std::make_shared<zelk::AssignDrawFromDiscard>(canTargetSelf, numberOfCards);
    }
    Node DiscardAndDrawCards(int minCards, int maxCards) override {
        return std::make_shared<zelk::DiscardAndDrawCards>(minCards, maxCards);
    }
    Node DiscardToKeepCard(int minCards, int maxCards, PlayerCardId keepCard) override {
        return std::make_shared<PlayState::DiscardToKeepCard>(minCards, maxCards, keepCard);
    }
    Node ActAfter(CharacterId characterId, SpecialAction action, CharacterId actionDeck, int actionCardId,
                  int amount, int dice) override {
        return std::make_shared<zelk::ActAfter>(characterId, action, actionDeck, actionCardId, amount, dice);
    }
    Node TakeNextTurn(CharacterId characterId, bool prompt) override {
        return std::make_shared<zelk::TakeNextTurn>(characterId, prompt);
    }
};

// These three objects are handed out by address, so they have to last as long as the program does.
// They stand above `g_installed` because objects in one source file are initialized in the order
// of their definitions, and its initializer already calls `InstallPlayNodes`. Initializers in
// other source files have no such order and cannot count on the factories being there.
PlayRuleNodes g_ruleNodes;
PlayEffectNodes g_effectNodes;
PlayCharacterNodes g_characterNodes;

// Installed as soon as the play flow is linked, and again by the session's first set-up.
const bool g_installed = (InstallPlayNodes(), true);

} // namespace

// Passes the same three addresses on every call, which is why the call at load time and the later
// one from the session can both happen. A new factory interface needs its own object above and its
// own line here.
void InstallPlayNodes() {
    RuleNodes::Install(&g_ruleNodes);
    EffectNodes::Install(&g_effectNodes);
    CharacterNodes::Install(&g_characterNodes);
}

} // namespace zelk
