/*
 * Spreads a number of points over the targets that can take them, with one number spinner per
 * target. Activate builds the target list, reserves the compulsory points and wires the spinners;
 * each later spinner step goes through OnSpinnerIncrement or OnSpinnerDecrement, which adjust the
 * books and then refresh the caps and the prompt. Two totals are kept: _pointsRemaining counts all
 * unplaced points, _flexPointsRemaining those not bound to a required target. Placement turns the
 * allocations into the result. Activate appends to the lists that Deactivate empties, so
 * Deactivate belongs between two activations.
 */
#include "hit_distributor.h"

#include "parts_host.h"
#include "parts_util.h"
#include "target_board.h"

#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "rules/rule_calculator.h"
#include "ui/play/dialogs/dialog_support.h"
#include "ui/widgets/value_selectors.h"
#include "view/cards/card_faces.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

namespace zelk {

// The template is borrowed: it is not deleted with the distributor, and Activate tests it for null
// before use.
BenvarraDistributor::BenvarraDistributor(QQmlComponent* numberSpinnerPrefab, QObject* parent)
    : QObject(parent), _numberSpinnerPrefab(numberSpinnerPrefab) {}

// A spinner inside a created item goes with that item; a bare one was made with this object as its
// parent, and that is how the two kinds are told apart. The host's prompts are taken down in
// Deactivate, not here.
BenvarraDistributor::~BenvarraDistributor() {
    for (EligibleTarget& target : _eligibleTargets) {
        delete target.SpinnerItem.data();
        if (target.NumberSpinner && target.NumberSpinner->parent() == this)
            delete target.NumberSpinner.data();
    }
}

void BenvarraDistributor::Activate(CharacterId characterId, int actionCardId, int points,
                                   TargetType targetType, bool requirePoints, bool ignoreFate) {
    GameState* game = parts::Game();
    // Stays null for an undefined character or an index out of range. The points then count as an
    // effect without a card: no fate check, and a different rule for which targets qualify.
    const ActionCard* card = nullptr;
    if (characterId != CharacterId::Undefined) {
        const auto& decks = StaticData::Get().CharacterDecks;
        int deck = ToInt(characterId);
        if (deck >= 0 && deck < static_cast<int>(decks.size()) && actionCardId >= 0 &&
            actionCardId < static_cast<int>(decks[static_cast<std::size_t>(deck)].Cards.size()))
            card = &decks[static_cast<std::size_t>(deck)].Cards[static_cast<std::size_t>(actionCardId)];
    }
    _targetType = targetType;
    _requirePoints = requirePoints;
    _pointsRemaining = points;

    // The lowest cost the card can have here: its fate dice and the board's cost modifiers.
    _insufficientFate = false;
    if (card && !ignoreFate && game) {
        int minCost = 0, maxCost = 0;
        game->ComputeActionCostRange(*card, minCost, maxCost);
        // Compared with the lowest possible cost, so having exactly that much fate is enough.
        _insufficientFate = game->AvailableFate < minCost;
    }

    _instructionsTemplate =
        parts::UiString(std::string("Play-Pick-") + (targetType == TargetType::Foe ? "Foe" : "Case") +
                        "-For-Distribute-Damage-Prompt");

    // Threshold targets wait here because whether they can be reached depends on the flexible
    // points, which are known only once all ordinary targets are counted.
    std::vector<EligibleTarget> thresholdCandidates;
    if (game) {
        const BookDeck& book = game->BookDeck();
        // The scan order, upper row first, carries over to the spinners and to Placement;
        // threshold targets follow after the ordinary ones.
        for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
            for (int slot = 0; slot < Constants::TargetColumns; ++slot) {
                const TargetState* state = game->GetTargetState(row, slot);
                if (!state || state->CardId < 0 || state->CardId >= static_cast<int>(book.Cards.size()))
                    continue;
                const TargetCard& targetCard = book.Cards[static_cast<std::size_t>(state->CardId)];
                if (!targetCard.MatchesTargetType(targetType))
                    continue;
                // With a card, any verdict short of Guaranteed drops the target. Without one, the
                // game's active character is judged, not the characterId argument.
                bool candidate = card
                                     ? RuleCalculator::CheckValidTarget(*game, characterId, actionCardId, row,
                                                                        slot) == TargetValidity::Guaranteed
                                     : game->CanTargetBeDamagedByEffect(*state, game->ActiveCharacterId(),
                                                                        state->Damage, 1);
                if (!candidate)
                    continue;
                EligibleTarget target;
                // A copy of the state: damage that changes on the board after this point does not
                // alter HardMax.
                target.TargetState = *state;
                target.TargetCard = &targetCard;
                // The room left on the target: value 6 with 4 damage gives 2, and damage above the
                // value gives 0 rather than a negative limit.
                target.HardMax = std::max(0, targetCard.Value - state->Damage);
                if (const auto* threshold = dynamic_cast<const MinThreshold*>(targetCard.Special.get())) {
                    target.UseThreshold = true;
                    target.Threshold = threshold->MinimumValue;
                    thresholdCandidates.push_back(target);
                } else {
                    _eligibleTargets.push_back(target);
                    _targetSet.insert(state->CardId);
                }
            }
    }

    int eligible = static_cast<int>(_eligibleTargets.size());
    // Example: 5 required points over 3 ordinary targets bind one point to each and leave 2
    // flexible. Without the requirement all 5 are flexible.
    _flexPoints = _flexPointsRemaining = std::max(0, points - (requirePoints ? eligible : 0));
    // Too few points to give every target its compulsory one, such as 2 points for 3 targets.
    // Nothing is placed in advance then, the player picks who gets a point, and threshold targets
    // are left out.
    _onePointEach = requirePoints && points < eligible;
    if (!_onePointEach) {
        for (EligibleTarget& target : _eligibleTargets) {
            target.HardMin = target.Allocation = requirePoints ? 1 : 0;
            _pointsRemaining -= target.Allocation;
        }
        if (_flexPoints > 0)
            for (EligibleTarget& target : thresholdCandidates)
                if (target.Threshold <= _flexPoints) {
                    // A threshold target joins only if the flexible points alone can reach its
                    // minimum: with 2 flexible points a threshold of 3 stays out. It comes after
                    // the loop above, so it gets no compulsory point.
                    _targetSet.insert(target.TargetState.CardId);
                    _eligibleTargets.push_back(target);
                }
    }

    // Must follow the filling of _targetSet, which the callback reads. Targets are highlighted
    // even when fate is short, but then no spinner or instruction is set up.
    if (TablePartsHost* host = TablePartsHost::Instance())
        host->HighlightValidTargets([this](const TargetState& state) { return IsValidTarget(state); },
                                    _insufficientFate);
    if (_insufficientFate)
        return;

    TablePartsHost* host = TablePartsHost::Instance();
    TargetBoard* board = host ? host->TargetBoard() : nullptr;
    for (std::size_t i = 0; i < _eligibleTargets.size(); ++i) {
        EligibleTarget& target = _eligibleTargets[i];
        TargetCardView* cardView = board ? board->GetCardView(target.TargetState.CardId) : nullptr;
        QQuickItem* item = nullptr;
        NumberSpinner* spinner = nullptr;
        if (_numberSpinnerPrefab && cardView) {
            QObject* made = _numberSpinnerPrefab->create(qmlContext(cardView));
            item = qobject_cast<QQuickItem*>(made);
            if (item)
                spinner = item->property("spinner").value<NumberSpinner*>();
            // A template whose root is not an item, or which exposes no spinner, is discarded and
            // the bare spinner below takes over.
            if (!spinner) {
                delete made;
                item = nullptr;
            }
        }
        if (item) {
            double sx = cardView->scale() == 0 ? 1 : cardView->scale();
            item->setParentItem(cardView);
            // Cancels the card's own scale so the spinner keeps its size: a card at 0.5 gets an
            // item at 2. A scale of 0 counts as 1 to avoid dividing by zero.
            item->setScale(1 / sx);
            // Over the art, clear of the card's value badge, type band and title.
            // Scaled about its centre: that centre goes over the art, clear of the card's value
            // badge, type band and title.
            item->setPosition(QPointF((cardView->width() - item->width()) / 2,
                                      cardView->height() * 0.42 - item->height() / 2));
            item->setZ(10);
        } else {
            // No card on screen (or no template): the books still run on a bare spinner.
            spinner = new NumberSpinner(this);
        }
        target.SpinnerItem = item;
        target.NumberSpinner = spinner;
        spinner->SetMin(target.HardMin);
        // The most this target could take if it got every flexible point: 1 + 2 = 3 in a required
        // split of 5 over 3, unless HardMax is lower.
        spinner->SetMax(std::min(target.HardMax, (_requirePoints ? 1 : 0) + _flexPoints));
        spinner->SetValue(std::clamp(target.Allocation, spinner->Min(), spinner->Max()));
        // Connected after the starting value is set, so the handlers see only later steps. They
        // capture the index, so the list must keep its order while the spinners are connected.
        connect(spinner, &NumberSpinner::OnIncrement, this,
                [this, i](int value) { OnSpinnerIncrement(i, value); });
        connect(spinner, &NumberSpinner::OnDecrement, this,
                [this, i](int value) { OnSpinnerDecrement(i, value); });
    }
    UpdateSpinners();
    UpdateInstructions();
}

// The highest value the spinner may show now. A target's own points count as available to it: with
// 2 flexible points left and 1 allocated the cap is 3.
int BenvarraDistributor::CapFor(const EligibleTarget& target) const {
    if (_onePointEach) {
        // One point each: a target holds its point, or takes one while points remain.
        int cap = target.Allocation > 0 ? target.Allocation : (_pointsRemaining > 0 ? 1 : 0);
        return std::min(target.HardMax, cap);
    }
    // An untouched threshold target is all or nothing, so it is locked at 0 while the flexible
    // points cannot cover its minimum.
    if (target.UseThreshold && target.Allocation == 0 && _flexPointsRemaining < target.Threshold)
        return 0;
    return std::min(target.HardMax, _flexPointsRemaining + target.Allocation);
}

// Runs after every change, because a point placed on one target lowers the caps of the others.
void BenvarraDistributor::UpdateSpinners() {
    bool done = true;
    bool anyPlaced = false;
    for (EligibleTarget& target : _eligibleTargets) {
        if (target.NumberSpinner) {
            // HardMin is the floor, so the maximum cannot fall below the spinner's minimum.
            target.NumberSpinner->SetMax(std::max(target.HardMin, CapFor(target)));
            if (target.NumberSpinner->Value() > target.NumberSpinner->Max())
                target.NumberSpinner->SetValue(target.NumberSpinner->Max());
        }
        // Complete means nothing more can go here: the target is full, or it is an untouched
        // threshold target whose minimum is out of reach.
        bool complete =
            target.Allocation == target.HardMax ||
            (target.UseThreshold && target.Allocation == 0 && _pointsRemaining < target.Threshold);
        done = done && complete;
        anyPlaced = anyPlaced || target.Allocation > 0;
    }
    // Points may be left over when every target is complete; otherwise all of them must be placed.
    done = done || _pointsRemaining == 0;
    // A placement that puts nothing anywhere would spend the card and its fate for nothing.
    _assignmentsDone = done && anyPlaced;
}

// Shows either the done button or the instruction banner, and hides the other. Taking a point back
// can therefore bring the banner back.
void BenvarraDistributor::UpdateInstructions() {
    TablePartsHost* host = TablePartsHost::Instance();
    if (!host)
        return;
    if (_assignmentsDone) {
        host->HideInstructions();
        host->ShowDonePromptButton();
    } else {
        host->HidePromptButton();
        // The banner shows rich text: the template's hit and clue pictures become the cards' glyphs.
        host->ShowInstructionsWithString(DialogText::Rich(Instructions().toStdString()));
    }
}

QString BenvarraDistributor::Instructions() const {
    QString text = _instructionsTemplate;
    // Works on a copy, so the template keeps its placeholder for the next count.
    return text.replace(QStringLiteral("{0}"), QString::number(_pointsRemaining));
}

void BenvarraDistributor::OnSpinnerIncrement(std::size_t index, int newValue) {
    if (index >= _eligibleTargets.size())
        return;
    EligibleTarget& target = _eligibleTargets[index];
    // The first step jumps straight to the minimum: with a threshold of 3 and 5 flexible points,
    // going from 0 to 1 becomes 3 and leaves 2.
    if (newValue == 1 && target.UseThreshold) {
        newValue = target.Threshold;
        _flexPointsRemaining -= target.Threshold;
        if (target.NumberSpinner) {
            // The maximum is raised first, so the range already holds the new value when it is
            // set.
            target.NumberSpinner->SetMax(std::max(target.NumberSpinner->Max(), newValue));
            target.NumberSpinner->SetValue(newValue);
        }
    } else if (target.Allocation > 0 || !_requirePoints) {
        // A target's first point under the requirement is compulsory, not flexible, so it is not
        // charged here. In the one-point-each case the flexible total thus stays at 0.
        _flexPointsRemaining -= 1;
    }
    // Needs the old allocation, so it comes before the assignment: going from 1 to 2 adds -1.
    _pointsRemaining += target.Allocation - newValue;
    target.Allocation = newValue;
    UpdateSpinners();
    UpdateInstructions();
}

void BenvarraDistributor::OnSpinnerDecrement(std::size_t index, int newValue) {
    if (index >= _eligibleTargets.size())
        return;
    EligibleTarget& target = _eligibleTargets[index];
    // Stepping below the minimum empties the target: from 3 with a threshold of 3, the step to 2
    // becomes 0 and all 3 points return.
    if (target.UseThreshold && newValue == target.Threshold - 1) {
        newValue = 0;
        _flexPointsRemaining += target.Allocation;
        if (target.NumberSpinner)
            target.NumberSpinner->SetValue(0);
    } else if (target.Allocation > 1 || !_requirePoints) {
        // Mirrors the increment: giving up a compulsory single point returns it to
        // _pointsRemaining only.
        _flexPointsRemaining += 1;
    }
    _pointsRemaining += target.Allocation - newValue;
    target.Allocation = newValue;
    UpdateSpinners();
    UpdateInstructions();
}

// Lists current allocations by card id and skips targets with none; it does not check that the
// split is finished.
std::vector<TargetAndDamage> BenvarraDistributor::Placement() const {
    std::vector<TargetAndDamage> placement;
    for (const EligibleTarget& target : _eligibleTargets)
        if (target.Allocation > 0)
            placement.push_back({target.TargetState.CardId, target.Allocation});
    return placement;
}

// Membership is fixed in Activate, so a target stays valid even when no points are left for it.
TargetValidity BenvarraDistributor::IsValidTarget(const TargetState& targetState) const {
    return _targetSet.count(targetState.CardId) ? TargetValidity::Guaranteed : TargetValidity::Invalid;
}

void BenvarraDistributor::Deactivate() {
    for (EligibleTarget& target : _eligibleTargets) {
        if (target.NumberSpinner) {
            // Disconnected before anything is deleted or cleared, so no spinner signal reaches the
            // handlers during the teardown.
            disconnect(target.NumberSpinner, nullptr, this, nullptr);
            if (target.NumberSpinner->parent() == this)
                delete target.NumberSpinner.data();
        }
        delete target.SpinnerItem.data();
    }
    _eligibleTargets.clear();
    _targetSet.clear();
    _assignmentsDone = false;
    if (TablePartsHost* host = TablePartsHost::Instance()) {
        host->HidePromptButton();
        host->HideInstructions();
        host->EndPromptForATarget();
    }
}

} // namespace zelk
