// The play nodes that carry out the characters' stunts, one class a stunt.
//
// A stunt's node is staged by the stunt step of a turn and runs next. The nodes share one contract:
// a choice is asked at the active player's device (other devices show nothing, or the wait a node
// names) and taken only from the active seat and only when its prompt could have sent it; the stunt
// is marked used when it takes effect (by its own deck's character only: a borrowed stunt was marked
// on the borrower's card by the lending node); a cancel gives a borrowed stunt back and starts the
// same turn over; the turn advances after the effect. `_characterId` is the character that carries
// the stunt out, the borrower for a lent stunt. Saved fields are listed in `ZELK_FIELDS` in
// declaration order; a node that was current when the game was saved resumes at its open choice.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <optional>
#include <vector>

namespace zelk {

class ActionCard;
class CaedmarTalentFired;
class CardMoved;
class CardsSelected;
class CharacterSelected;
class CharactersSelected;
class GameState;
class LockHandCard;
class LunessaTalentFired;
class LunessaTalentRequested;
class MoveDamagePlayed;
class PlayHandCard;
class PlayHandCardOnTargetAndAdjacent;
class PlayHandCardOnTargetsWithDamage;
class StuntCanceled;
class StuntUsed;
class TargetSelected;

// ---- no choice ----

class PlayAlphaPackAttack : public PlayStateNode {
public:
    PlayAlphaPackAttack() = default;
    explicit PlayAlphaPackAttack(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayAlphaPackAttack, _characterId)
};

class PlayEureka : public PlayStateNode {
public:
    PlayEureka() = default;
    explicit PlayEureka(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayEureka, _characterId)
};

class PlayRawDetermination : public PlayStateNode {
public:
    PlayRawDetermination() = default;
    explicit PlayRawDetermination(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayRawDetermination, _characterId)
};

// ---- one target card: Veritane, BlastingRod, HandOfHope ----

class PlayTargetStunt : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    void HandleMessage(const StuntUsed& move);
    void HandleMessage(const StuntCanceled& move);

    // The cards the prompt offers.
    virtual std::vector<int> Eligible(const GameState& game) const = 0;

protected:
    virtual CharacterId StuntDeck() const = 0;
    virtual CharacterId Who() const = 0;
    // Marks the stunt and applies it to the chosen card.
    virtual void Apply(int cardId) = 0;
    // The prompt is staged ahead of the queued views (Veritane) or queued.
    virtual bool StagesPrompt() const { return false; }
};

class PlayVeritane : public PlayTargetStunt {
public:
    PlayVeritane() = default;
    explicit PlayVeritane(CharacterId characterId) : _characterId(characterId) {}
    std::vector<int> Eligible(const GameState& game) const override;

protected:
    CharacterId StuntDeck() const override { return CharacterId::CaedmarDunmoral; }
    CharacterId Who() const override { return _characterId; }
    void Apply(int cardId) override;
    bool StagesPrompt() const override { return true; }

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayVeritane, _characterId)
};

class PlayBlastingRod : public PlayTargetStunt {
public:
    PlayBlastingRod() = default;
    explicit PlayBlastingRod(CharacterId characterId) : _characterId(characterId) {}
    std::vector<int> Eligible(const GameState& game) const override;

protected:
    CharacterId StuntDeck() const override { return CharacterId::TobrinOstrevan; }
    CharacterId Who() const override { return _characterId; }
    void Apply(int cardId) override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayBlastingRod, _characterId)
};

class PlayHandOfHope : public PlayTargetStunt {
public:
    PlayHandOfHope() = default;
    explicit PlayHandOfHope(CharacterId characterId) : _characterId(characterId) {}
    std::vector<int> Eligible(const GameState& game) const override;

protected:
    CharacterId StuntDeck() const override { return CharacterId::Ilvaro; }
    CharacterId Who() const override { return _characterId; }
    void Apply(int cardId) override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayHandOfHope, _characterId)
};

class PlayTimelyAssist : public PlayStateNode {
public:
    PlayTimelyAssist() = default;
    explicit PlayTimelyAssist(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const StuntUsed& move);
    void HandleMessage(const StuntCanceled& move);

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayTimelyAssist, _characterId)
};

// ---- characters, stunts and discards ----

class PlayGotYourBack : public PlayStateNode {
public:
    PlayGotYourBack() = default;
    explicit PlayGotYourBack(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const CharactersSelected& move);
    void HandleMessage(const CardsSelected& move);

    // The character's seat holds a discard other than the locked card.
    static bool FilterCharactersWithDiscards(CharacterId c);
    // The discards the drawing character may take back.
    std::vector<PlayerCardId> DrawableCards(const GameState& game) const;

protected:
    void Restart() override;

private:
    void Register();
    void AskForCharacter();
    // The card prompt (or wait) for the chosen character.
    void AskForCard();

    CharacterId _characterId = CharacterId::Undefined;
    zelk::Turn _drawTurn{-1, -1};
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(PlayGotYourBack, _characterId, _drawTurn)
};

class PlayStuntImbuedFire : public PlayStateNode {
public:
    PlayStuntImbuedFire() = default;
    explicit PlayStuntImbuedFire(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const CharactersSelected& move);
    void HandleMessage(const CardsSelected& move);

    bool FilterCharactersWithDiscards(CharacterId c) const;
    // An attack card with a finite range.
    static bool FilterAttackCardsWithNonInfiniteRange(PlayerCardId card);

protected:
    void Restart() override;

private:
    void Register();
    void AskForCharacter();
    void AskForCard();

    CharacterId _characterId = CharacterId::Undefined;
    // Whose discards are taken from; kept so that a game saved at the card prompt resumes there.
    zelk::Turn _selectedDiscardTurn{-1, -1};
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(PlayStuntImbuedFire, _characterId, _selectedDiscardTurn)
};

// The stunt choices of the three nodes below: decks 0 to 16 whose stunt card passes.
class PlayStuntCardChoice : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    void HandleMessage(const CharacterSelected& move);

    virtual bool IsValidStunt(CharacterId c) const = 0;
    std::vector<CharacterId> Eligible() const;

protected:
    virtual cue::PromptSelectStuntCard Prompt() const = 0;
    virtual void Apply(CharacterId chosen) = 0;
};

class PlayTempleDogWarningBark : public PlayStuntCardChoice {
public:
    PlayTempleDogWarningBark() = default;
    explicit PlayTempleDogWarningBark(CharacterId characterId) : _characterId(characterId) {}
    bool IsValidStunt(CharacterId c) const override;

protected:
    cue::PromptSelectStuntCard Prompt() const override;
    void Apply(CharacterId chosen) override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayTempleDogWarningBark, _characterId)
};

class PlayTalentedGlimmerist : public PlayStuntCardChoice {
public:
    PlayTalentedGlimmerist() = default;
    explicit PlayTalentedGlimmerist(CharacterId characterId) : _characterId(characterId) {}
    bool IsValidStunt(CharacterId c) const override;

protected:
    cue::PromptSelectStuntCard Prompt() const override;
    void Apply(CharacterId chosen) override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayTalentedGlimmerist, _characterId)
};

class PlayStuntAFavorOwedToWinter : public PlayStuntCardChoice {
public:
    PlayStuntAFavorOwedToWinter() = default;
    explicit PlayStuntAFavorOwedToWinter(CharacterId characterId) : _characterId(characterId) {}
    bool IsValidStunt(CharacterId c) const override;

protected:
    cue::PromptSelectStuntCard Prompt() const override;
    void Apply(CharacterId chosen) override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayStuntAFavorOwedToWinter, _characterId)
};

// ---- damage moved, targets swapped, dice rolled ----

class PlayFocusOurEfforts : public PlayStateNode {
public:
    PlayFocusOurEfforts() = default;
    explicit PlayFocusOurEfforts(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const MoveDamagePlayed& move);

    static std::vector<int> Sources(const GameState& game);
    // For each source, the cards that may take its damage (the prompt's lists).
    std::vector<std::vector<int>> Destinations(const GameState& game, const std::vector<int>& sources) const;

private:
    CharacterId _characterId = CharacterId::Undefined;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(PlayFocusOurEfforts, _characterId)
};

class PlayIsolateAndEliminate : public PlayStateNode {
public:
    PlayIsolateAndEliminate() = default;
    explicit PlayIsolateAndEliminate(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const TargetSelected& move);
    void HandleMessage(const CardMoved& move);

    bool IsValidDestination(const TargetState* target) const;

protected:
    void Restart() override;

private:
    void Register();
    void AskForTarget();
    void PromptMove();

    CharacterId _characterId = CharacterId::Undefined;
    int _selectedTargetId = -1;
    ZELK_FIELDS(PlayIsolateAndEliminate, _characterId, _selectedTargetId)
};

class PlayWhispersOfTheDead : public PlayStateNode {
public:
    PlayWhispersOfTheDead() = default;
    explicit PlayWhispersOfTheDead(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const CardMoved& move);

    static bool IsValidCard(const GameState& game, const TargetState* target);

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayWhispersOfTheDead, _characterId)
};

class PlayKryvethDravosh : public PlayStateNode {
public:
    PlayKryvethDravosh() = default;
    explicit PlayKryvethDravosh(CharacterId characterId) : _characterId(characterId) { _diceRoll.reserve(2); }
    void Start() override;
    void EndGame() override;
    void HandleMessage(const TargetSelected& move);
    void HandleMessage(const LunessaTalentFired& move);

    bool IsValidTarget(const TargetState* target) const;

protected:
    void Restart() override;

private:
    void Register();
    void AskForTarget();
    void PromptReroll();
    void Finish();

    CharacterId _characterId = CharacterId::Undefined;
    std::vector<int> _diceRoll;
    bool _promptingLunessa = false;
    int _selectedTarget = -1;
    ZELK_FIELDS(PlayKryvethDravosh, _characterId, _diceRoll, _promptingLunessa, _selectedTarget)
};

// ---- draw and play ----

// The character draws one card and plays it at once, free of fate, through the lock, roll, target
// and play of an ordinary turn.
class PlayInnerDemon : public PlayStateNode {
public:
    PlayInnerDemon() = default;
    explicit PlayInnerDemon(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const LockHandCard& move);
    void HandleMessage(const PlayHandCard& move);
    void HandleMessage(const PlayHandCardOnTargetAndAdjacent& move);
    void HandleMessage(const PlayHandCardOnTargetsWithDamage& move);
    void HandleMessage(const LunessaTalentFired& move);
    void HandleMessage(const LunessaTalentRequested& move);
    void HandleMessage(const CaedmarTalentFired& move);

protected:
    void Restart() override;

private:
    void Register();
    void AutoPlay();
    void PromptLunessa(std::optional<Cue> waitState);
    void ReplaceWaitState(Cue node);
    void PromptTarget();
    void Finish();
    template <class Move>
    void PlayDrawnCard(const Move& move);
    void KillWaitOrPromptState();
    bool LunessaCanReroll() const;

    CharacterId _characterId = CharacterId::Undefined;
    CardRollOutcome _outcome = CardRollOutcome::Good;
    CharacterId _deckId = CharacterId::Undefined;
    int _actionCardId = -1;
    bool _promptingTarget = false;
    bool _promptingLunessa = false;
    // The card drawn, kept until it is locked: a game saved in between plays it again.
    PlayerCardId _drawnCard{CharacterId::Undefined, -1};
    const ActionCard* _actionCard = nullptr;
    bool _isLocalTurn = false;
    CueHandle _waitState;
    ZELK_FIELDS(PlayInnerDemon, _characterId, _outcome, _deckId, _actionCardId, _promptingTarget,
                _promptingLunessa, _drawnCard)
};

} // namespace zelk
