/*
 * Fills a character's detail dialog with feature cards, an open hand, a discard pile, or worded
 * hints about a hidden hand. CharacterDetailDialog works out what the local player may see and do,
 * then ShowTab() turns one page on and the others off. The pages share a pattern: an id given
 * while a page is off is only stored, turning it on builds, and turning it off clears it and
 * forgets the character. So the id is set after switching a page off and before switching it on.
 * Card views go back to CardViewFactory in the Clear() of the page that made them.
 */
#include "ui/play/dialogs/character_detail.h"

#include "model/abilities.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"
#include "view/local_intents.h"
#include "view/tutorial_registry.h"

#include <QtCore/QRandomGenerator>

namespace zelk {

namespace {

// The id doubles as the index into the deck table; ids outside it, negative ones included, give
// nullptr, which callers must test.
const CharacterDeck* DeckOf(CharacterId id) {
    const auto& decks = StaticData::Get().CharacterDecks;
    int index = ToInt(id);
    return index >= 0 && index < static_cast<int>(decks.size()) ? &decks[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

} // namespace

// ---- CharacterFeatureCardsDisplay ----

CharacterFeatureCardsDisplay::CharacterFeatureCardsDisplay(QQuickItem* parent) : QQuickItem(parent) {}

CharacterFeatureCardsDisplay::~CharacterFeatureCardsDisplay() {
    Clear();
}

void CharacterFeatureCardsDisplay::SetCharacterId(CharacterId id) {
    if (id == _characterId)
        return;
    // Clear() frees the old cards but leaves `_characterId` alone. It must run first, because
    // Build() does nothing while a talent card exists.
    Clear();
    _characterId = id;
    if (_ready)
        Build();
}

void CharacterFeatureCardsDisplay::SetCanZoom(bool canZoom) {
    if (_cardSlots)
        _cardSlots->SetCanZoom(canZoom);
}

void CharacterFeatureCardsDisplay::SetEnabled(bool enabled) {
    setVisible(enabled);
    if (enabled == _ready)
        return;
    _ready = enabled;
    if (enabled) {
        Build();
    } else {
        Clear();
        _characterId = CharacterId::Undefined;
    }
}

void CharacterFeatureCardsDisplay::Build() {
    const CharacterDeck* deck = DeckOf(_characterId);
    const GameState* game = DialogText::Game();
    // An existing talent card means the page is already built; a second pass would overwrite both
    // card pointers and connect the pick signal twice.
    if (!deck || !_cardSlots || _talentCard)
        return;
    _cardSlots->SetCanZoom(true);
    _talentCard = CardViewFactory::AllocateDetailTalentCard(_characterId);
    _stuntCard = CardViewFactory::AllocateDetailStuntCard(_characterId);
    const Character* character = game ? game->GetCharacterForId(_characterId, false) : nullptr;
    if (_talentCard) {
        // The back shows only for a talent that has to be readied and currently is. With no game
        // or no such character, both cards show their front.
        bool back = deck->Talent && deck->Talent->RequiresReady() && character && character->TalentReady;
        back ? _talentCard->ShowBack() : _talentCard->ShowFront();
        if (deck->Talent && deck->Talent->CounterType() != ActionType::None && character)
            _talentCard->SetCounter(character->TalentCounter);
        _cardSlots->AssignCard(_talentCard, 0);
    }
    if (_stuntCard) {
        character && character->StuntUsed ? _stuntCard->ShowBack() : _stuntCard->ShowFront();
        _cardSlots->AssignCard(_stuntCard, 1);
    }
    TutorialRegistry::Register(QStringLiteral("Talent-Card"), _talentCard);
    TutorialRegistry::Register(QStringLiteral("Stunt-Card"), _stuntCard);
    _pick = connect(_cardSlots, &OverlayCardSlots::CardPickCallback, this,
                    &CharacterFeatureCardsDisplay::OnFlipCard);
    _cardSlots->RegisterAllCardEvents();
}

void CharacterFeatureCardsDisplay::Clear() {
    if (_cardSlots) {
        _cardSlots->SetCanZoom(false);
        _cardSlots->HideSlots();
    }
    // Without this the next Build() would add a second connection, and one click would flip a card
    // over and back again.
    disconnect(_pick);
    // Unregister() is given the card pointers, so it has to run before the cards are freed and the
    // pointers reset.
    TutorialRegistry::Unregister(QStringLiteral("Talent-Card"), _talentCard);
    TutorialRegistry::Unregister(QStringLiteral("Stunt-Card"), _stuntCard);
    if (_talentCard)
        CardViewFactory::FreeDetailTalentCard(_talentCard);
    if (_stuntCard)
        CardViewFactory::FreeDetailStuntCard(_stuntCard);
    _talentCard = nullptr;
    _stuntCard = nullptr;
}

void CharacterFeatureCardsDisplay::OnFlipCard(CardView* card) {
    auto* feature = qobject_cast<CharFeatureCardView*>(card);
    if (!feature || feature->Zooming() || !feature->IsTwoSided())
        return;
    if (feature->IsFrontShowing())
        feature->FlipToBackImmediate({}, false);
    else
        feature->FlipToFrontImmediate({}, false);
}

// ---- CharacterTalk ----

void CharacterTalk::SetCharacterId(CharacterId id) {
    if (id == _characterId)
        return;
    Clear();
    _characterId = id;
    if (_ready)
        Build();
}

void CharacterTalk::SetEnabled(bool enabled) {
    setVisible(enabled);
    if (enabled == _ready)
        return;
    _ready = enabled;
    if (enabled) {
        Build();
    } else {
        Clear();
        _characterId = CharacterId::Undefined;
    }
}

// Describes the hand without listing it: one line for each of four card types, worded partly by
// chance. The real hand is read from the game, but only rough amounts and a note on range reach
// the text.
void CharacterTalk::Build() {
    const CharacterDeck* deck = DeckOf(_characterId);
    GameState* game = DialogText::Game();
    if (!deck || !game)
        return;
    int counts[4] = {0, 0, 0, 0};
    int ranges[4] = {0, 0, 0, 0};
    if (const std::vector<PlayerCardId>* hand = game->GetHandForCharacterId(_characterId)) {
        for (const PlayerCardId& id : *hand) {
            const CharacterDeck* cardDeck = DeckOf(id.DeckId);
            if (!cardDeck || id.CardId < 0 || id.CardId >= static_cast<int>(cardDeck->Cards.size()))
                continue;
            const ActionCard& card = cardDeck->Cards[static_cast<std::size_t>(id.CardId)];
            int type = ToInt(card.Type);
            if (type < 0 || type > 3)
                continue;
            ++counts[type];
            ranges[type] = std::max(ranges[type], card.Range);
        }
    }
    std::string nickname =
        LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Nickname");
    std::string number = deck->Number < 2 ? "-Singular" : "-Plural";
    // Indexed by the number of the card type, so the order must match values 0 to 3 of that enum;
    // cards of further types were skipped above.
    static const char* typeNames[] = {"Attack", "Investigate", "Overcome", "TakeAdvantage"};
    // When `Random` is set it replaces Qt's global generator, so the draws can be controlled from
    // outside.
    auto random = Random ? Random : [] { return QRandomGenerator::global()->generateDouble(); };
    _linesOfText.clear();
    for (int type = 0; type < 4; ++type) {
        std::string word;
        if (counts[type] == 0) {
            word = "Talk-No-";
        } else {
            double draw = random();
            // Blurs the exact count. With even draws from 0 to 1, the limit for "many" is 4 in a
            // fifth of cases, 5 in three fifths and 6 in the rest. At a draw of 0.5, five cards
            // are "many" because 5 < 5 is false, while four are "at least one". Up to three cards
            // never count as many; six or more always do.
            int threshold = draw < 0.2 ? 4 : draw < 0.8 ? 5 : 6;
            word = counts[type] < threshold ? "Talk-At-Least-One-" : "Talk-Many-";
        }
        std::string key = word;
        key.append(typeNames[type]).append(number);
        std::string arguments[] = {nickname};
        std::string line = FormatNumbered(LocalizationManager::GetString(StringDomain::UI, key), arguments);
        // `ranges` holds the longest range among the cards of this type, so the note appears only
        // if none of them reaches beyond 1.
        if (counts[type] > 0 && ranges[type] == 1) {
            std::string note = "Talk-Range-Limited-";
            note.append(EnumName(deck->Gender));
            line.append(" ").append(LocalizationManager::GetString(StringDomain::UI, note));
        }
        _linesOfText.append(DialogText::Rich(line));
    }
    emit Changed();
}

void CharacterTalk::Clear() {
    _linesOfText.clear();
    emit Changed();
}

// ---- CharacterOpenHand ----

CharacterOpenHand::CharacterOpenHand(QQuickItem* parent) : QQuickItem(parent) {}

CharacterOpenHand::~CharacterOpenHand() {
    Clear();
}

void CharacterOpenHand::SetCharacterId(CharacterId id) {
    if (id == _characterId)
        return;
    // Clear() also turns selection off and drops its callback, so EnableSelection() must be called
    // again after a change of character. SetHand(), by contrast, puts both back.
    Clear();
    _characterId = id;
    if (_ready)
        Build();
}

void CharacterOpenHand::SetHand(HandFunction hand) {
    _hand = std::move(hand);
    // Clear() wipes the character and the selection callback, so these settings are copied out and
    // put back afterwards. The picked cards themselves are not restored.
    CharacterId id = _characterId;
    bool selection = _enableSelection;
    int maxSelections = _maxSelections;
    SelectionCallback callback = _cardSelectedCallback;
    Clear();
    _characterId = id;
    if (selection)
        EnableSelection(0, maxSelections, callback);
    if (_ready)
        Build();
}

void CharacterOpenHand::SetEnabled(bool enabled) {
    setVisible(enabled);
    if (enabled == _ready)
        return;
    _ready = enabled;
    if (enabled)
        Build();
    else
        Clear();
}

void CharacterOpenHand::EnableSelection(int /*minSelections: the caller checks it*/, int maxSelections,
                                        SelectionCallback callback) {
    // A call while selection is on is ignored, new limit and callback included; Clear() or
    // DisableSelection() has to come first. Otherwise an empty callback throws.
    if (_enableSelection)
        return;
    if (!callback)
        throw std::invalid_argument("cardSelectedCallback");
    _maxSelections = maxSelections;
    _cardSelectedCallback = std::move(callback);
    _enableSelection = true;
    if (_slots)
        _pick = connect(_slots, &OverlayCardSlots::CardPickCallback, this, &CharacterOpenHand::ToggleCard);
}

void CharacterOpenHand::DisableSelection() {
    disconnect(_pick);
    _enableSelection = false;
}

void CharacterOpenHand::Build() {
    if (_characterId == CharacterId::Undefined || !_slots)
        return;
    std::vector<PlayerCardId> list;
    // With no function set, the page falls back to the character's hand in the game; ShowTab()
    // relies on this when it passes an empty one.
    if (_hand) {
        list = _hand(_characterId);
    } else if (GameState* game = DialogText::Game()) {
        if (auto* hand = game->GetHandForCharacterId(_characterId))
            list = *hand;
    }
    if (list.empty()) {
        _noCards = true;
        emit Changed();
        return;
    }
    _noCards = false;
    for (QPointer<ActionCardView>& card : _handCards)
        if (card)
            CardViewFactory::FreeDetailActionCard(card);
    _handCards.clear();
    _slots->HideSlots();
    for (std::size_t i = 0; i < list.size(); ++i) {
        ActionCardView* card = CardViewFactory::AllocateDetailActionCard(list[i].DeckId, list[i].CardId);
        if (!card)
            continue;
        // The slot follows the position in the list, so a card that could not be made leaves its
        // slot unused: with three cards and the second missing, slots 0 and 2 are filled. A
        // refused card is freed here because Clear() knows only those in `_handCards`.
        if (!_slots->AssignCard(card, static_cast<int>(i))) {
            CardViewFactory::FreeDetailActionCard(card);
            continue;
        }
        _handCards.emplace_back(card);
    }
    _slots->SetCanZoom(true);
    _slots->RegisterAllCardEvents();
    emit Changed();
}

void CharacterOpenHand::Clear() {
    for (QPointer<ActionCardView>& card : _handCards)
        if (card)
            CardViewFactory::FreeDetailActionCard(card);
    _handCards.clear();
    // Selections vanish without a call to the callback, so the owner has to empty its own list, as
    // DeckCardSelectionDialog::Initialize() does.
    _selectedCards.clear();
    if (_slots)
        _slots->HideSlots();
    _noCards = false;
    DisableSelection();
    _cardSelectedCallback = {};
    _characterId = CharacterId::Undefined;
    emit Changed();
}

void CharacterOpenHand::ToggleCard(CardView* picked) {
    auto* card = qobject_cast<ActionCardView*>(picked);
    if (!card || !_enableSelection || _suppressEvents)
        return;
    _suppressEvents = true;
    auto selected = std::find(_selectedCards.begin(), _selectedCards.end(), QPointer<ActionCardView>(card));
    if (selected != _selectedCards.end()) {
        Deselect(card);
    } else if (static_cast<int>(_selectedCards.size()) < _maxSelections) {
        Select(card);
    } else if (_maxSelections == 1) {
        // The single choice moves.
        auto previous = _selectedCards;
        // Loops over the copy because Deselect() erases from `_selectedCards`. With a limit of 1
        // and card A chosen, picking B reports A off and then B on; with a limit of 2 and two
        // cards chosen, a third pick is ignored.
        for (QPointer<ActionCardView>& each : previous)
            if (each)
                Deselect(each);
        Select(card);
    }
    _suppressEvents = false;
}

void CharacterOpenHand::Select(ActionCardView* card) {
    card->SetHighlightColor(_selectedColor);
    card->SetHighlightEnabled(true);
    _selectedCards.emplace_back(card);
    if (_cardSelectedCallback && card->Deck())
        _cardSelectedCallback(PlayerCardId(card->Deck()->Id, card->Id()), true);
}

void CharacterOpenHand::Deselect(ActionCardView* card) {
    card->SetHighlightColor(_normalColor);
    card->SetHighlightEnabled(false);
    std::erase(_selectedCards, QPointer<ActionCardView>(card));
    if (_cardSelectedCallback && card->Deck())
        _cardSelectedCallback(PlayerCardId(card->Deck()->Id, card->Id()), false);
}

// ---- CharacterDetailDialog ----

CharacterDetailDialog::CharacterDetailDialog(QQuickItem* parent) : Overlay(parent) {}

void CharacterDetailDialog::componentComplete() {
    Overlay::componentComplete();
    _ready = true;
    // Build() returns at once when no character is set yet, so these pages are switched off here
    // rather than left to ShowTab().
    if (_talkPage)
        _talkPage->SetEnabled(false);
    if (_openHandPage)
        _openHandPage->SetEnabled(false);
    Build();
}

void CharacterDetailDialog::SetCharacterId(CharacterId id) {
    if (id == _characterId)
        return;
    ClearDialog();
    _characterId = id;
    if (_ready)
        Build();
}

void CharacterDetailDialog::SetEnableStunt(bool value) {
    _enableStunt = value;
    if (_ready) {
        _showUseStunt = value && _canActivateStunt;
        emit Changed();
    }
}

// Starts from no rights, so a missing session or game grants nothing. A hand is visible to its own
// player, to everyone with open hands, and to everyone in a hotseat game that has not begun.
void CharacterDetailDialog::LookUpRights() {
    _canSeeHand = _canSwitchCharacters = _canActivateStunt = false;
    _otherCharacter = CharacterId::Undefined;
    Session* session = Session::Instance();
    GameState* game = DialogText::Game();
    if (!session || !game)
        return;
    bool hotseatSetup = game->GameType == GameType::Hotseat && !game->InProgress;
    bool openHands = game->TableTalkMode == TableTalkMode::OpenHands;
    _canSeeHand = openHands || hotseatSetup;
    _canSwitchCharacters = game->NumberOfPlayers == 2;
    const Player* owner = game->GetPlayerForCharacterId(_characterId);
    // A seat outside the table gives nullptr, which never equals the owner, so no rights of an own
    // character follow from it.
    int seat = session->CurrentLocalPlayerIdx;
    const Player* own = seat >= 0 && seat < static_cast<int>(game->Players.size())
                            ? &game->Players[static_cast<std::size_t>(seat)]
                            : nullptr;
    if (!owner)
        return;
    for (std::size_t i = 0; i < owner->Characters.size(); ++i) {
        const Character& character = owner->Characters[i];
        if (character.Id == _characterId) {
            _canSeeHand = owner == own || openHands || hotseatSetup;
            // In a two-player game either character of the local seat can qualify; otherwise only
            // the one at CurrentLocalCharacterIdx. In both cases the local seat must own the
            // character and the game must report it active.
            if (game->InProgress && !character.StuntUsed &&
                (static_cast<int>(i) == session->CurrentLocalCharacterIdx || game->NumberOfPlayers == 2))
                _canActivateStunt = owner == own && game->IsCharacterActive(_characterId, true);
        } else {
            _otherCharacter = character.Id;
        }
    }
}

void CharacterDetailDialog::Build() {
    if (_characterId == CharacterId::Undefined)
        return;
    _titleText = DialogText::Rich(OverlayManager::CharacterName(_characterId));
    _portrait = DialogText::SquarePortrait(_characterId);
    // Has to come before the lines below, which read the switching and stunt rights it sets.
    LookUpRights();
    _otherPortrait = _canSwitchCharacters && _otherCharacter != CharacterId::Undefined
                         ? DialogText::SquarePortrait(_otherCharacter)
                         : QString();
    _otherName = _canSwitchCharacters && _otherCharacter != CharacterId::Undefined
                     ? DialogText::Rich(OverlayManager::CharacterName(_otherCharacter))
                     : QString();
    _showUseStunt = _enableStunt && _canActivateStunt;
    ShowTab(FeatureTab);
    emit Changed();
}

void CharacterDetailDialog::ClearDialog() {
    _tab = FeatureTab;
    if (_featurePage)
        _featurePage->SetEnabled(false);
    if (_talkPage)
        _talkPage->SetEnabled(false);
    if (_openHandPage)
        _openHandPage->SetEnabled(false);
    _characterId = CharacterId::Undefined;
    emit Changed();
}

void CharacterDetailDialog::ShowTab(int tab) {
    _tab = tab;
    if (tab == FeatureTab) {
        if (_openHandPage)
            _openHandPage->SetEnabled(false);
        if (_talkPage)
            _talkPage->SetEnabled(false);
        if (_featurePage) {
            _featurePage->SetCharacterId(_characterId);
            _featurePage->SetEnabled(true);
        }
    } else if (tab == TalkTab) {
        if (_featurePage)
            _featurePage->SetEnabled(false);
        if (_canSeeHand) {
            if (_talkPage)
                _talkPage->SetEnabled(false);
            if (_openHandPage) {
                _openHandPage->SetEnabled(false);
                // The discards tab shares this page and may have left its own function there; the
                // empty one makes Build() read the character's hand again. The page is off at this
                // point, so nothing is built until SetEnabled(true).
                _openHandPage->SetHand({});
                _openHandPage->SetCharacterId(_characterId);
                _openHandPage->SetEnabled(true);
            }
        } else {
            if (_openHandPage)
                _openHandPage->SetEnabled(false);
            if (_talkPage) {
                _talkPage->SetCharacterId(_characterId);
                _talkPage->SetEnabled(true);
            }
        }
    } else {
        if (_featurePage)
            _featurePage->SetEnabled(false);
        if (_talkPage)
            _talkPage->SetEnabled(false);
        if (_openHandPage) {
            _openHandPage->SetEnabled(false);
            _openHandPage->SetHand([](CharacterId id) {
                GameState* game = DialogText::Game();
                auto* discards = game ? game->GetDiscardsForCharacterId(id) : nullptr;
                return discards ? *discards : std::vector<PlayerCardId>{};
            });
            _openHandPage->SetCharacterId(_characterId);
            _openHandPage->SetEnabled(true);
        }
    }
    emit Changed();
}

void CharacterDetailDialog::OnTabChange(int tab, bool isOn) {
    // A tab going off is ignored; the one coming on opens its page. Values beyond DiscardsTab are
    // refused here because ShowTab() would treat them as discards.
    if (!isOn || tab == _tab || _characterId == CharacterId::Undefined || tab < FeatureTab ||
        tab > DiscardsTab)
        return;
    ShowTab(tab);
}

void CharacterDetailDialog::OnSwitchCharacters() {
    if (_otherCharacter == CharacterId::Undefined)
        return;
    CharacterId other = _otherCharacter;
    // The pages are switched off before the new id is stored. Build() then looks up the rights
    // afresh and opens the feature tab, and `_otherCharacter` becomes the one just left.
    ClearDialog();
    _characterId = other;
    Build();
}

void CharacterDetailDialog::OnUseStunt() {
    // The IsHiding() test keeps another click from sending the request again while the dialog is
    // closing.
    if (!_showUseStunt || IsHiding())
        return;
    if (ViewSequencer::Instance())
        ViewSequencer::Instance()->Dispatch(Local::RequestUseStunt(_characterId));
    Cleanup();
}

} // namespace zelk
