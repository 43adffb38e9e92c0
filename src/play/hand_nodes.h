// Effects that put cards into hands: draws shared out among characters, a card taken back from a
// discard pile, and the choices between drawing and a discard or fate.
//
// Each asks one seat: the active player, or the seat of the character concerned. That seat's device
// prompts (in hotseat games after handing the device over); other devices wait. Two-player seats keep
// their hand and piles on the seat's first character, so a named character stands for the character
// of its own turn-order entry.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <vector>

namespace zelk {

class CardsSelected;
class CharactersSelected;
class GameState;
class LunessaTalentFired;
class OptionSelected;

class AssignCardDraw : public PlayStateNode {
public:
    AssignCardDraw() = default;
    AssignCardDraw(int targetCardId, int numberOfCards, bool includeSelf)
        : AssignCardDraw(targetCardId, numberOfCards, 0, includeSelf) {}
    AssignCardDraw(int targetCardId, int numberOfCards, int dice, bool includeSelf)
        : _numberOfCards(numberOfCards),
          _dice(dice),
          _includeSelf(includeSelf),
          _targetCardId(targetCardId) {}
    void Start() override;
    void EndGame() override;

protected:
    void Restart() override;

private:
    void Finish();
    // The characters the draws may go to, and how many draws there are to share out.
    std::vector<Turn> Recipients() const;
    int Draws() const { return _numberOfCards + _diceRollTotal; }
    void OnCharactersSelected(const CharactersSelected& message);
    void OnLunessaTalentFired(const LunessaTalentFired& message);

    int _numberOfCards = 0;
    int _dice = 0;
    bool _includeSelf = false;
    std::vector<int> _diceRoll;
    int _diceRollTotal = 0;
    bool _promptingLunessa = false;
    int _targetCardId = -1;
    bool _promptingDraws = false; // not saved: `Restart` opens the choice again
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(AssignCardDraw, _numberOfCards, _dice, _includeSelf, _diceRoll, _diceRollTotal,
                _promptingLunessa, _targetCardId)
};

namespace PlayState {

class BeerAtBrewies : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    std::string StateName() const override { return "BeerAtBrewies"; }

private:
    void DistributeCards(const std::vector<Turn>& characters);
    void OnCharactersSelected(const CharactersSelected& message);
    std::vector<Turn> _eligible;
};

} // namespace PlayState

class AssignDrawFromDiscard : public PlayStateNode {
public:
    AssignDrawFromDiscard() = default;
    AssignDrawFromDiscard(bool canTargetSelf, int numberOfCards)
        : _numberOfCards(numberOfCards), _canTargetSelf(canTargetSelf) {}
    void Start() override;
    void EndGame() override;
    bool FilterCharactersWithDiscards(CharacterId characterId) const;

private:
    void OnCharactersSelected(const CharactersSelected& message);
    void OnCardsSelected(const CardsSelected& message);

    int _numberOfCards = 1;
    bool _canTargetSelf = false;
    Turn _drawTurn;
    std::vector<Turn> _eligible;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(AssignDrawFromDiscard, _numberOfCards, _canTargetSelf, _drawTurn)
};

class DrawFromDiscardToHand : public PlayStateNode {
public:
    DrawFromDiscardToHand() = default;
    explicit DrawFromDiscardToHand(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;

private:
    void OnCardsSelected(const CardsSelected& message);

    CharacterId _characterId = CharacterId::Undefined;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(DrawFromDiscardToHand, _characterId)
};

class ChooseDrawFromDeckOrDiscard : public PlayStateNode {
public:
    ChooseDrawFromDeckOrDiscard() = default;
    ChooseDrawFromDeckOrDiscard(CharacterId drawCharacterId, int numberOfDraws);
    void Start() override;
    void EndGame() override;
    static bool CheckCharactersHasDiscardOrDeckCards(CharacterId characterId, bool& hasDiscards,
                                                     bool& hasDrawCards);

protected:
    void Restart() override;

private:
    cue::PromptSelectOptionFromList OptionPrompt() const;
    void ShowOptionPrompt();
    void DrawPileSelected();
    void DiscardSelected();
    void OnOptionSelected(const OptionSelected& message);
    void OnCardsSelected(const CardsSelected& message);

    CharacterId _drawCharacterId = CharacterId::Undefined;
    int _drawPlayerIdx = -1;
    int _drawCharacterIdx = -1;
    bool _selectionIsLocal = false;
    bool _waitingForOption = false;
    bool _waitingForCards = false;
    int _numberOfDraws = 1;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(ChooseDrawFromDeckOrDiscard, _drawCharacterId, _drawPlayerIdx, _drawCharacterIdx,
                _selectionIsLocal, _waitingForOption, _waitingForCards, _numberOfDraws)
};

class ChooseDrawOrGainFate : public PlayStateNode {
public:
    ChooseDrawOrGainFate() = default;
    ChooseDrawOrGainFate(CharacterId drawCharacterId, int cardDraws, int fps);
    void Start() override;
    void EndGame() override;

private:
    void ShowOptionPrompt();
    void DrawPileSelected();
    void FateSelected();
    void OnOptionSelected(const OptionSelected& message);

    CharacterId _drawCharacterId = CharacterId::Undefined;
    int _drawPlayerIdx = -1;
    int _drawCharacterIdx = -1;
    int _cardDraws = 0;
    int _fps = 0;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(ChooseDrawOrGainFate, _drawCharacterId, _drawPlayerIdx, _drawCharacterIdx, _cardDraws, _fps)
};

} // namespace zelk
