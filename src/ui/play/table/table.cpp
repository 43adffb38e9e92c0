/*
 * Turns the state of the game into what is lit, lifted, shown or hidden on the play table, and
 * turns the player's clicks into intents for the ViewSequencer. A click on a hand card does not
 * change the table itself: it dispatches an intent, and FocusHandCard and UnfocusHandCard do the
 * visible work when they are called. Target prompts share one path, in which ForEachBoardCard
 * visits the cards and Highlight and Clear keep a card's colour, its focused flag and the focus
 * layer in step. Prompts are opened and ended by separate calls, and the ending call has to follow
 * or text, lights and focus stay up. Parts such as the hand view, the target board and the focus
 * layer may be null and are tested before use.
 */
#include "ui/play/table/table.h"
#include "ui/play/table/parts_util.h"

#include "app/app_manager.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/nodes/overlay_calls.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/hit_distributor.h"
#include "ui/play/table/target_board.h"
#include "ui/widgets/splash_message.h"
#include "ui/widgets/theme.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view.h"
#include "view/cards/face_picture.h"
#include "view/local_intents.h"
#include "view/view_sequencer.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QSequentialAnimationGroup>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>

#include <algorithm>

namespace zelk {

namespace {

// Null when there is no session, so callers test the result before reading any state. It is
// fetched anew in each method and not kept in a member.
GameState* Game() {
    Session* session = Session::Instance();
    return session ? &session->GameState() : nullptr;
}

QString UiText(std::string_view key) {
    return QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, key));
}

void PlayFx(FxSound sound) {
    if (SoundLibrary* library = SoundLibrary::Instance())
        library->PlayFxSound(sound);
}

// Without a sequencer the intent is dropped and nothing on the table changes.
void Dispatch(std::shared_ptr<const IMessage> intent) {
    if (ViewSequencer* sequencer = ViewSequencer::Instance())
        sequencer->DispatchMessage(std::move(intent));
}

// The option counts as switched on when there is no app manager to ask.
bool ShowFeatureCardsOption() {
    AppManager* app = AppManager::Instance();
    return !app || app->GetOptions().ShowFeatureCardsOnTable;
}

// The colour comes in by value, so the caller's own colour keeps its alpha.
QColor Alpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace

Table::Table(QQuickItem* parent) : QQuickItem(parent) {
    // A second table is logged as an error but still takes over both registrations below. The
    // destructor relies on this: it compares before it clears.
    if (_instance)
        Log::Error("A second table was made; the newer one is the instance");
    _instance = this;
    TablePartsHost::Install(this);
    // Colours with a meaning of their own: in range is the case green, roll-dependent the fate
    // gold, and short of fate their dimmed forms; the lit card is also lifted and focused.
    _inRangeColor = QColor(0x2f, 0xa3, 0x7c);
    _rollDependentRangeColor = QColor(0xf0, 0xc0, 0x60);
    _noFateInRangeColor = Alpha(QColor(0x8f, 0xa3, 0x9b), 0.85);
    _noFateRollDependentRangeColor = Alpha(QColor(0xa7, 0x93, 0x6b), 0.85);
    _genericValidTargetColor = QColor(0xf3, 0xea, 0xd7);
    _genericRelevantCardColor = QColor(0x4f, 0x8f, 0xcf);
    // Made here so that SetNumberSpinnerPrefab can use the distributor without testing it.
    _benvarraDistributor = std::make_unique<zelk::BenvarraDistributor>();
}

void Table::SetNumberSpinnerPrefab(QQmlComponent* prefab) {
    // Setting the same prefab again stops here, so PartsChanged is not emitted for a value that
    // did not change.
    if (_numberSpinnerPrefab == prefab)
        return;
    _numberSpinnerPrefab = prefab;
    _benvarraDistributor->SetNumberSpinnerPrefab(prefab);
    emit PartsChanged();
}

// Each registration is withdrawn only if it still names this table. If table B was made after
// table A, destroying A leaves B in place as the instance and as the parts host.
Table::~Table() {
    RegisterTutorialElements(false);
    if (TablePartsHost::Instance() == this)
        TablePartsHost::Install(nullptr);
    if (_instance == this)
        _instance = nullptr;
}

// Qt calls this once the item's QML properties have been set, which is why the part pointers are
// read here and not in the constructor, where they could not have been assigned yet.
void Table::componentComplete() {
    QQuickItem::componentComplete();
    RegisterTutorialElements(true);
    // Cards standing on the table show their faces as pictures (dialogs and flights draw them live).
    FacePicture::SetStillArea(this);
    // When the bar's buttons change, the last assignment is repeated with the remembered indices,
    // so that the new buttons get their characters. Before the first AssignHeroButtons there is
    // nothing to repeat, hence the flag.
    if (_allyBar)
        connect(_allyBar, &AllyBar::ButtonsChanged, this, [this] {
            if (_heroesAssigned)
                AssignHeroButtons(_heroesPlayerIdx, _heroesCharacterIdx);
        });
}

// Used in both directions: on registers the elements, off withdraws them. The list is built from
// the part pointers as they are at the time of the call, and null parts are skipped.
void Table::RegisterTutorialElements(bool on) {
    if (!TutorialRegistry::Exists())
        return;
    // The names the tutorial script uses for the table's fixed elements.
    const std::pair<const char*, QQuickItem*> elements[] = {
        {"Fate", _fateDisplay},
        {"Hand", _handView},
        {"Targets", _targetBoard},
        {"Foes-Remaining", _defeatedFoeCounter},
        {"Cases-Solved", _solvedCaseCounter},
        {"Allies", _allyBar},
        {"Hero-Button", _localHeroButton},
        {"Start-Play-Button", _startPlayButton},
        {"Pass-Button", _passButton},
        {"Showdown-Button", _showdownButton},
    };
    for (const auto& [key, item] : elements) {
        if (!item)
            continue;
        if (on)
            TutorialRegistry::Register(QString::fromLatin1(key), item);
        else
            TutorialRegistry::Unregister(QString::fromLatin1(key), item);
    }
}

// ---- hand-card picks ----

void Table::OnSelectHandCard(ActionCardView* card, bool) {
    // Only sends intents; _selectedCard is set in FocusHandCard. Picking a second card sends the
    // cancel for the lifted one first and then the selection of the new one, so the two are
    // dispatched in that order. Picking the lifted card again does nothing here.
    if (!card || card == _selectedCard)
        return;
    if (_selectedCard)
        OnDeselectHandCard(_selectedCard);
    Dispatch(std::make_shared<const Local::SelectHandCard>(card->Deck()->Id, card->Id()));
}

void Table::OnDeselectHandCard(ActionCardView* card) {
    // Only the lifted card can be cancelled, so a late deselect for some other card sends nothing.
    if (card && card == _selectedCard)
        Dispatch(std::make_shared<const Local::CancelHandCard>());
}

void Table::OnFocusLayerClick() {
    // A click on the layer is passed to the hand as a pick of the lifted card, so the hand's own
    // handling of picks decides what follows.
    if (_selectedCard && _handView)
        _handView->OnCardPick(_selectedCard);
}

// ---- focus ----

ActionCardView* Table::FindHandCard(CharacterId deckId, int cardId) const {
    // A card is known by its deck and its id together, so both must match; cards without a deck
    // are passed over. A miss is logged and returns null, on which the focus methods return
    // without changing anything.
    if (_handView)
        for (ActionCardView* card : _handView->Cards())
            if (card && card->Deck() && card->Deck()->Id == deckId && card->Id() == cardId)
                return card;
    Log::Error("Could not find hand card {0} in deck {1}", cardId, ToInt(deckId));
    return nullptr;
}

// Fills the lowest and highest cost for the lifted card, so _selectedCardData must be set first.
// ShowFateWarning compares the highest cost with the fate at hand.
void Table::CalculateBaseCardCost() {
    const GameState* game = Game();
    if (!game || !_selectedCardData)
        return;
    // The rules' own reckoning, so that the warning and the lock never disagree.
    game->ComputeActionCostRange(*_selectedCardData, _lowestCardCost, _highestCardCost);
}

// The order of steps matters. The card and its data are set before the cost is reckoned, the
// targets are rated before they are lit, and ShowFateWarning sets _fateIsSufficient before
// AttachCardOptions reads it. With skipFateRolls the warning is left out, and _fateIsSufficient
// keeps its earlier value, which the locked options do not read.
void Table::FocusHandCard(CharacterId deckId, int cardId, bool skipFateRolls) {
    ActionCardView* card = FindHandCard(deckId, cardId);
    if (!card || card == _selectedCard)
        return;
    // One card is lifted at a time: one still up from an earlier choice goes down first.
    if (_selectedCard)
        UnfocusHandCard();
    _selectedCard = card;
    // This points into the card view's own data and owns nothing. It has to be cleared together
    // with _selectedCard, as UnfocusHandCard does.
    _selectedCardData = &card->Data();
    // The hand follows: taps faster than the frames may have dropped its own mark of the pick, and
    // then the lifted card could not be put back.
    if (_handView)
        _handView->SetSelectedCard(card);
    card->Select();
    CalculateBaseCardCost();
    // The ratings stay in RuleCalculator after this call. HasValidTargets and TargetValidityForRow
    // read them later without being told the card, so a new choice needs a new calculation before
    // anything is lit.
    if (const GameState* game = Game())
        RuleCalculator::CalculateValidTargets(*game, deckId, cardId);
    HighlightValidTargets(skipFateRolls);
    if (skipFateRolls) {
        AttachLockedCardOptions();
    } else {
        ShowFateWarning();
        AttachCardOptions();
    }
    LiftSelectedCardFurniture(skipFateRolls);
}

// Puts the lifted card on the focus layer with what the player may need beside it. The fate
// display joins only when fate still counts, and the Lunessa button only when its talent is ready
// and has a callback to run.
void Table::LiftSelectedCardFurniture(bool skipFateRolls) {
    if (!_focusLayer || !_selectedCard)
        return;
    _selectedCard->SetFocused(true);
    _focusLayer->FocusElement(static_cast<CardView*>(_selectedCard.data()));
    if (!skipFateRolls && _fateDisplay)
        _focusLayer->FocusElement(static_cast<QQuickItem*>(_fateDisplay));
    if (_lunessaTalentReady && _lunessaTalentFiredCallback && _lunessaTalentButton)
        _focusLayer->FocusElement(static_cast<QQuickItem*>(_lunessaTalentButton));
}

// Relights the table for the card that is already lifted and ignores any other. Ratings, cost and
// fate warning are not worked out again; the last ratings are used.
void Table::ReFocusHandCard(CharacterId deckId, int cardId, bool skipFateRolls) {
    ActionCardView* card = FindHandCard(deckId, cardId);
    if (!card || card != _selectedCard)
        return;
    HighlightValidTargets(skipFateRolls);
    LiftSelectedCardFurniture(skipFateRolls);
}

// The ids passed in are not used; the lifted card is rated again. Clearing comes first for two
// reasons: HighlightValidTargets returns without touching any card when there is no valid target,
// so old lights would stay, and clearing also hides the middle splash, which would take away a
// message shown by the relighting.
void Table::UpdateValidTargetsAfterRolls(CharacterId, int, bool skipFateRolls) {
    ClearHighlightedTargets();
    if (const GameState* game = Game(); game && _selectedCardData && _selectedCard)
        RuleCalculator::CalculateValidTargets(*game, _selectedCard->Deck()->Id, _selectedCard->Id());
    HighlightValidTargets(skipFateRolls);
}

// Undoes FocusHandCard. It works without a lifted card too, in which case it just clears options,
// lights and warning. The two selection members are cleared last, because the steps before them
// still need the card.
void Table::UnfocusHandCard() {
    ReleaseCardOptions();
    ClearHighlightedTargets();
    if (_focusLayer)
        _focusLayer->UnfocusElements();
    if (_fateWarning)
        _fateWarning->Hide(0.3);
    if (_selectedCard) {
        _selectedCard->SetFocused(false);
        _selectedCard->UnSelect();
    }
    // The hand's mark is removed only if it still names this card; the hand may have moved on to
    // another one, and that pick must survive.
    if (_handView && _handView->SelectedCard() == _selectedCard)
        _handView->SetSelectedCard(nullptr);
    _selectedCard = nullptr;
    _selectedCardData = nullptr;
}

// Options appear when the hand can play, or when this very card is the one the game has locked,
// matched by card id and deck. The second argument needs both enough fate and at least one valid
// target, so _fateIsSufficient and the ratings must be up to date by now.
void Table::AttachCardOptions() {
    const GameState* game = Game();
    if (!_actionCardOptions || !_selectedCard || !game)
        return;
    bool locked = game->LockedActionCardId == _selectedCard->Id() &&
                  game->LockedActionCardDeckId == _selectedCard->Deck()->Id;
    if ((_handView && _handView->CanPlay()) || locked)
        _actionCardOptions->AttachToCard(_selectedCard,
                                         _fateIsSufficient && RuleCalculator::HasValidTargets(), false);
}

// The variant for skipped fate rolls: _fateIsSufficient is left out of the condition, and only the
// presence of a valid target counts.
void Table::AttachLockedCardOptions() {
    if (_actionCardOptions && _selectedCard && _handView && _handView->CanPlay())
        _actionCardOptions->AttachToCard(_selectedCard, RuleCalculator::HasValidTargets(), true);
}

void Table::ReleaseCardOptions() {
    if (_actionCardOptions)
        _actionCardOptions->Hide();
}

void Table::ShowActionCardDiceRolls(bool ignoreFate) {
    if (_actionCardOptions)
        _actionCardOptions->ShowDiceRolls(ignoreFate);
}

// For example, a Provisional target with too little fate gets the dimmed gold. Any other rating
// gives an invalid QColor, so callers sort those cards out before they highlight.
QColor Table::HighlightColorFor(TargetValidity validity, bool fateIsEnough) const {
    switch (validity) {
    case TargetValidity::Guaranteed: return fateIsEnough ? _inRangeColor : _noFateInRangeColor;
    case TargetValidity::Provisional:
        return fateIsEnough ? _rollDependentRangeColor : _noFateRollDependentRangeColor;
    default: return {};
    }
}

// Visits the upper row and then the lower, in slot order. Empty places are skipped but still
// counted: a row holding A, nothing, B calls back with slots 0 and 2, so the slot can be used to
// look up the game state. The row is the board's own vector and not a copy, so the callback must
// not add or remove cards.
void Table::ForEachBoardCard(const std::function<void(TargetRow, int, TargetCardView*)>& each) const {
    if (!_targetBoard)
        return;
    for (TargetRow row : {TargetRow::Upper, TargetRow::Lower}) {
        std::vector<TargetCardView*>& cards = _targetBoard->GetCardsForRow(row);
        for (std::size_t slot = 0; slot < cards.size(); ++slot)
            if (cards[slot])
                each(row, static_cast<int>(slot), cards[slot]);
    }
}

// Colour, highlight, focused flag and focus layer are set together, and Clear undoes them
// together. Null is accepted, so the result of GetCardView can be passed straight in.
void Table::Highlight(CardView* card, const QColor& color) {
    if (!card)
        return;
    card->SetHighlightColor(color);
    card->SetHighlightEnabled(true);
    card->SetFocused(true);
    if (_focusLayer)
        _focusLayer->FocusElement(card);
}

// The colour itself is left on the card; Highlight sets a new one before the highlight is switched
// on again.
void Table::Clear(CardView* card) {
    if (!card)
        return;
    card->SetHighlightEnabled(false);
    card->SetFocused(false);
    if (_focusLayer)
        _focusLayer->UnfocusElement(card);
}

void Table::PlayInvalid() {
    PlayFx(FxSound::Invalid);
}

// Lights the board by the ratings RuleCalculator holds. When nothing is valid it shows a message,
// plays the sound and returns without touching the cards, so callers who want old lights gone must
// clear them first.
void Table::HighlightValidTargets(bool ignoreFate) {
    if (!RuleCalculator::HasValidTargets()) {
        if (_middleSplashText)
            _middleSplashText->ShowByKey(QStringLiteral("Play-No-Valid-Targets"));
        PlayInvalid();
        return;
    }
    const GameState* game = Game();
    bool fateIsEnough = game && CanPaySelectedCard(*game, ignoreFate);
    // These entries are read back below with the rating's numeric value as the index, so the
    // positions must agree with the values of TargetValidity.
    _targetHighlightColors[1] = HighlightColorFor(TargetValidity::Guaranteed, fateIsEnough);
    _targetHighlightColors[2] = HighlightColorFor(TargetValidity::Provisional, fateIsEnough);
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const auto& ratings = RuleCalculator::TargetValidityForRow(row);
        // Slots from 6 on are not looked up in the ratings and count as Invalid.
        TargetValidity validity =
            slot < 6 ? ratings[static_cast<std::size_t>(slot)] : TargetValidity::Invalid;
        auto index = static_cast<std::size_t>(validity);
        // _targetEnabled decides for each rating whether it is lit at all. The others are cleared,
        // so one pass also removes lights left from an earlier one.
        if (_targetEnabled[index])
            Highlight(card, _targetHighlightColors[index]);
        else
            Clear(card);
    });
}

// Rates each card by asking the given check about its state, and not from the ratings in
// RuleCalculator. A card without state, or an empty check, counts as Invalid and is cleared.
// Returns how many cards were lit, by which PromptForATarget tells whether there is anything to
// choose.
int Table::LightByRating(const TargetCheck& validTargetCheck, bool insufficientFate) {
    int lit = 0;
    const GameState* game = Game();
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
        TargetValidity validity =
            state && validTargetCheck ? validTargetCheck(*state) : TargetValidity::Invalid;
        if (validity == TargetValidity::Invalid) {
            Clear(card);
            return;
        }
        Highlight(card, HighlightColorFor(validity, !insufficientFate));
        ++lit;
    });
    return lit;
}

// This form drops the count, so it shows no message and plays no sound when nothing matches.
// insufficientFate selects the dimmed colours.
void Table::HighlightValidTargets(std::function<TargetValidity(const TargetState&)> check,
                                  bool insufficientFate) {
    LightByRating(check, insufficientFate);
}

void Table::HighlightSpecificRelevantTarget(TargetRow row, int slot) {
    if (_targetBoard)
        Highlight(_targetBoard->GetCardView(row, slot), _genericRelevantCardColor);
}

void Table::ClearRelevantCardHighlight(TargetRow row, int slot) {
    if (_targetBoard)
        Clear(_targetBoard->GetCardView(row, slot));
}

void Table::HighlightActionModifiers(const ActionCard& card) {
    const GameState* game = Game();
    if (!game)
        return;
    std::vector<const TargetState*> modifiers;
    game->FindAllActionModifiers(card, modifiers);
    // The rules return modifiers as states, so each is traced back to a row and slot through its
    // card id. Those not found on the board are passed over.
    for (const TargetState* modifier : modifiers) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        if (modifier && game->FindTargetCard(modifier->CardId, row, slot))
            HighlightSpecificRelevantTarget(row, slot);
    }
}

void Table::SetAssignedTargetDamage(TargetRow row, int slot, int damage) {
    if (TargetCardView* card = _targetBoard ? _targetBoard->GetCardView(row, slot) : nullptr)
        card->SetAssignedDamage(damage);
}

void Table::WarnInsufficientFate() {
    PlayInvalid();
}

void Table::WarnMustRoll() {
    // With the options hidden there are no dice to bounce, and the sound is left out as well.
    if (_actionCardOptions && _actionCardOptions->isVisible()) {
        _actionCardOptions->BounceDice();
        PlayInvalid();
    }
}

void Table::Pulse(QQuickItem* item, double scale, double seconds) {
    if (!item)
        return;
    // Two steps run one after the other, out to the given scale and back to 1.0, each lasting the
    // given time. A pulse of 1.2 at 0.1 seconds therefore takes 0.2 seconds in all. No start value
    // is set, so each step begins from the scale the item has at that moment.
    auto* group = new QSequentialAnimationGroup(item);
    for (double to : {scale, 1.0}) {
        auto* step = new QPropertyAnimation(item, "scale", group);
        step->setEndValue(to);
        step->setDuration(Tween::Milliseconds(seconds));
        group->addAnimation(step);
    }
    // The group deletes itself when it stops. As a child of the item it also goes with the item if
    // that is destroyed in mid-pulse.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void Table::WarnOtherPlayerTurn() {
    const GameState* game = Game();
    // The pulse points at whose turn it is. If the bar has no button for the active player, the
    // sound is skipped too.
    HeroButton* button = game && _allyBar ? _allyBar->GetButtonForPlayer(game->ActivePlayerIdx) : nullptr;
    if (!button)
        return;
    Pulse(button, 1.2, 0.1);
    PlayInvalid();
}

// Used both for the target colours and for the fate warning, so that the two agree. Without a
// lifted card or its deck the answer is no.
bool Table::CanPaySelectedCard(const GameState& game, bool ignoreFate) const {
    return _selectedCard && _selectedCard->Deck() &&
           PlayerActionHelper::CanPayLowestCost(game, _selectedCard->Deck()->Id, _selectedCard->Id(),
                                                ignoreFate);
}

// Sorts the lifted card into three cases and sets _fateIsSufficient for AttachCardOptions. Take a
// cost range of 2 to 5: if the lowest cost cannot be paid, the fate is insufficient; with 3 fate
// and the lowest payable, 3 < 5 gives the milder warning and the card stays playable; with 5 fate,
// 5 < 5 is false and there is no warning.
void Table::ShowFateWarning() {
    const GameState* game = Game();
    if (!game || !_selectedCardData)
        return;
    if (!CanPaySelectedCard(*game, false)) {
        _fateIsSufficient = false;
        if (_fateWarning)
            _fateWarning->Show(QStringLiteral("Play-Insufficient-Fate"), 0.3);
        PlayInvalid();
    } else if (game->AvailableFate < _highestCardCost) {
        _fateIsSufficient = true;
        if (_fateWarning)
            _fateWarning->Show(QStringLiteral("Play-Possibly-Insufficient-Fate"), 0.3);
        PlayFx(FxSound::WarnShowdown);
    } else {
        _fateIsSufficient = true;
    }
}

// ---- prompt buttons ----

void Table::SetButton(int index, const QString& text, bool shown) {
    // The index runs from 0 to 2 for the top, middle and lower middle button, in the order of the
    // array below; other values would read outside the arrays. Text and shown state are kept even
    // if the button item is missing.
    _buttonText[static_cast<std::size_t>(index)] = text;
    _buttonShown[static_cast<std::size_t>(index)] = shown;
    QQuickItem* buttons[] = {_topButton, _middleButton, _middleBottomButton};
    if (QQuickItem* button = buttons[index])
        button->setVisible(shown);
    emit StateChanged();
}

void Table::ShowPromptButton(const std::string& stringKey, std::shared_ptr<const IMessage> message,
                             PromptButtonPosition position) {
    int index = position == PromptButtonPosition::Top      ? 0
                : position == PromptButtonPosition::Middle ? 1
                : position == PromptButtonPosition::Bottom ? 2
                                                           : -1;
    if (index >= 0)
        SetButton(index, UiText(stringKey), true);
    // There is one message for all three buttons, so a new prompt replaces the message of the last
    // one. It is stored even when the position matches no button.
    _promptButtonMessage = std::move(message);
}

// Pairs each closing style with its label and the intent sent on a click. None changes nothing: a
// button already up stays up with its message.
void Table::ShowPromptButton(CloseButtonType closeStyle, PromptButtonPosition position) {
    switch (closeStyle) {
    case CloseButtonType::Cancel:
        ShowPromptButton("Dialog-Cancel", std::make_shared<const Local::CancelBack>(), position);
        break;
    case CloseButtonType::SkipOptional:
        ShowPromptButton("Button-No-Thanks", std::make_shared<const Local::SkipOptional>(), position);
        break;
    case CloseButtonType::Done:
        ShowPromptButton("Dialog-Done", std::make_shared<const Local::Done>(), position);
        break;
    case CloseButtonType::None: break;
    }
}

// Hides all three, wherever the prompt was placed. The labels are kept and only the shown flag
// changes; dropping the message makes a later OnDeclineButton do nothing.
void Table::HidePromptButton() {
    for (int i = 0; i < 3; ++i)
        SetButton(i, _buttonText[static_cast<std::size_t>(i)], false);
    _promptButtonMessage.reset();
}

void Table::OnDeclineButton() {
    // The message is not used up by the click. It stays until the prompt is hidden or another one
    // replaces it.
    if (_promptButtonMessage)
        Dispatch(_promptButtonMessage);
}

void Table::ShowDonePromptButton() {
    ShowPromptButton(CloseButtonType::Done, PromptButtonPosition::Top);
}

void Table::ShowInstructionsWithString(const QString& text) {
    if (_topInstructionSplash)
        _topInstructionSplash->ShowMessage(text);
}

void Table::ShowInstructionsWithKey(const std::string& key) {
    if (_topInstructionSplash)
        _topInstructionSplash->ShowByKey(QString::fromStdString(key));
}

void Table::HideInstructions() {
    if (_topInstructionSplash)
        _topInstructionSplash->Hide();
}

void Table::BounceInstructions() {
    Pulse(_topInstructionSplash, 1.5, 0.15);
}

// ---- discard prompts ----

void Table::PromptDiscardOneCard(ActionType type, bool canCancel, const std::string& splashText) {
    // Lights the hand cards of the wanted type, or the whole hand for ActionType::Any.
    if (_handView)
        for (ActionCardView* card : _handView->Cards())
            if (card && (type == ActionType::Any || card->Data().Type == type))
                Highlight(card, _genericRelevantCardColor);
    if (_middleSplashText) {
        // A ready-made text wins. Without one the key is put together from the name of the type,
        // so each type passed without a text needs a string under that key.
        if (!splashText.empty())
            _middleSplashText->ShowMessage(QString::fromStdString(splashText));
        else
            _middleSplashText->ShowByKey(QString::fromStdString("Play-Discard-" + EnumName(type) + "-Card"));
    }
    // Only a discard that may be refused gets a button; pressing it sends SkipOptional.
    if (canCancel)
        ShowPromptButton("Button-No-Thanks", std::make_shared<const Local::SkipOptional>(),
                         PromptButtonPosition::Middle);
}

void Table::EndPromptDiscardOneCard() {
    if (_middleSplashText)
        _middleSplashText->Hide();
    if (_focusLayer)
        _focusLayer->UnfocusElements();
    HidePromptButton();
}

// The check is asked about each hand card by deck and card id, and an empty check lights nothing.
// No button is put up here, so there is none to hide at the end.
void Table::PromptDiscardHandCard(const std::function<bool(const PlayerCardId&)>& validCheck) {
    if (_handView)
        for (ActionCardView* card : _handView->Cards())
            if (card && validCheck && validCheck(PlayerCardId{card->Deck()->Id, card->Id()}))
                Highlight(card, _genericRelevantCardColor);
    if (_middleSplashText)
        _middleSplashText->ShowByKey(QStringLiteral("Play-Discard-Any-Card"));
}

void Table::EndPromptDiscardHandCard() {
    if (_middleSplashText)
        _middleSplashText->Hide();
    if (_focusLayer)
        _focusLayer->UnfocusElements();
}

// ---- target prompts ----

void Table::PromptForATargetWithKey(const std::string& instructionsKey, const TargetCheck& validTargetCheck,
                                    CloseButtonType closeStyle) {
    // The instructions use the top splash and the message for no valid targets the middle one, so
    // both can be read at once. The button is shown even if nothing was lit, which leaves the
    // player a way out unless the style is None.
    ShowInstructionsWithKey(instructionsKey);
    PromptForATarget(validTargetCheck);
    ShowPromptButton(closeStyle, PromptButtonPosition::Bottom);
}

void Table::PromptForATargetWithString(const QString& instructions, const TargetCheck& validTargetCheck,
                                       CloseButtonType closeStyle) {
    ShowInstructionsWithString(instructions);
    PromptForATarget(validTargetCheck);
    ShowPromptButton(closeStyle, PromptButtonPosition::Bottom);
}

int Table::PromptForATarget(const TargetCheck& validTargetCheck) {
    // The fate of the lifted card plays no part in these prompts, hence the full colours.
    int lit = LightByRating(validTargetCheck, false);
    // A hit also hides the middle splash, since it may still say from an earlier prompt that there
    // are no targets.
    if (lit > 0) {
        if (_middleSplashText)
            _middleSplashText->Hide();
    } else {
        if (_middleSplashText)
            _middleSplashText->ShowByKey(QStringLiteral("Play-No-Valid-Targets"));
        PlayInvalid();
    }
    return lit;
}

// Clears the cards on the board and the middle splash. Hand cards, the top instructions and the
// prompt button are not touched.
void Table::ClearHighlightedTargets() {
    if (_middleSplashText)
        _middleSplashText->Hide();
    ForEachBoardCard([this](TargetRow, int, TargetCardView* card) { Clear(card); });
}

void Table::EndPromptForATarget() {
    HideInstructions();
    ClearHighlightedTargets();
    // Clear has taken the board cards off the layer one by one; this drops whatever else was
    // lifted, such as a hand card or the fate display.
    if (_focusLayer)
        _focusLayer->UnfocusElements();
    HidePromptButton();
}

// First step of the prompt: choose the card to swap. It only adds lights and clears none, so
// DeselectTobrinTalentSwapCard clears before it comes back here.
void Table::ShowTobrinTalentTargets() {
    ShowInstructionsWithKey("Special-WizardPI-Prompt-0");
    const GameState* game = Game();
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
        if (state && !state->Inactive &&
            game->CardOf(*state).MatchesTargetType(TargetType::AdvantageOrObstacle))
            Highlight(card, _genericValidTargetColor);
    });
    ShowPromptButton(CloseButtonType::SkipOptional, PromptButtonPosition::Bottom);
}

// Second step: the chosen card is lifted, and only its direct neighbours in the same row are
// offered. In a row of five, slot 2 lights 1 and 3, while slot 0 lights only 1.
void Table::SelectTobrinTalentSwapCard(TargetRow row, int slot) {
    ShowInstructionsWithKey("Special-WizardPI-Prompt-1");
    ClearHighlightedTargets();
    if (!_targetBoard)
        return;
    if (TargetCardView* card = _targetBoard->GetCardView(row, slot)) {
        card->Select();
        if (_focusLayer)
            _focusLayer->FocusElement(card);
    }
    int count = static_cast<int>(_targetBoard->GetCardsForRow(row).size());
    if (slot > 0)
        Highlight(_targetBoard->GetCardView(row, slot - 1), _genericValidTargetColor);
    if (slot < count - 1)
        Highlight(_targetBoard->GetCardView(row, slot + 1), _genericValidTargetColor);
}

void Table::DeselectTobrinTalentSwapCard() {
    ClearHighlightedTargets();
    ShowTobrinTalentTargets();
}

void Table::EndTobrinTalentPrompt() {
    EndPromptForATarget();
}

void Table::ShowMoveCardTargets(TargetType moveCardType, const TargetFilter& filter) {
    // Remembered so that DeselectMoveTargetSwapCard can open this step again without being told
    // the type.
    _currentMoveCardTargetType = moveCardType;
    ShowInstructionsWithKey("Play-Prompt-Move-" + EnumName(moveCardType));
    const GameState* game = Game();
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
        // Inactive cards are never offered. The filter is optional: an empty one lets every card
        // of the type through.
        if (state && !state->Inactive && game->CardOf(*state).MatchesTargetType(moveCardType) &&
            (!filter || filter(*state)))
            Highlight(card, _genericValidTargetColor);
    });
    // In a showdown the button goes to the middle position and not to the bottom one.
    bool showdown = game && game->InShowdown;
    ShowPromptButton(CloseButtonType::SkipOptional,
                     showdown ? PromptButtonPosition::Middle : PromptButtonPosition::Bottom);
}

// Offers the places within range on both sides of the source, cut off at the ends of the row. For
// slot 1, range 2 and a row of four, the loop runs from max(-1, 0) = 0 to min(3, 3) = 3 and lights
// 0, 2 and 3. The prompt button is left as the first step set it.
void Table::SelectTargetMoveDestinationInRow(TargetRow row, int slot, int range) {
    ShowInstructionsWithKey("Play-Prompt-Move-Card-Destination");
    ClearHighlightedTargets();
    if (!_targetBoard)
        return;
    if (TargetCardView* source = _targetBoard->GetCardView(row, slot)) {
        source->Select();
        // Kept so that the deselecting and ending calls can put the card down again; clearing the
        // highlights alone does not unselect it.
        _selectedTargetCard = source;
        Highlight(source, _genericRelevantCardColor);
    }
    int count = static_cast<int>(_targetBoard->GetCardsForRow(row).size());
    for (int s = std::max(slot - range, 0); s <= std::min(count - 1, slot + range); ++s)
        if (s != slot)
            Highlight(_targetBoard->GetCardView(row, s), _genericValidTargetColor);
}

// Here the destination may be anywhere on the board, as the check decides. Only Guaranteed counts,
// so a Provisional answer is not lit.
void Table::SelectTargetMoveDestination(TargetRow sourceRow, int sourceSlot, const TargetCheck& validTarget,
                                        CloseButtonType closeStyle) {
    ShowInstructionsWithKey("Play-Prompt-Move-Card-Destination");
    ClearHighlightedTargets();
    if (!_targetBoard)
        return;
    if (TargetCardView* source = _targetBoard->GetCardView(sourceRow, sourceSlot)) {
        source->Select();
        _selectedTargetCard = source;
        Highlight(source, _genericRelevantCardColor);
    }
    const GameState* game = Game();
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        // The source is skipped so that it keeps the colour that marks it as the card being moved,
        // even if the check would accept it.
        if (row == sourceRow && slot == sourceSlot)
            return;
        const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
        if (state && validTarget && validTarget(*state) == TargetValidity::Guaranteed)
            Highlight(card, _genericValidTargetColor);
    });
    ShowPromptButton(closeStyle, PromptButtonPosition::Bottom);
}

// Goes back from choosing the destination to choosing the card. The old lights must go first,
// because ShowMoveCardTargets only adds new ones.
void Table::DeselectMoveTargetSwapCard(const TargetFilter& filter) {
    ClearHighlightedTargets();
    if (_selectedTargetCard) {
        _selectedTargetCard->UnSelect();
        _selectedTargetCard = nullptr;
    }
    ShowMoveCardTargets(_currentMoveCardTargetType, filter);
}

// Can be called from either step: if no card was picked yet there is nothing to unselect.
void Table::EndMoveCardPrompt() {
    if (_selectedTargetCard)
        _selectedTargetCard->UnSelect();
    _selectedTargetCard = nullptr;
    EndPromptForATarget();
}

void Table::SelectTalentTarget(const QString& message, int upperCardId, int lowerCardId) {
    ShowInstructionsWithString(message);
    const GameState* game = Game();
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
        // At most one card id is wanted for each row, so the same id in the other row is not lit.
        // An id that matches no active card simply lights nothing.
        int wanted = row == TargetRow::Upper ? upperCardId : lowerCardId;
        if (state && !state->Inactive && state->CardId == wanted)
            Highlight(card, _genericValidTargetColor);
    });
}

// Here the ids hold for both rows alike. An empty list shows the message and lights nothing.
void Table::SelectTalentTargetFromList(const QString& message, const std::vector<int>& talentTargetIds) {
    ShowInstructionsWithString(message);
    const GameState* game = Game();
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
        if (state && !state->Inactive &&
            std::find(talentTargetIds.begin(), talentTargetIds.end(), state->CardId) != talentTargetIds.end())
            Highlight(card, _genericValidTargetColor);
    });
}

// Leaves the prompt button alone, as the two methods that select a talent target put none up.
void Table::EndSelectTalentTargetPrompt() {
    HideInstructions();
    ClearHighlightedTargets();
    if (_focusLayer)
        _focusLayer->UnfocusElements();
}

// ---- fate markers ----

void Table::ShowRawDetermination(const std::vector<int>& upperSlots, const std::vector<int>& lowerSlots,
                                 std::function<void()> callback) {
    AppManager* app = AppManager::Instance();
    // Half a second at normal scale; an animation scale of 2 makes it one second. The same time
    // drives the markers and the callback.
    double time = (app ? app->AnimationScale() : 1.0) * 0.5;
    QPointF target = _fateDisplay ? CardView::SceneCentre(_fateDisplay) : QPointF();
    for (int slot : upperSlots)
        FlyFateMarkerTo(TargetRow::Upper, slot, target, time);
    for (int slot : lowerSlots)
        FlyFateMarkerTo(TargetRow::Lower, slot, target, time);
    // The callback hangs on one timer and not on the markers, so it runs once even if both lists
    // are empty or no marker could be made. Callers can rely on it to carry on.
    Tween::After(this, time, [callback = std::move(callback)] {
        if (callback)
            callback();
    });
}

void Table::FlyFateMarkerTo(TargetRow row, int slot, QPointF scenePosition, double time) {
    FlyingCardSpace* space = FlyingCardSpace::Instance();
    QQuickItem* layer = space ? space->FlyingCardLayer() : nullptr;
    QQuickItem* from = _targetBoard ? _targetBoard->GetCardSlot(row, slot) : nullptr;
    // Without the prefab, the flying layer or the slot item this one flight is left out; the timer
    // in ShowRawDetermination still runs.
    if (!_fateMarkerPrefab || !layer || !from)
        return;
    // The component may fail and give null, or make something that is not an item. Both end in the
    // branch below, where deleting null does nothing.
    QObject* made = _fateMarkerPrefab->create(qmlContext(this));
    auto* marker = qobject_cast<QQuickItem*>(made);
    if (!marker) {
        delete made;
        return;
    }
    marker->setParentItem(layer);
    // Centres are found in scene coordinates and converted to the layer's, since the marker is a
    // child of the layer. A position is the top left corner, so half the size is taken off: a 40
    // by 20 marker centred on (100, 60) is placed at (80, 50).
    QPointF start = layer->mapFromScene(CardView::SceneCentre(from));
    marker->setPosition(start - QPointF(marker->width() / 2, marker->height() / 2));
    // The marker ends 35 units to the right of the display's centre, measured in the layer's
    // coordinates.
    QPointF end = layer->mapFromScene(scenePosition) + QPointF(35, 0) -
                  QPointF(marker->width() / 2, marker->height() / 2);
    Tween::Property(marker, "scale", 0.7, time);
    // An item has no "position" property to animate: x and y fly together.
    Tween::Property(marker, "x", end.x(), time);
    QAbstractAnimation* move = Tween::Property(marker, "y", end.y(), time);
    // The three tweens share one duration, so the end of one stands for all. The marker is removed
    // with deleteLater because this runs from a signal of its own animation.
    Tween::OnFinished(move, [marker] { marker->deleteLater(); });
}

// ---- who goes first, pass ----

void Table::OnStartPlay() {
    OverlayCalls::ShowFirstTurnDialog([this](const std::vector<Turn>& turns) { FirstTurnSelected(turns); });
}

void Table::FirstTurnSelected(const std::vector<Turn>& turns) {
    SetStartPlayVisible(false);
    if (turns.empty())
        return;
    // Only the first entry of the order is sent on.
    parts::Broadcast(std::make_shared<FirstTurn>(turns.front()));
}

void Table::SetCanPass(bool canPass) {
    // An unchanged value returns early, which keeps StateChanged from firing for nothing.
    // SetStartPlayVisible follows the same rule.
    if (_canPass == canPass)
        return;
    _canPass = canPass;
    if (_passButton)
        _passButton->setVisible(canPass);
    emit StateChanged();
}

void Table::SetStartPlayVisible(bool visible) {
    if (_startPlayVisible == visible)
        return;
    _startPlayVisible = visible;
    if (_startPlayButton)
        _startPlayButton->setVisible(visible);
    emit StateChanged();
}

void Table::OnPassButton() {
    OverlayCalls::ShowPassConfirmDialog();
}

void Table::OnShowdownButton() {
    // The showdown card first: its start button asks for the showdown and the confirmation follows.
    if (!OverlayCalls::ShowShowdownOverlay())
        Dispatch(std::make_shared<const Local::RequestShowdown>());
}

QString Table::Text(const QString& key) const {
    return UiText(key.toStdString());
}

// ---- hero buttons ----

void Table::AssignHeroButtons(int p, int c) {
    // The indices are stored before the game and the bar are tested, so that a later
    // ButtonsChanged can carry out an assignment that came too early. A negative p means there is
    // no local hero: the local button is hidden and the heroes go on the bar.
    _heroesAssigned = true;
    _heroesPlayerIdx = p;
    _heroesCharacterIdx = c;
    const GameState* game = Game();
    if (!game || !_allyBar)
        return;
    std::vector<HeroButton*> heroButtons = _allyBar->HeroButtons();
    std::vector<DoubleHeroButton*> doubles = _allyBar->DoubleHeroButtons();
    // All are hidden first and only the assigned ones shown again, so buttons left over from a
    // larger group do not stay up.
    for (HeroButton* button : heroButtons)
        button->setVisible(false);
    auto handSize = [&](int player, int character) { return game->GetHandSize(player, character); };
    bool featureCards = ShowFeatureCardsOption();
    // With two players each one has two characters, so the double buttons take over from the
    // single ones. The hand size is read for character 0 of each player.
    if (game->NumberOfPlayers == 2) {
        if (!doubles.empty())
            doubles[0]->setVisible(true);
        if (p < 0) {
            if (_doubleLocalHeroButton)
                _doubleLocalHeroButton->setVisible(false);
            if (doubles.size() > 1)
                doubles[1]->setVisible(true);
            for (int i = 0; i < 2 && i < static_cast<int>(doubles.size()); ++i) {
                const Player& player = game->Players[static_cast<std::size_t>(i)];
                doubles[static_cast<std::size_t>(i)]->SetCharacterIds(player.Characters[0].Id,
                                                                      player.Characters[1].Id);
                doubles[static_cast<std::size_t>(i)]->SetCounterValue(handSize(i, 0));
            }
        } else {
            if (_doubleLocalHeroButton) {
                _doubleLocalHeroButton->setVisible(true);
                const Player& mine = game->Players[static_cast<std::size_t>(p)];
                _doubleLocalHeroButton->SetCharacterIds(mine.Characters[0].Id, mine.Characters[1].Id);
            }
            if (doubles.size() > 1)
                doubles[1]->setVisible(false);
            // The bar shows just the other player here; the local one has the large button.
            int other = p == 0 ? 1 : 0;
            if (!doubles.empty()) {
                const Player& theirs = game->Players[static_cast<std::size_t>(other)];
                doubles[0]->SetCharacterIds(theirs.Characters[0].Id, theirs.Characters[1].Id);
                doubles[0]->SetCounterValue(handSize(other, 0));
            }
            _showFeatureCards = featureCards;
            // Swapping the feature cards is offered only here, where the local player has two
            // characters; the branch for single heroes switches it off.
            _swapFeatureCardsVisible = featureCards;
            if (featureCards && _localHeroFeatureCards) {
                _localHeroFeatureCards->SetCharacterId(game->GetCharacterId(p, 0));
                _localHeroFeatureCards->SetEnableStunt(false);
            }
        }
    } else {
        if (_doubleLocalHeroButton)
            _doubleLocalHeroButton->setVisible(false);
        for (DoubleHeroButton* button : doubles)
            button->setVisible(false);
        const std::vector<Turn>& order = game->TurnOrder;
        int count = static_cast<int>(order.size());
        auto assign = [&](std::size_t index, const Turn& turn) {
            // Heroes beyond the number of buttons get none.
            if (index >= heroButtons.size())
                return;
            HeroButton* button = heroButtons[index];
            button->setVisible(true);
            button->AssignCharacter(turn.PlayerIdx, turn.CharacterIdx);
            button->SetCounterValue(handSize(turn.PlayerIdx, turn.CharacterIdx));
        };
        if (p < 0) {
            if (_localHeroButton)
                _localHeroButton->setVisible(false);
            for (int i = 0; i < count; ++i)
                assign(static_cast<std::size_t>(i), order[static_cast<std::size_t>(i)]);
        } else {
            if (_localHeroButton) {
                _localHeroButton->setVisible(true);
                _localHeroButton->AssignCharacter(p, c);
            }
            _showFeatureCards = featureCards;
            _swapFeatureCardsVisible = false;
            if (featureCards && _localHeroFeatureCards) {
                _localHeroFeatureCards->SetCharacterId(game->GetCharacterId(p, c));
                _localHeroFeatureCards->SetEnableStunt(false);
            }
            // Finds the local hero's place in the turn order; the loop ends as soon as k is set.
            int k = -1;
            for (int i = 0; i < count && k < 0; ++i)
                if (order[static_cast<std::size_t>(i)].PlayerIdx == p &&
                    order[static_cast<std::size_t>(i)].CharacterIdx == c)
                    k = i;
            // Lists the others in the order they follow the local hero, wrapping round at the end.
            // With four heroes and the local one at k = 1, i runs from 0 to 2 and picks (0+2)%4 =
            // 2, then 3, then (2+2)%4 = 0. Stopping at count - 2 leaves out the local hero, who
            // would come last.
            for (int i = 0; i <= count - 2; ++i)
                assign(static_cast<std::size_t>(i), order[static_cast<std::size_t>((i + k + 1) % count)]);
        }
    }
    if (_localHeroFeatureCards)
        _localHeroFeatureCards->setVisible(_showFeatureCards);
    if (_localHeroSwapFeatureCardsButton)
        _localHeroSwapFeatureCardsButton->setVisible(_swapFeatureCardsVisible);
    emit StateChanged();
}

// Marks the local hero as active and everyone on the bar as inactive, so that one side is marked
// at a time. HighlightRemotePlayer is the reverse.
void Table::HighlightLocalPlayer() {
    const GameState* game = Game();
    if (!game)
        return;
    HeroButton* local = game->NumberOfPlayers == 2 ? _doubleLocalHeroButton : _localHeroButton;
    if (local)
        local->SetIsActive(true);
    if (_allyBar)
        for (int i = 0; i < game->NumberOfPlayers; ++i)
            if (HeroButton* button = _allyBar->GetButtonForPlayer(i))
                button->SetIsActive(false);
}

void Table::UnhighlightLocalPlayer() {
    const GameState* game = Game();
    HeroButton* local = game && game->NumberOfPlayers == 2 ? _doubleLocalHeroButton : _localHeroButton;
    if (local)
        local->SetIsActive(false);
}

void Table::HighlightRemotePlayer(int playerIdx) {
    // Comes before the tests, so the local mark goes even if the ally bar is missing.
    UnhighlightLocalPlayer();
    const GameState* game = Game();
    if (!game || !_allyBar)
        return;
    for (int i = 0; i < game->NumberOfPlayers; ++i)
        if (HeroButton* button = _allyBar->GetButtonForPlayer(i))
            button->SetIsActive(i == playerIdx);
}

// With checkLocal false only the ally bar is searched. In a game of two just the double buttons
// are considered, and each is compared by the one id its CharacterId returns. Null means no match,
// so callers must test the result.
HeroButton* Table::FindPlayerButton(CharacterId charId, bool checkLocal) const {
    const GameState* game = Game();
    if (!game)
        return nullptr;
    if (game->NumberOfPlayers == 2) {
        if (checkLocal && _doubleLocalHeroButton && _doubleLocalHeroButton->CharacterId() == charId)
            return _doubleLocalHeroButton;
        if (_allyBar) {
            std::vector<DoubleHeroButton*> doubles = _allyBar->DoubleHeroButtons();
            for (std::size_t i = 0; i < 2 && i < doubles.size(); ++i)
                if (doubles[i]->CharacterId() == charId)
                    return doubles[i];
        }
        return nullptr;
    }
    if (checkLocal && _localHeroButton && _localHeroButton->CharacterId() == charId)
        return _localHeroButton;
    if (_allyBar)
        for (HeroButton* button : _allyBar->HeroButtons())
            if (button->CharacterId() == charId)
                return button;
    return nullptr;
}

void Table::WaitForTalent(CharacterId characterId, const std::string& message) {
    // The button is looked up only to log its absence; the waiting message is shown either way,
    // and EndWaitForTalent removes it.
    if (!FindPlayerButton(characterId, false)) {
        const GameState* game = Game();
        Log::Error("Failed to find current player button for {0}!",
                   ToInt(game ? game->ActiveCharacterId() : characterId));
    }
    OverlayCalls::SplashStringMessage(message);
}

void Table::EndWaitForTalent() {
    OverlayCalls::UnsplashMessage();
}

// ---- fire talents ----

void Table::EnableTalentArmedIcon(CharacterId characterId, bool enable, bool,
                                  const std::function<void()>& finish) {
    // Only shows or hides the icon; whether the talent can be fired is kept apart, in
    // EnableFireTalent and DisableFireTalent. Other characters change nothing here.
    if (characterId == CharacterId::CaedmarDunmoral && _caedmarTalentButton && _caedmarTalentHolder) {
        _caedmarTalentHolder->setVisible(enable);
        _caedmarTalentShown = enable;
    } else if (characterId == CharacterId::LunessaDunmoral && _lunessaTalentButton && _lunessaTalentHolder) {
        _lunessaTalentHolder->setVisible(enable);
        _lunessaTalentShown = enable;
    }
    emit StateChanged();
    // Called directly, before this method returns, and for every character, so a caller waiting
    // for it is not left hanging.
    if (finish)
        finish();
}

// Hides both icons but leaves the ready flags and the stored callback as they are;
// DisableFireTalent resets those.
void Table::DisableAnyFireTalentButton() {
    if (_caedmarTalentHolder)
        _caedmarTalentHolder->setVisible(false);
    if (_lunessaTalentHolder)
        _lunessaTalentHolder->setVisible(false);
    _caedmarTalentShown = _lunessaTalentShown = false;
    emit StateChanged();
}

// The callback is stored for Lunessa only. For Caedmar just the ready flag and the highlight are
// set, and a click opens the overlay.
void Table::EnableFireTalent(CharacterId characterId, std::function<void()> fireCallback) {
    if (characterId == CharacterId::CaedmarDunmoral) {
        _caedmarTalentReady = true;
        if (_caedmarTalentButton)
            _caedmarTalentButton->SetHighlight(true);
    } else if (characterId == CharacterId::LunessaDunmoral) {
        _lunessaTalentReady = true;
        if (_lunessaTalentButton)
            _lunessaTalentButton->SetHighlight(true);
        // Copied here, since the same callback is moved into the feature cards further down.
        _lunessaTalentFiredCallback = fireCallback;
        // If something is already in focus, the button has to join it now. If a card is lifted
        // later, LiftSelectedCardFurniture adds the button.
        if (_focusLayer && _focusLayer->FocusActive() && _lunessaTalentButton)
            _focusLayer->FocusElement(static_cast<QQuickItem*>(_lunessaTalentButton));
        if (ShowFeatureCardsOption() && _localHeroFeatureCards) {
            _localHeroFeatureCards->EnableFireTalent(CharacterId::LunessaDunmoral, std::move(fireCallback));
            if (_focusLayer && _localHeroFeatureCards->TalentCard())
                _focusLayer->FocusElement(static_cast<CardView*>(_localHeroFeatureCards->TalentCard()));
        }
    }
}

void Table::DisableFireTalent(CharacterId characterId) {
    if (characterId == CharacterId::CaedmarDunmoral) {
        _caedmarTalentReady = false;
        if (_caedmarTalentButton)
            _caedmarTalentButton->SetHighlight(false);
    } else if (characterId == CharacterId::LunessaDunmoral) {
        _lunessaTalentReady = false;
        if (_lunessaTalentButton)
            _lunessaTalentButton->SetHighlight(false);
        // Dropping the callback sends the next click on the button to the overlay instead of
        // firing.
        _lunessaTalentFiredCallback = nullptr;
        if (ShowFeatureCardsOption() && _localHeroFeatureCards)
            _localHeroFeatureCards->DisableFireTalent(CharacterId::LunessaDunmoral);
    }
}

void Table::OnCaedmarTalentButtonClick() {
    _caedmarTalentArmed = !_caedmarTalentArmed;
    OnFireTalentButtonClick(CharacterId::CaedmarDunmoral);
}

// A talent that is ready and has a callback fires at once; otherwise the click opens the overlay,
// which is told whether the talent can be used.
void Table::OnLunessaTalentButtonClick() {
    _lunessaTalentArmed = !_lunessaTalentArmed;
    if (_lunessaTalentReady && _lunessaTalentFiredCallback) {
        if (_focusLayer && _lunessaTalentButton)
            _focusLayer->UnfocusElement(static_cast<QQuickItem*>(_lunessaTalentButton));
        // Runs from a copy, because the callback may lead to DisableFireTalent, which empties the
        // member. Without the copy the function could be destroyed while it is still running.
        std::function<void()> fire = _lunessaTalentFiredCallback;
        fire();
        return;
    }
    OnFireTalentButtonClick(CharacterId::LunessaDunmoral);
}

void Table::OnFireTalentButtonClick(CharacterId characterId) {
    bool canBeUsed = characterId == CharacterId::CaedmarDunmoral   ? _caedmarTalentReady
                     : characterId == CharacterId::LunessaDunmoral ? _lunessaTalentReady
                                                                   : false;
    OverlayCalls::ShowFireTalentOverlay(characterId, canBeUsed);
}

// ---- showdown layout ----

void Table::SetupShowdown() {
    // These parts have no place in the showdown. They are hidden at once because deleteLater
    // removes them only when control is back in the event loop, and the pointers are set to null
    // so that the tests elsewhere skip them.
    for (QQuickItem** item :
         {reinterpret_cast<QQuickItem**>(&_allyBar), &_lowerPlacementBar, &_showdownButton})
        if (*item) {
            (*item)->setVisible(false);
            (*item)->deleteLater();
            *item = nullptr;
        }
    const GameState* game = Game();
    if (game)
        if (const BookDeck* book = StaticData::Get().FindBook(game->BookId))
            _showdownTitle = QString::fromStdString(LocalizationManager::GetString(
                StringDomain::BookDeck,
                book->StringKey + "-Showdown-" + std::to_string(game->ShowdownIdx) + "-Title"));
    // The flag is set and the signals go out before the board is rearranged, so directly connected
    // listeners see the new layout first.
    _inShowdownLayout = true;
    emit PartsChanged();
    emit StateChanged();
    if (_targetBoard)
        _targetBoard->SetupShowdown();
}

// ---- counters ----

void Table::SetDefeatedFoeCount(int count) {
    _defeatedFoeText = QString::number(count);
    emit StateChanged();
}

void Table::SetSolvedCaseCount(int count) {
    _solvedCaseText = QString::number(count);
    emit StateChanged();
}

// ---- restore ----

void Table::RestoreCardBacks() {
    // Turns inactive cards face down. It never turns a card face up, so active cards keep the side
    // they show.
    const GameState* game = Game();
    if (!game)
        return;
    ForEachBoardCard([&](TargetRow row, int slot, TargetCardView* card) {
        const TargetState* state = game->GetTargetState(row, slot);
        if (state && state->Inactive)
            card->ShowBack();
    });
}

} // namespace zelk
