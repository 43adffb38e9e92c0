// Effects that take cards out of hands: a whole hand, one card of a type (of the active character or
// of a named one), one card of a list, several discards then as many draws, a discard to take the
// played card back, and a discard without a choice.
//
// The candidates are worked out from the hand as it is when the node asks, and again when the answer
// comes: a node whose candidates have all left the hand ends without asking (its prompt could never
// be answered), and an answer is accepted only from the deciding seat and only when it names a
// candidate (or declines where the prompt lets it).
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class CardsSelected;
class CharactersSelected;
class HandCardSelected;
class IPayload;

class AssignDiscardEntireHand : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    // The turn-order entries whose seat holds cards.
    static std::vector<Turn> CharactersWithCards();

private:
    void DiscardAllCards(const std::vector<Turn>& turns);
    void OnCharactersSelected(const CharactersSelected& message);
    CueHandle _promptOrWaitState;
};

// The shared part of the nodes that discard one chosen card.
class DiscardOneCard : public PlayStateNode {
public:
    void EndGame() override;
    // The cards the prompt offers now.
    virtual std::vector<PlayerCardId> Candidates() const = 0;

protected:
    void RegisterAnswers();
    // A candidate from the deciding seat; the card is then discarded and the node ends.
    void Answer(const IPayload& message, PlayerCardId card);
    virtual int DecidingSeat() const = 0;
    virtual void Discard(PlayerCardId card) = 0;
    CueHandle _waitState;
};

class DiscardTypeCard : public DiscardOneCard {
public:
    DiscardTypeCard() = default;
    explicit DiscardTypeCard(ActionType actionType) : _actionType(actionType) {}
    void Start() override;
    std::vector<PlayerCardId> Candidates() const override;

protected:
    int DecidingSeat() const override;
    void Discard(PlayerCardId card) override;

private:
    ActionType _actionType = ActionType::Any;
    ZELK_FIELDS(DiscardTypeCard, _actionType)
};

class PlayerDiscardTypeCard : public DiscardOneCard {
public:
    PlayerDiscardTypeCard() = default;
    PlayerDiscardTypeCard(ActionType actionType, CharacterId characterId)
        : _actionType(actionType), _characterId(characterId) {}
    void Start() override;
    std::vector<PlayerCardId> Candidates() const override;

protected:
    int DecidingSeat() const override;
    void Discard(PlayerCardId card) override;

private:
    ActionType _actionType = ActionType::Any;
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(PlayerDiscardTypeCard, _actionType, _characterId)
};

class DiscardCardFromList : public DiscardOneCard {
public:
    DiscardCardFromList() = default;
    DiscardCardFromList(CharacterId deckId, std::vector<PlayerCardId> options)
        : _deckId(deckId), _options(std::move(options)) {}
    void Start() override;
    std::vector<PlayerCardId> Candidates() const override;

protected:
    int DecidingSeat() const override;
    void Discard(PlayerCardId card) override;

private:
    CharacterId _deckId = CharacterId::Undefined;
    std::vector<PlayerCardId> _options;
    ZELK_FIELDS(DiscardCardFromList, _deckId, _options)
};

class DiscardAndDrawCards : public PlayStateNode {
public:
    DiscardAndDrawCards() = default;
    DiscardAndDrawCards(int minCards, int maxCards);
    void Start() override;
    void EndGame() override;

protected:
    void Restart() override;

private:
    void Prompt();
    void Draw(int count);
    void OnHandCardSelected(const HandCardSelected& message);

    CharacterId _deckId = CharacterId::Undefined;
    int _minCards = 0;
    int _maxCards = 1;
    int _discardCount = 0;
    CueHandle _waitState;
    ZELK_FIELDS(DiscardAndDrawCards, _deckId, _minCards, _maxCards, _discardCount)
};

namespace PlayState {

class DiscardToKeepCard : public PlayStateNode {
public:
    DiscardToKeepCard() = default;
    DiscardToKeepCard(int minCards, int maxCards, PlayerCardId keepCard);
    void Start() override;
    void EndGame() override;
    std::string StateName() const override { return "DiscardToKeepCard"; }

protected:
    void Restart() override { Start(); }

private:
    void OnHandCardSelected(const HandCardSelected& message);

    CharacterId _deckId = CharacterId::Undefined;
    std::vector<PlayerCardId> _keepCards;
    CueHandle _waitState;
    ZELK_FIELDS(DiscardToKeepCard, _deckId, _keepCards)
};

} // namespace PlayState

// Discards a given card without a choice. Kept for saved games that name it: no ability creates it,
// since an ability that finds a single card to go discards it itself.
class DiscardCard : public PlayStateNode {
public:
    DiscardCard() = default;
    DiscardCard(CharacterId deckId, int cardId) : _deckId(deckId), _cardId(cardId) {}
    void Start() override;
    std::string StateName() const override;

private:
    CharacterId _deckId = CharacterId::Undefined;
    int _cardId = -1;
    ZELK_FIELDS(DiscardCard, _deckId, _cardId)
};

} // namespace zelk
