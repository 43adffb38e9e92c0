// The play nodes that the rule routines start: made through a factory that the play flow installs.
//
// The card plays, the fate change, the end and start of a turn and the disarming of a talent are
// play nodes of the play flow, which lies above the rules. The rules name them only through this
// interface: the play flow installs its implementation at start-up, and a test or tool may install
// its own. Whether a node is staged or enqueued stays with the rule that asks for it.
#pragma once

#include "model/enums.h"
#include "model/records.h"

#include <memory>
#include <vector>

namespace zelk {

class PlayStateNode;

class RuleNodes {
public:
    using Node = std::shared_ptr<PlayStateNode>;

    virtual ~RuleNodes() = default;

    // The card plays (the node's `ignoreFate` receives the play's `ignoreCost`).
    virtual Node PlayActionCard(CharacterId characterId, int actionId, int targetId, bool ignoreFate) = 0;
    virtual Node PlayActionCardOnRow(CharacterId characterId, int actionId, int targetId,
                                     bool ignoreFate) = 0;
    virtual Node PlayActionCardOnTargetAndAdjacent(CharacterId characterId, int actionId, int primaryTarget,
                                                   int secondaryTarget, int secondaryDamage,
                                                   bool ignoreFate) = 0;
    virtual Node PlayActionCardOnTargets(CharacterId characterId, int actionId, std::vector<int> targetIds,
                                         bool ignoreFate) = 0;
    virtual Node PlayActionCardOnTargets(CharacterId characterId, int actionId,
                                         std::vector<TargetAndDamage> targets, bool ignoreFate) = 0;
    // Available fate becomes min(13, available + adjustment), or min(13, adjustment) when forced.
    virtual Node AdjustAvailableFate(int adjustment, bool force) = 0;
    virtual Node AdvanceTurn() = 0;
    virtual Node StartTurn(int turnIdx, bool skipTurnChangeIndicator) = 0;
    virtual Node DisarmTalent(CharacterId characterId) = 0;

    // The factory in use; none until the play flow (or a test) installs one. Not owned.
    static RuleNodes* Current();
    static void Install(RuleNodes* nodes);
};

} // namespace zelk
