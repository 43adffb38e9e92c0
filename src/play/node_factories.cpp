// The factories through which the rule routines and the abilities make the play flow's nodes.
#include "play/card_play_nodes.h"
#include "play/other_nodes.h"
#include "play/play_nodes.h"
#include "play/setup_nodes.h"
#include "play/turn_nodes.h"
#include "rules/rule_nodes.h"

namespace zelk {

namespace {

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
        return std::make_shared<play::DisarmTalent>(characterId);
    }
};

PlayRuleNodes g_ruleNodes;

// Installed as soon as the play flow is linked, and again by the session's first set-up.
const bool g_installed = (InstallPlayNodes(), true);

} // namespace

void InstallPlayNodes() {
    RuleNodes::Install(&g_ruleNodes);
}

} // namespace zelk
