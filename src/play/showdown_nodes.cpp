/*
 * Plays out the last phase of a game, from a vote on entering it to the result screen. The vote
 * can be bypassed, since running out of fate brings on BeginShowdown directly. That node marks the
 * record and settles the lead, then RunShowdown takes a single roll per node and queues a
 * successor until no target can be rolled on. ShowdownLead decides which device gets the prompt
 * and whose roll is accepted, and AvailableFate limits the options that can be chosen.
 */
#include "play/showdown_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "play/setup_nodes.h"
#include "play/turn_nodes.h"
#include "rules/player_action_helper.h"
#include "session/game_stats.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>

namespace zelk {

using namespace play;

// ---- EnterShowdownPoll ----

void EnterShowdownPoll::Start() {
    RegisterHandlers(&EnterShowdownPoll::OnResponse);
    GameState& game = Game();
    for (int seat = 0; seat < game.NumberOfPlayers && seat < 5; ++seat) {
        _responses[static_cast<std::size_t>(seat)] = false;
        _receivedResponse[static_cast<std::size_t>(seat)] = false;
    }
    Log::Info("Entering the showdown poll, prompted by player {0}", game.ActivePlayerIdx);
    // Asking counts as a yes, so with three seats only two answers are still awaited.
    if (game.ActivePlayerIdx >= 0 && game.ActivePlayerIdx < 5) {
        _responses[static_cast<std::size_t>(game.ActivePlayerIdx)] = true;
        _receivedResponse[static_cast<std::size_t>(game.ActivePlayerIdx)] = true;
    }
    _promptState = Show(cue::PromptPollEnterShowdown{.AskingPlayer = game.ActivePlayerIdx,
                                                     .Asking = game.ActiveCharacterId()});
}

void EnterShowdownPoll::OnResponse(const ShowdownPollResponse& message) {
    GameState& game = Game();
    int seat = TheSession().SenderSeat(message);
    // The seat indexes the vote arrays below, so a sender without a seat must be turned away
    // first.
    if (seat < 0 || seat >= std::min(game.NumberOfPlayers, 5))
        return void(Refuse(message, "a vote from no seat"));
    // The first vote of a seat stands; a repeated message cannot change it.
    if (_receivedResponse[static_cast<std::size_t>(seat)])
        return void(Refuse(message, "the seat has voted"));
    Cues().TellPoll(seat, message.Response);
    _responses[static_cast<std::size_t>(seat)] = message.Response;
    _receivedResponse[static_cast<std::size_t>(seat)] = true;
    // The result waits for all seats even when a no is already in. If seat 0 asked and seat 2
    // refuses, nothing is decided until seat 1 has answered too.
    bool all = true;
    bool yes = true;
    for (int s = 0; s < game.NumberOfPlayers && s < 5; ++s) {
        if (!_receivedResponse[static_cast<std::size_t>(s)])
            Log::Info("Player {0} has not yet responded.", s);
        all = all && _receivedResponse[static_cast<std::size_t>(s)];
        yes = yes && _responses[static_cast<std::size_t>(s)];
    }
    Log::Info("Received response from player {0}. Received all = {1}", seat, all);
    if (!all)
        return;
    // The showdown needs every seat to agree. A single no goes back to the turn of the same turn
    // index.
    if (yes)
        EnqueueState(std::make_shared<BeginShowdown>());
    else
        StageState(std::make_shared<StartTurn>(game.TurnIdx, true));
    End();
}

void EnterShowdownPoll::EndGame() {
    End();
}

// ---- BeginShowdown ----

void BeginShowdown::Start() {
    RegisterHandlers(&BeginShowdown::OnCharactersSelected);
    Session& session = TheSession();
    GameState& game = session.GameState();
    // From here on DrawCards deals nothing and AdjustAvailableFate no longer starts a showdown of
    // its own.
    game.InShowdown = true;
    Show(cue::SetupShowdown{});
    // In a network game one seat names the lead and the others wait for its message, so the node
    // stays current on each device until that arrives.
    if (game.IsNetworkGame()) {
        if (session.CurrentLocalPlayerIdx == game.TobrinPlayer) {
            cue::PromptSelectCharacters prompt{.TitleDomain = StringDomain::UI,
                                               .TitleKey = "Showdown-Lead-Title",
                                               .PromptKey = "Showdown-Lead-Instructions",
                                               .MinCharacters = 1,
                                               .MaxCharacters = 1,
                                               .IncludeSelf = true,
                                               .SelectPlayers = true,
                                               .CanCancel = false,
                                               .Eligible = game.TurnOrder};
            Show(std::move(prompt));
        } else {
            _waitState = Show(cue::WaitWithMessage{.Key = "Showdown-Lead-Wait", .Args = {}});
        }
        return;
    }
    // Without a network there is no prompt: the character now at this device leads, and the node
    // ends at once.
    game.ShowdownLead = session.CurrentLocalCharacterId();
    EnqueueState(std::make_shared<RunShowdown>(true));
    End();
}

void BeginShowdown::OnCharactersSelected(const CharactersSelected& message) {
    Session& session = TheSession();
    GameState& game = session.GameState();
    if (!FromSeat(message, game.TobrinPlayer))
        return;
    // The choice must be one entry of the turn order, which also guarantees that the search for
    // its index below succeeds.
    if (message.Characters.size() != 1 || std::find(game.TurnOrder.begin(), game.TurnOrder.end(),
                                                    message.Characters[0]) == game.TurnOrder.end())
        return void(Refuse(message, "not one character of the turn order"));
    EndView(_waitState);
    Turn lead = message.Characters[0];
    game.ShowdownLead = game.GetCharacterId(lead.PlayerIdx, lead.CharacterIdx);
    // The turn moves to the lead's entry: with an order of (1,0), (0,0), (2,0) and lead (2,0) the
    // index becomes 2.
    game.TurnIdx = static_cast<int>(std::find(game.TurnOrder.begin(), game.TurnOrder.end(), lead) -
                                    game.TurnOrder.begin());
    // The active seat follows the lead, so that the rolls are logged under the lead's character.
    game.ActivePlayerIdx = lead.PlayerIdx;
    game.ActiveCharacterIdx = lead.CharacterIdx;
    game.ClearLockedCard();
    // The device's own seat moves as well, because RunShowdown compares the lead with the local
    // character to choose between prompt and wait.
    if (game.IsLocalGame()) {
        session.CurrentLocalPlayerIdx = lead.PlayerIdx;
        session.CurrentLocalCharacterIdx = lead.CharacterIdx;
    }
    EnqueueState(std::make_shared<RunShowdown>(true));
    End();
}

// Only a device that shows the wait ends its node here; one without a wait handle stays current.
void BeginShowdown::EndGame() {
    if (_waitState) {
        EndView(_waitState);
        End();
    }
}

// ---- RunShowdown ----

namespace {

const std::vector<ShowdownOption>* OptionsFor(const GameState& game, const TargetCard& card) {
    const BookDeck& book = game.BookDeck();
    if (game.ShowdownIdx < 0 || game.ShowdownIdx >= static_cast<int>(book.Showdowns.size()))
        return nullptr;
    const Showdown& showdown = book.Showdowns[static_cast<std::size_t>(game.ShowdownIdx)];
    // Whatever is not a case gets the foe options, so the type must be tested beforehand, as
    // CanRoll does through Rollable.
    return card.Type == TargetType::Case ? &showdown.CaseOptions : &showdown.FoeOptions;
}

bool Rollable(const GameState& game, const TargetState& state) {
    const BookDeck& book = game.BookDeck();
    if (game.ShowdownIdx < 0 || game.ShowdownIdx >= static_cast<int>(book.Showdowns.size()))
        return false;
    // The showdown card has options for cases and foes only.
    if (!game.CardOf(state).MatchesTargetType(TargetType::CaseOrFoe))
        return false;
    return book.Showdowns[static_cast<std::size_t>(game.ShowdownIdx)].DetermineRollableStatus(game, state) ==
           RollableStatus::Rollable;
}

} // namespace

bool RunShowdown::AnyRollable(const GameState& game) {
    for (int slot = 0; slot < Constants::TargetColumns; ++slot)
        for (int row = 0; row < Constants::TargetRows; ++row)
            if (const TargetState* state = game.GetTargetState(row, slot); state && Rollable(game, *state))
                return true;
    return false;
}

// The target is tested before its options are fetched, and the option index before it is used. A
// cost equal to the available fate is allowed: with 2 left, an option of 2 passes and one of 3
// does not.
bool RunShowdown::CanRoll(const GameState& game, int targetCardId, int option) {
    const TargetState* state = game.FindTargetState(targetCardId);
    if (!state || !Rollable(game, *state))
        return false;
    const std::vector<ShowdownOption>* options = OptionsFor(game, game.CardOf(*state));
    return options && option >= 0 && option < static_cast<int>(options->size()) &&
           (*options)[static_cast<std::size_t>(option)].FPs <= game.AvailableFate;
}

void RunShowdown::Start() {
    RegisterHandlers(&RunShowdown::OnShowdownRoll);
    Session& session = TheSession();
    GameState& game = session.GameState();
    // While a target remains the node only shows the prompt or the wait and stays current;
    // OnShowdownRoll carries on from there.
    if (AnyRollable(game)) {
        if (game.ShowdownLead == session.CurrentLocalCharacterId())
            _promptOrWaitState = Show(cue::PromptShowdownRoll{});
        else
            _promptOrWaitState = Show(cue::WaitShowdownRoll{});
        return;
    }
    // Reached only when nothing is left to roll on. The pause is for a showdown that had no target
    // from the start; the nodes queued after a roll pass false.
    if (_firstRun)
        Show(cue::PauseOnShowdownResult{});
    if (game.CheckVictory())
        EnqueueState(std::make_shared<EndGameVictory>());
    else
        EnqueueState(std::make_shared<EndGameDefeat>());
    GameStats::Instance().GameEnding();
    game.InProgress = false;
    End();
}

void RunShowdown::OnShowdownRoll(const ShowdownRoll& message) {
    Session& session = TheSession();
    GameState& game = session.GameState();
    int leadSeat = -1;
    int leadCharacter = -1;
    // The sender is checked against the lead's seat, found through the lead's character, and not
    // against the active seat.
    game.FindOwnerOfDeck(game.ShowdownLead, leadSeat, leadCharacter);
    if (!FromSeat(message, leadSeat))
        return;
    if (!CanRoll(game, message.TargetCardId, message.ShowdownOption))
        return void(Refuse(message, "not a roll the showdown offers"));
    EndView(_promptOrWaitState);
    // CanRoll has just found this card on the table, which is why neither lookup is tested.
    const TargetCard& card = *BookCard(message.TargetCardId);
    TargetState* target = game.FindTargetState(message.TargetCardId);
    const ShowdownOption option = (*OptionsFor(game, card))[static_cast<std::size_t>(message.ShowdownOption)];

    std::vector<int> thrown = session.GetDiceRoll(option.Dice);
    std::vector<int> modified;
    const TargetState* modifier = nullptr;
    bool changed = game.ModifyDiceRoll(DiceRollType::None, thrown, modified, modifier);
    // Damage never goes below zero: a base of 2 with a roll of {-1, -1, -1} comes to -1 and counts
    // as 0.
    int damage = std::max(0, option.BaseVal + Sum(modified));
    CharacterId actor = Actor();
    GameLog::Instance().LogDiceRoll(actor, thrown);
    // When a card changes the roll, the dice as thrown are shown first with the damage they would
    // have done, then the card, and the final result after that.
    if (changed) {
        GameLog::Instance().LogModifyDiceRoll(actor, thrown, modified);
        Show(cue::ShowdownRollResult{.Option = message.ShowdownOption,
                                     .Roll = thrown,
                                     .TargetId = message.TargetCardId,
                                     .Damage = std::max(0, option.BaseVal + Sum(thrown))});
        if (modifier)
            Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
    }
    GameLog::Instance().LogShowdownRoll(actor, message.TargetCardId, option.FPs, option.BaseVal, damage,
                                        modified);
    Show(cue::ShowdownRollResult{.Option = message.ShowdownOption,
                                 .Roll = modified,
                                 .TargetId = message.TargetCardId,
                                 .Damage = damage});
    // The cost is negated because the node adds its adjustment, and AvailableFate keeps its old
    // value until that node runs. CanRoll has checked that the cost is covered, so the sum does
    // not fall below zero.
    StageState(std::make_shared<AdjustAvailableFate>(-option.FPs, false));
    PlayerActionHelper::DamageTarget(card, *target, damage);
    // Damage may have removed the card; the entry is looked up again.
    if (TargetState* still = game.FindTargetState(message.TargetCardId))
        still->RolledShowdown = true;
    // Each roll gets a fresh node, which looks again for targets and, if none is left, decides the
    // outcome.
    EnqueueState(std::make_shared<RunShowdown>(false));
    End();
}

void RunShowdown::EndGame() {
    Session& session = TheSession();
    // The lead's device keeps its node current, while the others close their wait and end.
    if (session.GameState().ShowdownLead == session.CurrentLocalCharacterId()) {
        Log::Info("EndGame - showdown lead");
        return;
    }
    Log::Info("EndGame - not showdown lead");
    if (_promptOrWaitState) {
        Log::Info("Ending wait state");
        EndView(_promptOrWaitState);
    }
    End();
}

// ---- the end ----

void EndGameVictory::Start() {
    // The delay is queued ahead of the transition to hold the screen change back; the node itself
    // does not wait and ends at once.
    Show(cue::Delay{.Seconds = 3.0});
    Show(cue::TransitionToVictoryScreen{});
    End();
}

void EndGameDefeat::Start() {
    Show(cue::Delay{.Seconds = 2.0});
    Show(cue::TransitionToDefeatScreen{});
    End();
}

} // namespace zelk
