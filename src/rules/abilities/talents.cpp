/*
 * Decides for each deck's talent whether it can be used now, and builds the play node that carries
 * it out. `CanBePlayed` only reads the game state, often through the static `FindTargets` of the
 * same node class that `CreatePlayState` builds. The two methods of a talent therefore have to
 * agree on character, target type, direction and amounts; otherwise a talent could be offered that
 * its node cannot carry out. Armed talents ask instead whether they are ready already, and counter
 * talents have no condition.
 */
#include "rules/abilities/talents.h"

#include "model/cards.h"
#include "model/game_state.h"
#include "play/talent_nodes.h"
#include "rules/abilities/ability_support.h"
#include "rules/rule_content.h"

namespace zelk {

namespace {

using ability::ScanBySlot;

const TargetCard* CardOf(const GameState& game, const TargetState& state) {
    return FindBookCard(game, state.CardId);
}

// A state whose book card is not found is of no type, so callers need no null check of their own.
bool Is(const GameState& game, const TargetState& state, TargetType type) {
    const TargetCard* card = CardOf(game, state);
    return card && card->Type == type;
}

// Among the foes that `take` lets in, those of the highest damage decide, in scan order: a higher
// damage replaces the answer with its own test, an equal one is tried only while the answer is no.
template <class Take, class Test>
bool HighestDamageFoePasses(const GameState& game, Take&& take, Test&& test) {
    // Starts below zero so that an undamaged foe can also be the highest; with no foe let in, the
    // answer stays no. Example: foes with damage 1 (passes), 3 (fails) and 3 (passes) give yes,
    // then no, then yes. The foe with damage 1 no longer counts once a 3 is seen, even if both 3s
    // fail.
    int highest = -1;
    bool passes = false;
    for (const TargetState* state : ScanBySlot(game)) {
        if (!Is(game, *state, TargetType::Foe) || !take(*state))
            continue;
        if (state->Damage > highest) {
            highest = state->Damage;
            passes = test(*state);
        } else if (state->Damage == highest && !passes) {
            passes = test(*state);
        }
    }
    return passes;
}

// Asks the finder of the node class itself and drops the targets it reports, since only the yes or
// no matters here. The finder takes type, direction, character, while the node's constructor takes
// character, direction, type; keep the values of both calls the same when changing a talent.
bool OneDamageTalentCanBePlayed(const GameState& game, TargetType type, bool forward,
                                CharacterId characterId) {
    const TargetState* upper = nullptr;
    const TargetState* lower = nullptr;
    return UseOneDamageTalent::FindTargets(game, type, forward, characterId, 1, upper, lower);
}

} // namespace

// ---- deck 0 ----
bool WizardPI::CanBePlayed(const GameState& game) const {
    return game.TargetsRemainOfType(TargetType::Obstacle) || game.TargetsRemainOfType(TargetType::Advantage);
}
std::shared_ptr<PlayStateNode> WizardPI::CreatePlayState() const {
    return std::make_shared<UseTalentWizardPi>();
}

// ---- deck 1 ----
bool SIDetective::CanBePlayed(const GameState& game) const {
    return OneDamageTalentCanBePlayed(game, TargetType::Case, false, CharacterId::IdrelleVantosk);
}
std::shared_ptr<PlayStateNode> SIDetective::CreatePlayState() const {
    return std::make_shared<UseOneDamageTalent>(CharacterId::IdrelleVantosk, false, TargetType::Case);
}

// ---- deck 2 ----
bool HolyKnight::CanBePlayed(const GameState& game) const {
    // Arming again while the talent is still ready would gain nothing, so it is refused until the
    // readiness has been used.
    return !game.TalentForCharacterIsReady(CharacterId::CaedmarDunmoral);
}
std::shared_ptr<PlayStateNode> HolyKnight::CreatePlayState() const {
    return std::make_shared<ArmTalent>(CharacterId::CaedmarDunmoral);
}

// ---- deck 3 ----
bool ArcaneReporter::CanBePlayed(const GameState& game) const {
    return OneDamageTalentCanBePlayed(game, TargetType::Case, true, CharacterId::PerrisaValcazar);
}
std::shared_ptr<PlayStateNode> ArcaneReporter::CreatePlayState() const {
    return std::make_shared<UseOneDamageTalent>(CharacterId::PerrisaValcazar, true, TargetType::Case);
}

// ---- deck 4 ----
bool LeadersOfThePack::CanBePlayed(const GameState& game) const {
    // The foe count is tested first, so the search is skipped when no foe is left.
    return game.FoesRemaining > 0 &&
           OneDamageTalentCanBePlayed(game, TargetType::Foe, false, CharacterId::JoralAndOrsolva);
}
std::shared_ptr<PlayStateNode> LeadersOfThePack::CreatePlayState() const {
    return std::make_shared<UseOneDamageTalent>(CharacterId::JoralAndOrsolva, false, TargetType::Foe);
}

// ---- deck 5 ----
bool SawedOffShotgun::CanBePlayed(const GameState& game) const {
    return game.FoesRemaining > 0 &&
           OneDamageTalentCanBePlayed(game, TargetType::Foe, true, CharacterId::KesrielVornay);
}
std::shared_ptr<PlayStateNode> SawedOffShotgun::CreatePlayState() const {
    return std::make_shared<UseOneDamageTalent>(CharacterId::KesrielVornay, true, TargetType::Foe);
}

// ---- deck 6: heal 1 from a foe of the highest damage, 2 on a case ----
bool ForensicPathologist::CanBePlayed(const GameState& game) const {
    // Foes without damage are left out, as there is nothing to heal. Of the rest only the highest
    // damage is asked: with foes at 4 and 2, a 4 that cannot be healed makes the talent unusable
    // even if the 2 could be.
    bool source = HighestDamageFoePasses(
        game, [](const TargetState& state) { return state.Damage > 0; },
        [&](const TargetState& state) { return game.CanTargetBeHealedByEffect(state, state.Damage); });
    if (!source)
        return false;
    // One active case that can take the damage is enough. The 2 tested here is the amount handed
    // to the node below.
    for (const TargetState* state : ScanBySlot(game))
        if (!state->Inactive && Is(game, *state, TargetType::Case) &&
            game.CanTargetBeDamagedByEffect(*state, CharacterId::PellamDrummet, state->Damage, 2))
            return true;
    return false;
}
std::shared_ptr<PlayStateNode> ForensicPathologist::CreatePlayState() const {
    // The closing flags follow the side the foe is on: true, false here, where the foe is the
    // source, and false, true in `ItHurtsToBeThisGood`, where the foe receives the damage. Swap
    // them together with the types.
    return std::make_shared<UseTalentMoveDamage>(CharacterId::PellamDrummet, TargetType::Foe, 1,
                                                 TargetType::Case, 2, true, false);
}

// ---- deck 7 ----
bool AgnosticKnight::CanBePlayed(const GameState& game) const {
    // Usable at 12 fate, refused from 13 on.
    return game.AvailableFate < 13;
}
std::shared_ptr<PlayStateNode> AgnosticKnight::CreatePlayState() const {
    return std::make_shared<UseTalentAgnosticKnight>();
}

// ---- deck 8 ----
bool ApprenticeWizard::CanBePlayed(const GameState& game) const {
    return !game.TalentForCharacterIsReady(CharacterId::LunessaDunmoral);
}
std::shared_ptr<PlayStateNode> ApprenticeWizard::CreatePlayState() const {
    return std::make_shared<ArmTalent>(CharacterId::LunessaDunmoral);
}

// ---- deck 9: heal 1 from a case, 2 on a foe of the highest damage ----
bool ItHurtsToBeThisGood::CanBePlayed(const GameState& game) const {
    if (game.FoesRemaining <= 0)
        return false;
    bool source = false;
    // The source can be any active case with damage that may be healed; unlike the foes, cases are
    // not ranked by damage.
    for (const TargetState* state : ScanBySlot(game))
        if (!state->Inactive && state->Damage > 0 && Is(game, *state, TargetType::Case) &&
            game.CanTargetBeHealedByEffect(*state, state->Damage))
            source = true;
    if (!source)
        return false;
    // Every foe is let in, damaged or not: if all stand at 0, each of them ties for the highest
    // and one that can take 2 damage is enough. With foes at 0 and 3, only the 3 is asked.
    return HighestDamageFoePasses(
        game, [](const TargetState&) { return true; },
        [&](const TargetState& state) {
            return game.CanTargetBeDamagedByEffect(state, CharacterId::TesmirOquendal, state.Damage, 2);
        });
}
std::shared_ptr<PlayStateNode> ItHurtsToBeThisGood::CreatePlayState() const {
    return std::make_shared<UseTalentMoveDamage>(CharacterId::TesmirOquendal, TargetType::Case, 1,
                                                 TargetType::Foe, 2, false, true);
}

// ---- deck 10 ----
bool CaptainOfTheWardens::CanBePlayed(const GameState& game) const {
    // The list is filled only to see whether it is empty; it is not passed on to the node.
    std::vector<TargetState> targets;
    UseCaptainOfTheWardensTalent::FindTargets(game, CharacterId::SeralindBenvarra, targets);
    return !targets.empty();
}
std::shared_ptr<PlayStateNode> CaptainOfTheWardens::CreatePlayState() const {
    return std::make_shared<UseCaptainOfTheWardensTalent>(CharacterId::SeralindBenvarra);
}

// ---- deck 11 ----
bool FooDog::CanBePlayed(const GameState& game) const {
    // Bounded by both the player count and the size of the list, so a count larger than the list
    // cannot read past its end. One card in any hand is enough for a yes.
    for (int playerIdx = 0;
         playerIdx < game.NumberOfPlayers && playerIdx < static_cast<int>(game.Players.size()); ++playerIdx)
        for (const Character& character : game.Players[playerIdx].Characters)
            // The seat's hand: in two-player seats the second character plays from the first's.
            if (const Character* holder = ability::PileHolder(game, character.Id);
                holder && !holder->Hand.empty())
                return true;
    return false;
}
std::shared_ptr<PlayStateNode> FooDog::CreatePlayState() const {
    return std::make_shared<UseFooDogTalent>();
}

// ---- deck 12 ----
bool SunGodForHire::CanBePlayed(const GameState& game) const {
    std::vector<TargetState> targets;
    // The 2 and 1 have to stay the same as in the constructor call below, so that the check and
    // the node work with equal values.
    return game.FoesRemaining > 0 &&
           UseAddDamageTalent::FindTargets(game, TargetType::Foe, CharacterId::Azurak, 2, 1, targets);
}
std::shared_ptr<PlayStateNode> SunGodForHire::CreatePlayState() const {
    return std::make_shared<UseAddDamageTalent>(CharacterId::Azurak, TargetType::Foe, 2, 1);
}

// ---- decks 13 and 14: counters ----
bool CoverFire::CanBePlayed(const GameState&) const {
    // There is no target to look for, so the counter can be raised at any time.
    return true;
}
std::shared_ptr<PlayStateNode> CoverFire::CreatePlayState() const {
    return std::make_shared<IncrementTalentCounter>(CharacterId::HaldisStalbrand);
}
bool GhostMagnet::CanBePlayed(const GameState&) const {
    return true;
}
std::shared_ptr<PlayStateNode> GhostMagnet::CreatePlayState() const {
    return std::make_shared<IncrementTalentCounter>(CharacterId::UlbrechtHarrowfen);
}

// ---- deck 15 ----
bool MantleOfWinter::CanBePlayed(const GameState& game) const {
    for (int row = 0; row < 2; ++row) {
        int length = game.GetRowLength(row);
        // A row needs at least two cards to count: a lone undamaged foe does not make the talent
        // usable, while the same foe beside any other card does.
        if (length < 2)
            continue;
        for (int slot = 0; slot < length && slot < 6; ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || state->Inactive)
                continue;
            // The first undamaged case or foe settles the answer. A damaged one is passed over,
            // and so are cards of other types.
            if ((Is(game, *state, TargetType::Case) || Is(game, *state, TargetType::Foe)) &&
                state->Damage == 0)
                return true;
        }
    }
    return false;
}
std::shared_ptr<PlayStateNode> MantleOfWinter::CreatePlayState() const {
    return std::make_shared<UseTalentMantleOfWinter>();
}

// ---- deck 16 ----
bool PowerOfTheLady::CanBePlayed(const GameState& game) const {
    // Refused while the earlier arming is still unused, as for the other armed talents.
    return !game.TalentForCharacterIsReady(CharacterId::WinterLadyLunessa);
}
std::shared_ptr<PlayStateNode> PowerOfTheLady::CreatePlayState() const {
    return std::make_shared<ArmTalent>(CharacterId::WinterLadyLunessa);
}

} // namespace zelk
