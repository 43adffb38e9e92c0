// A character's two feature cards, the stunt (used once a game) and the talent (some are readied,
// then fired), and the plain back of a deck.
//
// A feature card holds both faces and turns between them: quickly on the table, or with long holds
// before and after the turn in the play screen's dialogs, where any key or touch cuts it short. Its
// end callback runs exactly once, from the end of the turn or from the interruption.
#pragma once

#include "model/cards.h"
#include "view/cards/card_art.h"
#include "view/cards/card_view.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zelk {

class CharFeatureCardView : public zelk::CardView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a feature card is a stunt or a talent")
    Q_PROPERTY(bool frontShowing READ IsFrontShowing NOTIFY FaceChanged)
    Q_PROPERTY(double faceScaleX READ FaceScaleX WRITE SetFaceScaleX NOTIFY FlipChanged)
    Q_PROPERTY(bool isStunt READ IsStunt CONSTANT)

public:
    static constexpr double FlipTime = 0.25;
    static constexpr double PreHoldTime = 2.2;
    static constexpr double PostHoldTime = 2.2;

    explicit CharFeatureCardView(QQuickItem* parent = nullptr);
    ~CharFeatureCardView() override;

    virtual bool IsTwoSided() const = 0;
    virtual bool IsStunt() const { return false; }
    bool IsFrontShowing() const { return _isFrontShowing; }
    CharacterId DeckId() const { return _deckId; }

    void ShowFront() override;
    void ShowBack() override;
    void FlipToFront(std::function<void()> flipEnd, bool interruptible) override;
    void FlipToBack(std::function<void()> flipEnd, bool interruptible) override;
    void FlipToFrontImmediate(std::function<void()> flipEnd, bool interruptible);
    void FlipToBackImmediate(std::function<void()> flipEnd, bool interruptible);

    double FaceScaleX() const { return _faceScaleX; }
    void SetFaceScaleX(double scale);

signals:
    void FlipChanged();

protected:
    void SetFaces(QString title, QString deckName, QString frontType, QString frontDesc, QUrl frontArt,
                  QString backType, QString backDesc, QUrl backArt, QColor hue);
    CharacterId _deckId = CharacterId::Undefined;

private:
    void Flip(bool toFront, std::function<void()> flipEnd, bool delay, bool interruptible);
    void EndFlip();
    void Interrupt();
    void StopListening();

    QString _frontType, _frontDesc, _backType, _backDesc;
    QUrl _frontArt, _backArt;
    std::function<void()> _endFlipCallback;
    QPointer<QObject> _firstHalfAnim, _lastHalfAnim, _endCall;
    bool _toFront = true;
    bool _interruptible = false;
    int _listener = 0;
    bool _isFrontShowing = true;
    double _faceScaleX = 1;
};

class StuntCardView : public zelk::CharFeatureCardView {
    Q_OBJECT
    QML_ELEMENT

public:
    using CharFeatureCardView::CharFeatureCardView;
    void Initialize(const CharacterDeck& deck, const CharacterDeckArt* assets);
    // For overlays that have only the shared stunt art: a missing back shows the front.
    void Initialize(const CharacterDeck& deck, QUrl stuntFront, QUrl stuntBack);
    bool IsTwoSided() const override { return true; }
    bool IsStunt() const override { return true; }
    const Stunt* Rules() const { return _rules; }
    void CreateDetailCard() override;
    void DestroyDetailCard() override;

private:
    const Stunt* _rules = nullptr;
};

class TalentCardView : public zelk::CharFeatureCardView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString counterText READ CounterText NOTIFY FaceChanged)
    Q_PROPERTY(int counterType READ CounterType NOTIFY FaceChanged)

public:
    using CharFeatureCardView::CharFeatureCardView;
    void Initialize(const CharacterDeck& deck, const CharacterDeckArt* assets);
    bool IsTwoSided() const override;
    const Talent* Rules() const { return _rules; }
    // Writes the counter; the card itself never shows it (the hero buttons do).
    void SetCounter(int newValue);
    QString CounterText() const { return _counterText; }
    int CounterType() const { return _rules ? ToInt(_rules->CounterType()) : -4; }
    void CreateDetailCard() override;
    void DestroyDetailCard() override;

private:
    const Talent* _rules = nullptr;
    QString _counterText;
};

class CardBackView : public zelk::CardView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor tint READ Tint NOTIFY FaceChanged)

public:
    using CardView::CardView;
    void Initialize(QUrl art, QString title);
    void Initialize(QUrl art, QString title, QColor tint);
    bool Initialized() const { return _initialized; }
    QColor Tint() const { return _tint; }

private:
    bool _initialized = false;
    QColor _tint = Qt::white;
};

} // namespace zelk
