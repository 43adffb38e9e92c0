/*
 * Fills the two sides of stunt and talent cards, turns between them, and sets up plain deck backs.
 * SetFaces stores the texts and art of both sides, and ShowFront and ShowBack push one side into
 * the base card. Flip drives the turn through three tween handles: the face narrows to nothing,
 * swaps sides, and widens again. EndFlip or Interrupt then finishes the turn and hands control
 * back through the stored callback. A card needs Initialize before it has a deck id, rules or
 * texts.
 */
#include "view/cards/feature_cards.h"

#include "model/abilities.h"
#include "platform/tween.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view_factory.h"

#include <QtCore/QAbstractAnimation>

namespace zelk {

namespace {

const QColor FeatureHue(0x4f, 0x8f, 0xcf);

// The handle is cleared even when its object is no animation or is already gone, so a stopped step
// reads as null afterwards.
void Stop(QPointer<QObject>& tween) {
    if (auto* animation = qobject_cast<QAbstractAnimation*>(tween.data()))
        animation->stop();
    tween.clear();
}

} // namespace

// Each step of a turn changes the face's width, so it counts as a picture change: FacePicture then
// raises its revision and draws the face live until the width holds still.
CharFeatureCardView::CharFeatureCardView(QQuickItem* parent) : CardView(parent) {
    connect(this, &CharFeatureCardView::FlipChanged, this, &CardView::PictureChanged);
}

// The registered listener captures this card, so it is withdrawn before the card goes.
CharFeatureCardView::~CharFeatureCardView() {
    StopListening();
}

// Both sides are kept because a later turn needs them again. The card ends up front side up, even
// if its back was showing before.
void CharFeatureCardView::SetFaces(QString title, QString deckName, QString frontType, QString frontDesc,
                                   QUrl frontArt, QString backType, QString backDesc, QUrl backArt,
                                   QColor hue) {
    _frontType = std::move(frontType);
    _frontDesc = std::move(frontDesc);
    _frontArt = std::move(frontArt);
    _backType = std::move(backType);
    _backDesc = std::move(backDesc);
    _backArt = std::move(backArt);
    SetFace(std::move(title), _frontType, _frontDesc, std::move(deckName), _frontArt, hue);
    ShowFront();
}

void CharFeatureCardView::ShowFront() {
    _isFrontShowing = true;
    SetTypeText(_frontType);
    SetDescriptionText(_frontDesc);
    SetArt(_frontArt);
}

void CharFeatureCardView::ShowBack() {
    _isFrontShowing = false;
    SetTypeText(_backType);
    SetDescriptionText(_backDesc);
    SetArt(_backArt);
}

void CharFeatureCardView::SetFaceScaleX(double scale) {
    _faceScaleX = scale;
    emit FlipChanged();
}

void CharFeatureCardView::FlipToFront(std::function<void()> flipEnd, bool interruptible) {
    Flip(true, std::move(flipEnd), true, interruptible);
}
void CharFeatureCardView::FlipToBack(std::function<void()> flipEnd, bool interruptible) {
    Flip(false, std::move(flipEnd), true, interruptible);
}
// Immediate leaves out the holds, not the turn: the face still narrows and widens.
void CharFeatureCardView::FlipToFrontImmediate(std::function<void()> flipEnd, bool interruptible) {
    Flip(true, std::move(flipEnd), false, interruptible);
}
void CharFeatureCardView::FlipToBackImmediate(std::function<void()> flipEnd, bool interruptible) {
    Flip(false, std::move(flipEnd), false, interruptible);
}

// Times are in seconds, and the animation scale stretches the turn but not the holds. At scale 1
// with holds, the face narrows from 2.2 to 2.45, widens until 2.7, and EndFlip runs at 4.9;
// without holds it runs at 0.5.
void CharFeatureCardView::Flip(bool toFront, std::function<void()> flipEnd, bool delay, bool interruptible) {
    _endFlipCallback = std::move(flipEnd);
    _interruptible = interruptible;
    _toFront = toFront;
    double t = FlipTime * CardViewSettings::AnimationScale();
    double a = _faceScaleX;
    double pre = delay ? PreHoldTime : 0;
    double post = delay ? PostHoldTime : 0;
    auto firstHalf = [this, t, toFront] {
        auto* half = Tween::Value(
            this, _faceScaleX, 0, t, [this](double v) { SetFaceScaleX(v); }, QEasingCurve::InQuad);
        // The sides swap when the width has reached zero, so the change itself is not seen.
        Tween::OnFinished(half, [this, toFront] { toFront ? ShowFront() : ShowBack(); });
        _firstHalfAnim = half;
    };
    // During the hold this handle points at the delay, then at the narrowing tween. Interrupt can
    // therefore stop whichever is current.
    if (pre > 0)
        _firstHalfAnim = Tween::After(this, pre, firstHalf);
    else
        firstHalf();
    _lastHalfAnim = Tween::After(this, t + pre, [this, t, a] {
        _lastHalfAnim = Tween::Value(
            this, _faceScaleX, a, t, [this](double v) { SetFaceScaleX(v); }, QEasingCurve::OutQuad);
    });
    _endCall = Tween::After(this, 2 * t + pre + post, [this] { EndFlip(); });
    if (interruptible && AnyInputCatcher::Instance())
        _listener = AnyInputCatcher::Instance()->RegisterListener([this] { Interrupt(); }, this);
}

void CharFeatureCardView::StopListening() {
    if (_listener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_listener);
    _listener = 0;
}

void CharFeatureCardView::EndFlip() {
    if (_interruptible)
        StopListening();
    _endCall.clear();
    // The callback is moved out and the member emptied before the call, because the callback may
    // start another flip, which stores its own callback there.
    auto done = std::move(_endFlipCallback);
    _endFlipCallback = nullptr;
    if (done)
        done();
}

void CharFeatureCardView::Interrupt() {
    StopListening();
    // Whether the first half is still to come or running, the face is swapped now.
    bool swapped = _firstHalfAnim.isNull();
    // Stop clears the handle, so whether the swap had happened must be read before this.
    Stop(_firstHalfAnim);
    if (!swapped)
        _toFront ? ShowFront() : ShowBack();
    Stop(_lastHalfAnim);
    Stop(_endCall);
    // A tween stopped midway leaves the face narrowed, so full width is set directly.
    SetFaceScaleX(1);
    auto done = std::move(_endFlipCallback);
    _endFlipCallback = nullptr;
    if (done)
        done();
}

// ---- stunt and talent ----

void StuntCardView::Initialize(const CharacterDeck& deck, const CharacterDeckArt* assets) {
    Initialize(deck, assets ? assets->StuntFront : QUrl(), assets ? assets->StuntBack : QUrl());
}

void StuntCardView::Initialize(const CharacterDeck& deck, QUrl stuntFront, QUrl stuntBack) {
    _deckId = deck.Id;
    // The card does not own the rules; they must outlive its use of them.
    _rules = deck.Stunt.get();
    const std::string& k = deck.StringKey;
    QString type = CardText(StringDomain::UI, "Cards-Stunt");
    // This has to come before SetFaces, whose arguments move stuntFront away. With both empty, the
    // back stays empty too.
    if (stuntBack.isEmpty())
        stuntBack = stuntFront;
    SetFaces(CardText(StringDomain::CharDeck, k + "-Stunt-Title"),
             CardText(StringDomain::CharDeck, k + "-Name"), type,
             CardText(StringDomain::CharDeck, k + "-Stunt-Front-Desc"), std::move(stuntFront),
             type + " " + CardText(StringDomain::UI, "Cards-Used"),
             CardText(StringDomain::UI, "Cards-Stunt-Back-Desc"), std::move(stuntBack), FeatureHue);
}

// The detail card is turned to match the side showing here. The factory may give none, and null is
// then stored.
void StuntCardView::CreateDetailCard() {
    auto* detail = CardViewFactory::AllocateDetailStuntCard(_deckId);
    if (detail && !IsFrontShowing())
        detail->ShowBack();
    SetDetailCard(detail);
}

void StuntCardView::DestroyDetailCard() {
    if (CardView* detail = DetailCard()) {
        detail->setParentItem(nullptr);
        detail->setVisible(false);
        // The card lets go of its pointer before the factory takes the detail card back, so it
        // does not keep one it has given up.
        SetDetailCard(nullptr);
        CardViewFactory::FreeDetailStuntCard(detail);
    }
}

bool TalentCardView::IsTwoSided() const {
    return _rules && _rules->RequiresReady();
}

void TalentCardView::Initialize(const CharacterDeck& deck, const CharacterDeckArt* assets) {
    _deckId = deck.Id;
    // IsTwoSided reads these rules, so they are set before it is asked below. A deck without a
    // talent counts as one-sided, and its back texts and art stay empty.
    _rules = deck.Talent.get();
    const std::string& k = deck.StringKey;
    QString t = CardText(StringDomain::UI, "Cards-Talent");
    QString title = CardText(StringDomain::CharDeck, k + "-Talent-Title");
    QString deckName = CardText(StringDomain::CharDeck, k + "-Name");
    QString frontDesc = CardText(StringDomain::CharDeck, k + "-Talent-Front-Desc");
    QUrl front = assets ? assets->TalentFront : QUrl();
    if (IsTwoSided())
        SetFaces(title, deckName, t + " " + CardText(StringDomain::UI, "Cards-Unready"), frontDesc, front,
                 t + " " + CardText(StringDomain::UI, "Cards-Ready"),
                 CardText(StringDomain::CharDeck, k + "-Talent-Back-Desc"),
                 assets ? assets->TalentBack : QUrl(), FeatureHue);
    else
        SetFaces(title, deckName, t, frontDesc, front, {}, {}, {}, FeatureHue);
}

void TalentCardView::SetCounter(int newValue) {
    _counterText = QString::number(newValue);
    emit FaceChanged();
}

void TalentCardView::CreateDetailCard() {
    auto* detail = CardViewFactory::AllocateDetailTalentCard(_deckId);
    if (detail && !IsFrontShowing())
        detail->ShowBack();
    SetDetailCard(detail);
}

void TalentCardView::DestroyDetailCard() {
    if (CardView* detail = DetailCard()) {
        detail->setParentItem(nullptr);
        detail->setVisible(false);
        SetDetailCard(nullptr);
        CardViewFactory::FreeDetailTalentCard(detail);
    }
}

// ---- backs ----

void CardBackView::Initialize(QUrl art, QString title) {
    Initialize(std::move(art), std::move(title), Qt::white);
}

void CardBackView::Initialize(QUrl art, QString title, QColor tint) {
    _tint = tint;
    // The name is built first because the title is moved into SetFace.
    QString name = QStringLiteral("CardBack (%1)").arg(title);
    SetFace(std::move(title), {}, {}, {}, std::move(art), QColor(0xf0, 0xc0, 0x60));
    setObjectName(name);
    _initialized = true;
}

} // namespace zelk
