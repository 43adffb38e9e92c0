/*
 * Holds what the hero buttons show (portrait, name, counters, turn ring) and finds the button that
 * stands for a player or a character. Assigning a character stores its id, refreshes portrait,
 * name and talent count through ShowPortraitOf, and then signals the change, on which the ally bar
 * counts again. The double button does the same for a second character with its own set of fields.
 * Buttons enter a shared list for as long as they live, which serves searches by character;
 * searches by player go through the current ally bar, which walks its child items.
 */
#include "hero_buttons.h"

#include "parts_util.h"

#include "model/abilities.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/tween.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QSequentialAnimationGroup>
#include <QtCore/QVariantAnimation>

#include <cmath>

namespace zelk {

namespace {

// The id's number is the index into the deck table. A number outside the table gives null, so
// callers test the result.
const CharacterDeck* DeckOf(CharacterId id) {
    int index = ToInt(id);
    const auto& decks = StaticData::Get().CharacterDecks;
    if (index < 0 || index >= static_cast<int>(decks.size()))
        return nullptr;
    return &decks[static_cast<std::size_t>(index)];
}

// A value animation in a group: `apply` on every step.
QVariantAnimation* Step(QObject* owner, double from, double to, double seconds, const QEasingCurve& ease,
                        std::function<void(double)> apply) {
    // The owner is also the context of the connection, so `apply` is not called once the owner is
    // gone. Both end values are doubles, which makes Qt interpolate in fractions.
    auto* animation = new QVariantAnimation(owner);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(Tween::Milliseconds(seconds));
    animation->setEasingCurve(ease);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [apply = std::move(apply)](const QVariant& v) { apply(v.toDouble()); });
    return animation;
}

// A delay then an animation, for the members of a parallel group. The delay is a value animation
// that changes nothing rather than a pause: while only pauses run, Qt moves them on a wall-clock
// timer, out of the game clock's reach.
QAbstractAnimation* Delayed(QObject* owner, double delay, QAbstractAnimation* animation) {
    // Adding an animation to a group hands it over to the group, so deleting the outermost group
    // deletes the wait and the animation with it.
    auto* sequence = new QSequentialAnimationGroup(owner);
    auto* wait = new QVariantAnimation(sequence);
    wait->setStartValue(0.0);
    wait->setEndValue(1.0);
    wait->setDuration(Tween::Milliseconds(delay));
    sequence->addAnimation(wait);
    sequence->addAnimation(animation);
    return sequence;
}

} // namespace

// ---- talent counter ----

HeroButtonTalentCounter::HeroButtonTalentCounter(QObject* parent) : QObject(parent) {}

// A count shows when it is above zero and a picture is known. Without a picture a count of 3 stays
// hidden here, whereas AnimateUpdate would show it.
void HeroButtonTalentCounter::SetCount(int count) {
    _count = count;
    _contentVisible = count > 0 && _spriteKnown;
    emit Changed();
}

void HeroButtonTalentCounter::SetCounterType(ActionType type) {
    if (type == ActionType::Investigate || type == ActionType::Attack) {
        _type = type;
        _spriteKnown = true;
        _contentVisible = _count > 0;
    } else {
        // Another type keeps the last picture and hides the content until a count is set.
        _contentVisible = false;
    }
    emit Changed();
}

void HeroButtonTalentCounter::AnimateUpdate(int newCount) {
    // A count of zero hides the content, so there is nothing to bounce.
    SetCount(newCount);
    if (newCount == 0)
        return;
    // A counter for a type without a picture still shows its number once it counts.
    _contentVisible = true;
    // Stopping the old bounce before its end does not emit `finished`, so its reset cannot disturb
    // the new one. It was started with DeleteWhenStopped, so the stop also disposes of it.
    if (_bounce)
        static_cast<QAbstractAnimation*>(_bounce.data())->stop();
    // At an animation scale of 1, t is 0.25 s. The number grows for about 0.07 s, holds at 1.55,
    // and shrinks from about 0.14 s until 0.25 s. The scale changes these times and the starts of
    // the shakes, but not the length of the shakes.
    double t = 0.25 * parts::AnimationScale();
    auto* group = new QParallelAnimationGroup(this);
    auto setScale = [this](double v) {
        _scale = v;
        emit Changed();
    };
    group->addAnimation(Step(this, 1, 1.55, 0.27 * t, QEasingCurve::OutBack, setScale));
    group->addAnimation(
        Delayed(this, 0.55 * t, Step(this, 1.55, 1, 0.45 * t, QEasingCurve::OutQuad, setScale)));
    // Half a sine per loop: the offset goes from 0 to 6 at the middle and back to 0, so the four
    // loops join without a jump. They last 0.12 s together.
    auto shakeX = Step(this, 0, 1, 0.03, QEasingCurve::Linear, [this](double v) {
        _shakeX = 6 * std::sin(v * M_PI);
        emit Changed();
    });
    shakeX->setLoopCount(4);
    group->addAnimation(Delayed(this, 0.6 * t, shakeX));
    auto shakeY = Step(this, 0, 1, 0.04, QEasingCurve::Linear, [this](double v) {
        _shakeY = 9 * std::sin(v * M_PI);
        emit Changed();
    });
    // Five loops of 0.04 s last 0.2 s, so at a scale of 1 this shake starts at about 0.15 s and
    // ends last, near 0.35 s. The differing loop times keep the two axes out of step.
    shakeY->setLoopCount(5);
    group->addAnimation(Delayed(this, 0.59 * t, shakeY));
    // Runs when the longest member has ended and sets exact rest values, whatever the last steps
    // left.
    connect(group, &QAbstractAnimation::finished, this, [this] {
        _scale = 1;
        _shakeX = _shakeY = 0;
        emit Changed();
    });
    _bounce = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- hero button ----

HeroButton::HeroButton(QQuickItem* parent)
    : QQuickItem(parent), _talentCounter(new HeroButtonTalentCounter(this)) {
    // Registered for FindCharacterButton, which goes through plain pointers; the destructor must
    // take the button out again.
    _all.push_back(this);
}

HeroButton::~HeroButton() {
    std::erase(_all, this);
}

void HeroButton::SetHasTalentCounter(bool has) {
    _hasTalentCounter = has;
    emit Changed();
}

void HeroButton::SetNameLines(int lines) {
    if (lines == _nameLines)
        return;
    _nameLines = lines;
    emit NameLinesChanged();
}

void HeroButton::SetActiveOverlayFlag(bool on) {
    _activeOverlay = on;
    emit Changed();
}

void HeroButton::ActivateOverlay() {
    SetActiveOverlayFlag(true);
}

void HeroButton::DeactivateOverlay() {
    SetActiveOverlayFlag(false);
}

// Fills the caller's fields, so both halves of a double button can use it. An undefined id changes
// nothing: the old portrait, name and count stay.
void HeroButton::ShowPortraitOf(zelk::CharacterId id, HeroButtonTalentCounter* counter, QString& portrait,
                                QString& name) {
    if (id == CharacterId::Undefined)
        return;
    GameState* game = parts::Game();
    if (counter) {
        // The type is set before the count, because SetCount decides last whether the content
        // shows. Without a game, or without that character in it, the count is 0.
        if (const CharacterDeck* deck = DeckOf(id); deck && deck->Talent)
            counter->SetCounterType(deck->Talent->CounterType());
        const Character* character = game ? game->GetCharacterForId(id, true) : nullptr;
        counter->SetCount(character ? character->TalentCounter : 0);
    }
    portrait = parts::CirclePortrait(id);
    name = parts::CharacterNickname(id);
}

void HeroButton::UpdatePortraitAppearance() {
    ShowPortraitOf(_characterId, TalentCounter(), _portrait, _name);
    emit Changed();
}

void HeroButton::AssignCharacter(int playerIdx, int characterIdx) {
    _playerIdx = playerIdx;
    _characterIdx = characterIdx;
    GameState* game = parts::Game();
    // Without a game the id becomes undefined and the portrait stays as it was. The signal goes
    // out all the same, so the ally bar no longer counts the button.
    _characterId = game ? game->GetCharacterId(playerIdx, characterIdx) : CharacterId::Undefined;
    UpdatePortraitAppearance();
    emit CharacterChanged();
}

void HeroButton::SetIsActive(bool active) {
    if (_isActive == active)
        return;
    _isActive = active;
    UpdateActiveAppearance();
    emit Changed();
}

void HeroButton::UpdateActiveAppearance() {
    // The running spin is stopped first, so this may be called again at any time without two spins
    // turning the same ring.
    if (_spin) {
        _spin->stop();
        _spin = nullptr;
    }
    if (!_isActive) {
        DeactivateOverlay();
        _spinnerRotation = 0;
        emit SpinnerChanged();
        return;
    }
    // One turn every 0.75 s: the ring is a turn marker, not an animation to speed up.
    auto* spin = Tween::Value(
        this, 0, 360, SpinTime,
        [this](double angle) {
            _spinnerRotation = angle;
            emit SpinnerChanged();
        },
        QEasingCurve::Linear);
    // Loops until it is stopped. A turn ends at 360, which looks the same as 0, so the linear
    // motion runs on without a visible seam.
    spin->setLoopCount(-1);
    _spin = spin;
    ActivateOverlay();
}

void HeroButton::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A button without a character has nothing to refresh.
    if (change != ItemVisibleHasChanged || _characterId == CharacterId::Undefined)
        return;
    // `_isActive` is kept while the button is hidden, so showing it again restarts the ring if it
    // is still this hero's turn. The portrait and talent count are read anew as well. Hiding stops
    // the spin, which would otherwise keep running unseen.
    if (value.boolValue) {
        UpdateActiveAppearance();
        UpdatePortraitAppearance();
    } else if (_spin) {
        _spin->stop();
        _spin = nullptr;
    }
}

// The text follows the value even at 0, but the counter shows from 1 upwards.
void HeroButton::SetCounterValue(int value) {
    if (_counterValue == value)
        return;
    _counterValue = value;
    _counter = QString::number(value);
    _counterVisible = value > 0;
    emit Changed();
}

void HeroButton::SetTalentCounterValue(int value, bool animate) {
    HeroButtonTalentCounter* counter = TalentCounter();
    // An unchanged value is passed over, so repeated updates do not replay the bounce.
    if (!counter || counter->Count() == value)
        return;
    if (animate)
        counter->AnimateUpdate(value);
    else
        counter->SetCount(value);
}

void HeroButton::SetTalentCounterForCharacter(zelk::CharacterId id, int value, bool animate) {
    if (ShowsCharacter(id))
        SetTalentCounterValue(value, animate);
}

// The click does nothing until a detail handler is set, or while no character is assigned.
void HeroButton::OnClick() {
    if (ShowCharacterDetail && _characterId != CharacterId::Undefined)
        ShowCharacterDetail(_characterId);
}

HeroButton* HeroButton::FindAllyButton(int playerIdx, int characterIdx) {
    AllyBar* bar = AllyBar::Instance();
    if (!bar)
        return nullptr;
    GameState* game = parts::Game();
    // With this number of players each has one double button for both characters, so the character
    // index is ignored. Otherwise player and character must both match.
    if (game && game->NumberOfPlayers == Constants::DuoCharacterPlayers) {
        for (DoubleHeroButton* button : bar->DoubleHeroButtons())
            if (button->PlayerIdx() == playerIdx)
                return button;
        return nullptr;
    }
    for (HeroButton* button : bar->HeroButtons())
        if (button->PlayerIdx() == playerIdx && button->CharacterIdx() == characterIdx)
            return button;
    return nullptr;
}

HeroButton* HeroButton::FindCharacterButton(zelk::CharacterId id) {
    HeroButton* hidden = nullptr;
    for (HeroButton* button : _all) {
        if (!button->ShowsCharacter(id))
            continue;
        // A visible button wins at once. The first hidden match is remembered and returned when no
        // match is visible, so null means that no button shows the character.
        if (button->isVisible())
            return button;
        if (!hidden)
            hidden = button;
    }
    return hidden;
}

// ---- double button ----

DoubleHeroButton::DoubleHeroButton(QQuickItem* parent)
    : HeroButton(parent), _talentCounter2(new HeroButtonTalentCounter(this)) {}

// The second overlay follows the first, here and in DeactivateOverlay, so both halves are lit or
// dark together.
void DoubleHeroButton::ActivateOverlay() {
    HeroButton::ActivateOverlay();
    _activeOverlay2 = true;
    emit Changed();
}

void DoubleHeroButton::DeactivateOverlay() {
    HeroButton::DeactivateOverlay();
    _activeOverlay2 = false;
    emit Changed();
}

void DoubleHeroButton::UpdatePortraitAppearance() {
    HeroButton::UpdatePortraitAppearance();
    // The second half has its own counter, portrait and name. If its id is undefined it keeps what
    // it showed.
    ShowPortraitOf(_characterId2, _talentCounter2, _portrait2, _name2);
    emit Changed();
}

void DoubleHeroButton::AssignCharacter(int playerIdx, int characterIdx) {
    _playerIdx = playerIdx;
    _characterIdx = characterIdx;
    GameState* game = parts::Game();
    // The halves are the player's characters 0 and 1, whichever index was passed; that index is
    // just stored.
    _characterId = game ? game->GetCharacterId(playerIdx, 0) : CharacterId::Undefined;
    _characterId2 = game ? game->GetCharacterId(playerIdx, 1) : CharacterId::Undefined;
    UpdatePortraitAppearance();
    emit CharacterChanged();
}

void DoubleHeroButton::SetCharacterIds(zelk::CharacterId first, zelk::CharacterId second) {
    bool changed = first != _characterId || second != _characterId2;
    _characterId = first;
    _characterId2 = second;
    // The seat is looked up from the first deck on each call, even when the ids are the same.
    // Portraits and the signal wait for a real change.
    if (GameState* game = parts::Game())
        game->FindOwnerOfDeck(first, _playerIdx, _characterIdx);
    if (changed) {
        UpdatePortraitAppearance();
        emit CharacterChanged();
    }
}

void DoubleHeroButton::SetSecondTalentCounterValue(int value, bool animate) {
    if (!_talentCounter2 || _talentCounter2->Count() == value)
        return;
    if (animate)
        _talentCounter2->AnimateUpdate(value);
    else
        _talentCounter2->SetCount(value);
}

bool DoubleHeroButton::ShowsCharacter(zelk::CharacterId id) const {
    // The test for undefined matters for a button whose second half is empty: without it, a search
    // for the undefined id would match that half.
    return HeroButton::ShowsCharacter(id) || (id != CharacterId::Undefined && id == _characterId2);
}

void DoubleHeroButton::SetTalentCounterForCharacter(zelk::CharacterId id, int value, bool animate) {
    if (id == CharacterId::Undefined)
        return;
    // The value goes to the half that shows the character. If both halves held the same id, the
    // first would take it.
    if (id == _characterId)
        SetTalentCounterValue(value, animate);
    else if (id == _characterId2)
        SetSecondTalentCounterValue(value, animate);
}

// ---- ally bar ----

AllyBar::AllyBar(QQuickItem* parent) : QQuickItem(parent) {
    // The bar made last is the current one.
    _instance = this;
}

AllyBar::~AllyBar() {
    // A bar destroyed after its successor was made must not clear the successor's entry.
    if (_instance == this)
        _instance = nullptr;
}

// Walks the child items depth first and does not look inside a button it has found. A double
// button also passes the cast to HeroButton, so `exact` is needed to keep doubles out of the list
// of single ones.
template <class T>
static void Collect(QQuickItem* item, std::vector<T*>& out, bool exact) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* button = qobject_cast<T*>(child)) {
            bool isDouble = qobject_cast<DoubleHeroButton*>(child) != nullptr;
            if (!exact || !isDouble)
                out.push_back(button);
            continue;
        }
        Collect(child, out, exact);
    }
}

// Nothing is cached: each call walks the tree as it stands and returns the buttons in child order.
std::vector<HeroButton*> AllyBar::HeroButtons() const {
    std::vector<HeroButton*> buttons;
    Collect(const_cast<AllyBar*>(this), buttons, true);
    return buttons;
}

std::vector<DoubleHeroButton*> AllyBar::DoubleHeroButtons() const {
    std::vector<DoubleHeroButton*> buttons;
    Collect(const_cast<AllyBar*>(this), buttons, false);
    return buttons;
}

void AllyBar::OnButtonAdded() {
    auto follow = [this](HeroButton* button) {
        // UniqueConnection lets this run over all buttons again after each addition; one already
        // followed does not get a second connection, so a signal recounts once.
        connect(button, &HeroButton::CharacterChanged, this, &AllyBar::Recount, Qt::UniqueConnection);
        connect(button, &HeroButton::NameLinesChanged, this, &AllyBar::Recount, Qt::UniqueConnection);
    };
    for (HeroButton* button : HeroButtons())
        follow(button);
    for (DoubleHeroButton* button : DoubleHeroButtons())
        follow(button);
    Recount();
    emit ButtonsChanged();
}

void AllyBar::Recount() {
    int shown = 0;
    int wrapped = 0;
    // Buttons with a negative id have no character and are not counted. Three single buttons, one
    // of them empty and one with a name on two lines, give 2 shown and 1 wrapped. A double button
    // adds one to the shown count, by its first character, and nothing to the wrapped names.
    for (HeroButton* button : HeroButtons())
        if (button->CharacterIdValue() >= 0) {
            ++shown;
            wrapped += button->NameLines() > 1 ? 1 : 0;
        }
    for (DoubleHeroButton* button : DoubleHeroButtons())
        shown += button->CharacterIdValue() >= 0 ? 1 : 0;
    // Signals just when a number has changed, so repeated calls do not make listeners lay out
    // again.
    if (shown == _shown && wrapped == _wrappedNames)
        return;
    _shown = shown;
    _wrappedNames = wrapped;
    emit CountChanged();
}

HeroButton* AllyBar::GetButtonForPlayer(int playerIdx) const {
    GameState* game = parts::Game();
    if (game && game->NumberOfPlayers == Constants::DuoCharacterPlayers) {
        for (DoubleHeroButton* button : DoubleHeroButtons())
            if (button->PlayerIdx() == playerIdx)
                return button;
        return nullptr;
    }
    // Unlike FindAllyButton this takes the player's first button, whichever of the player's
    // characters it shows.
    for (HeroButton* button : HeroButtons())
        if (button->PlayerIdx() == playerIdx)
            return button;
    return nullptr;
}

} // namespace zelk
