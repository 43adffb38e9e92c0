/*
 * Fills the card overlays and takes them down again. The report overlays go through one shared
 * setup, which stores the texts and callback and allocates the action card; each then adds its own
 * targets, roll or feature card and turns on hover and zoom for its strips. The timed and flipping
 * overlays place their card at once but leave the timer, input listener or flip to OnShow. Endings
 * with a callback keep one order: take the answer, move the callback out, call Cleanup, run the
 * callback. Cards are held in QPointers, so one already deleted reads as null and is not freed
 * again.
 */
#include "ui/play/dialogs/card_overlays.h"

#include "app/app_manager.h"
#include "platform/tween.h"
#include "rules/util.h"
#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"

namespace zelk {

namespace {

// The app's scale wins once an AppManager exists; without one the card settings supply it.
double AnimationScale() {
    return AppManager::Instance() ? AppManager::Instance()->AnimationScale()
                                  : CardViewSettings::AnimationScale();
}

// Fits a card to its holder now and whenever the holder's layout changes.
void Hold(CardView* card, QQuickItem* holder) {
    if (!card)
        return;
    // Without a holder the card is only hidden: the overlay still owns it and must free it.
    if (!holder) {
        card->setVisible(false);
        return;
    }
    card->setParentItem(holder);
    card->FitToParent();
    QPointer<CardView> guard(card);
    auto fit = [guard] {
        // Layout changes during a zoom are skipped, since fitting would work against the zoom; the
        // next width or height change fits the card again.
        if (guard && !guard->Zooming())
            guard->FitToParent();
    };
    // The card is the context object, so Qt drops both connections when it is destroyed, even if
    // the holder lives on.
    QObject::connect(holder, &QQuickItem::widthChanged, card, fit);
    QObject::connect(holder, &QQuickItem::heightChanged, card, fit);
}

} // namespace

// ---- ReportOverlay ----

ReportOverlay::~ReportOverlay() {
    // OnOK frees no cards, so the report overlays' cards are given back here, including hidden
    // ones that found no slot.
    if (_actionCardView)
        CardViewFactory::FreeTableActionCard(_actionCardView);
    for (QPointer<CardView>& card : _targetCardViews)
        if (card)
            CardViewFactory::FreeDetailCard(card);
}

void ReportOverlay::SetUp(CharacterId deckId, int actionId, const std::string& title, const std::string& text,
                          bool splash, Action callback) {
    _okButtonCallback = std::move(callback);
    _title = DialogText::Rich(title);
    _message = DialogText::Rich(text);
    // SetFeatureCard passes Undefined to get the texts, callback and OK handling without an action
    // card.
    if (deckId != CharacterId::Undefined) {
        _actionCardView = CardViewFactory::AllocateTableActionCard(deckId, actionId);
        // A card that no slot takes is hidden rather than left loose in the scene.
        if (_actionCardView && !(_actionCardArea && _actionCardArea->AssignCard(_actionCardView, 0)))
            _actionCardView->setVisible(false);
    }
    _splash = splash;
    emit Changed();
}

void ReportOverlay::EnableStrip(OverlayCardSlots* strip) {
    if (!strip)
        return;
    strip->SetCanHover(true);
    strip->SetCanZoom(true);
    strip->RegisterAllCardEvents();
}

void ReportOverlay::OnOK() {
    // The splash test comes first, so an ignored OK does not use up the answer.
    if (_splash || !_answer.Take())
        return;
    // Moved to a local before Cleanup, so that nothing after Cleanup reads a member of this
    // overlay.
    Action callback = std::move(_okButtonCallback);
    Cleanup();
    if (callback)
        callback();
}

void ActionToTargetOverlay::Initialize(CharacterId characterId, int actionId, int targetId,
                                       const std::string& title, const std::string& text, bool splash,
                                       Action callback) {
    SetUp(characterId, actionId, title, text, splash, std::move(callback));
    if (TargetCardView* target = CardViewFactory::AllocateTableTargetCard(targetId)) {
        // Recorded before the slot is tried, so the destructor frees the card even if it is never
        // placed.
        _targetCardViews.emplace_back(target);
        if (!(_targetCardArea && _targetCardArea->AssignCard(target, 0)))
            target->setVisible(false);
    }
    EnableStrip(_actionCardArea);
    EnableStrip(_targetCardArea);
}

void ActionToRowOverlay::Initialize(CharacterId characterId, int actionId, const std::vector<int>& targets,
                                    const std::string& title, const std::string& text, bool splash,
                                    Action callback) {
    SetUp(characterId, actionId, title, text, splash, std::move(callback));
    _spacersShown = 0;
    for (std::size_t n = 0; n < targets.size(); ++n) {
        TargetCardView* target = CardViewFactory::AllocateTableTargetCard(targets[n]);
        if (!target)
            continue;
        // Slots follow the index in targets, so a target without a card leaves a gap. With three
        // targets whose middle one yields no card, slots 0 and 2 are filled and the count is 2; if
        // only the last one fails, it is 1.
        if (n >= 1)
            _spacersShown = static_cast<int>(n);
        _targetCardViews.emplace_back(target);
        if (!(_targetCardArea && _targetCardArea->AssignCard(target, static_cast<int>(n))))
            target->setVisible(false);
    }
    EnableStrip(_actionCardArea);
    EnableStrip(_targetCardArea);
    // SetUp has already emitted Changed, but before the spacers were counted, so bindings need a
    // second signal.
    emit Changed();
}

void DrawActionOverlay::Initialize(CharacterId deckId, int cardId, const std::string& title,
                                   const std::string& text, bool splash, Action callback) {
    SetUp(deckId, cardId, title, text, splash, std::move(callback));
    EnableStrip(_actionCardArea);
}

// ---- SingleCardOverlay ----

SingleCardOverlay::~SingleCardOverlay() {
    // Runs before the base destructor, which knows nothing of the feature card and frees only the
    // action and target cards.
    if (_featureCardView)
        CardViewFactory::FreeDetailCard(_featureCardView);
}

void SingleCardOverlay::SetActionCard(CharacterId deckId, int cardId, const std::string& title,
                                      const std::string& text, const std::vector<int>& fpRoll, bool splash,
                                      Action callback) {
    SetUp(deckId, cardId, title, text, splash, std::move(callback));
    // An empty roll means there is none to show, and the text is cleared along with the flag.
    _showRoll = !fpRoll.empty();
    _diceRoll = _showRoll ? QString::fromStdString(Util::ConvertRollToString(fpRoll)) : QString();
    EnableStrip(_actionCardArea);
    emit Changed();
}

// Takes ownership of the card. A null card still gives a working report with its texts, OK and
// callback.
void SingleCardOverlay::SetFeatureCard(CharFeatureCardView* card, const std::string& title,
                                       const std::string& text, Action callback) {
    SetUp(CharacterId::Undefined, -1, title, text, false, std::move(callback));
    _featureCardView = card;
    if (card) {
        QList<QQuickItem*> slotItems = _actionCardArea ? _actionCardArea->Slots() : QList<QQuickItem*>{};
        if (!slotItems.isEmpty()) {
            // The card goes straight into the first slot item without AssignCard, so visibility,
            // parent, slot, position and scale are all set by hand.
            slotItems.front()->setVisible(true);
            card->setParentItem(slotItems.front());
            card->SetSlot(slotItems.front());
            card->setPosition(QPointF(0, 0));
            card->setScale(1);
        }
        card->SetShadowEnabled(true);
    }
    _showRoll = false;
    EnableStrip(_actionCardArea);
    emit Changed();
}

void SingleCardOverlay::SetTalentCard(CharacterId deckId, const std::string& title, const std::string& text,
                                      Action callback) {
    SetFeatureCard(CardViewFactory::AllocateDetailTalentCard(deckId), title, text, std::move(callback));
}

void SingleCardOverlay::SetStuntCard(CharacterId deckId, const std::string& title, const std::string& text,
                                     Action callback) {
    SetFeatureCard(CardViewFactory::AllocateDetailStuntCard(deckId), title, text, std::move(callback));
}

// ---- ShowCardOverlay ----

ShowCardOverlay::~ShowCardOverlay() {
    // Finish resets the listener to 0 and the card to null, so this does work only when the
    // overlay goes before finishing.
    if (_listener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_listener);
    if (_card)
        CardViewFactory::FreeDetailCard(_card);
}

void ShowCardOverlay::InitializeForTalentCard(CharacterId characterId, bool showFront, Action callback) {
    OverrideSound = FxSound::UseTalent;
    Start(CardViewFactory::AllocateDetailTalentCard(characterId), showFront, std::move(callback));
}

void ShowCardOverlay::InitializeForStuntCard(CharacterId characterId, bool showFront, Action callback) {
    OverrideSound = FxSound::UseStunt;
    Start(CardViewFactory::AllocateDetailStuntCard(characterId), showFront, std::move(callback));
}

void ShowCardOverlay::InitializeForBookCard(int cardId, bool showFront, Action callback) {
    Start(CardViewFactory::AllocateDetailTargetCard(cardId), showFront, std::move(callback));
}

// A null card is accepted: the overlay then shows no card, but the timer or an input still ends it
// and runs the callback.
void ShowCardOverlay::Start(CardView* card, bool showFront, Action callback) {
    _card = card;
    _callback = std::move(callback);
    Hold(card, _cardHolder);
    if (card)
        showFront ? card->ShowFront() : card->ShowBack();
    // The wait starts when the overlay shows, not while it waits in the queue.
    QPointer<ShowCardOverlay> self(this);
    OnShow = [self] {
        if (!self)
            return;
        // The wait scales with the animations: at a scale of 0.5 it is 2.5 * 0.5 = 1.25. Without
        // an input catcher this timer alone ends the overlay.
        self->_delayedCall = Tween::After(self, ShowTime * AnimationScale(), [self] {
            if (self)
                self->Finish();
        });
        if (AnyInputCatcher::Instance())
            self->_listener = AnyInputCatcher::Instance()->RegisterListener(
                [self] {
                    if (self)
                        self->Finish();
                },
                self);
    };
}

// Both the timer and the input listener lead here; the first takes the answer and the other
// returns at once. Both sources are shut off before the card is freed.
void ShowCardOverlay::Finish() {
    if (!_answer.Take())
        return;
    if (_listener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_listener);
    _listener = 0;
    if (_delayedCall)
        _delayedCall->stop();
    if (_card)
        CardViewFactory::FreeDetailCard(_card);
    _card = nullptr;
    Action callback = std::move(_callback);
    Cleanup();
    if (callback)
        callback();
}

// ---- FlipCardOverlay ----

FlipCardOverlay::~FlipCardOverlay() {
    if (_card)
        CardViewFactory::FreeDetailCard(_card);
}

void FlipCardOverlay::Initialize(CharacterId characterId, bool talent, bool flipToBack, Action callback) {
    _talent = talent;
    OverrideSound = talent ? FxSound::UseTalent : FxSound::UseStunt;
    if (talent)
        _card = CardViewFactory::AllocateDetailTalentCard(characterId);
    else
        _card = CardViewFactory::AllocateDetailStuntCard(characterId);
    Hold(_card, _cardHolder);
    _callback = std::move(callback);
    // The card starts on the face opposite to its goal: with flipToBack it shows the front first,
    // then turns to the back.
    if (_card)
        flipToBack ? _card->ShowFront() : _card->ShowBack();
    // The flip plays once the overlay is up, so that it is seen.
    QPointer<FlipCardOverlay> self(this);
    OnShow = [self, flipToBack] {
        // With no card there is no flip to wait for, so the overlay ends as soon as it shows and
        // the caller still gets its callback.
        if (!self || !self->_card) {
            if (self)
                self->FlipEnded();
            return;
        }
        auto end = [self] {
            if (self)
                self->FlipEnded();
        };
        if (flipToBack)
            self->_card->FlipToBack(end, true);
        else
            self->_card->FlipToFront(end, true);
    };
}

void FlipCardOverlay::FlipEnded() {
    if (!_answer.Take())
        return;
    if (_card)
        CardViewFactory::FreeDetailCard(_card);
    _card = nullptr;
    Action callback = std::move(_callback);
    Cleanup();
    if (callback)
        callback();
}

// ---- FireTalentOverlay ----

FireTalentOverlay::~FireTalentOverlay() {
    if (_card)
        CardViewFactory::FreeDetailTalentCard(_card);
}

void FireTalentOverlay::Initialize(CharacterId characterId, bool /*canBeUsed*/) {
    _card = CardViewFactory::AllocateDetailTalentCard(characterId);
    if (_card)
        _card->ShowBack();
    Hold(_card, _cardHolder);
    // Only these two characters have instructions; for others the text stays empty.
    if (characterId == CharacterId::LunessaDunmoral)
        _instructions =
            DialogText::Rich(LocalizationManager::GetString(StringDomain::UI, "Dialog-Talent-Lunessa"));
    else if (characterId == CharacterId::CaedmarDunmoral)
        _instructions =
            DialogText::Rich(LocalizationManager::GetString(StringDomain::UI, "Dialog-Talent-Caedmar"));
    emit Changed();
}

void FireTalentOverlay::OnDismiss() {
    // There is no callback to protect here, so the overlay's own state stops a repeated dismissal,
    // or one made while another overlay is current.
    if (IsHiding() || !IsCurrent())
        return;
    if (_card)
        CardViewFactory::FreeDetailTalentCard(_card);
    // Cleared so that the destructor does not free the card a second time.
    _card = nullptr;
    Cleanup();
}

} // namespace zelk
