// The overlays that show cards as a report or an announcement: an action card with its target or
// targets, a card drawn from a discard pile, one card with a text (a discard), a talent, stunt or
// book card shown large for a moment, a talent or stunt turning over, and a fire-talent card with
// its instructions.
//
// Report overlays wait for OK or the back key, unless they are in the splash form (no OK, no back
// key; the manager closes them after a delay and answers for them). Every card view an overlay
// makes is freed when the overlay finishes or goes.
#pragma once

#include <QtCore/QAbstractAnimation>

#include "ui/play/dialogs/overlay_card_slots.h"
#include "ui/play/dialogs/text_dialogs.h"
#include "view/cards/card_faces.h"
#include "view/cards/feature_cards.h"

namespace zelk {

// What the three report overlays share: title, message, OK and the answer.
class ReportOverlay : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a report overlay is a template's root")
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString message READ Message NOTIFY Changed)
    Q_PROPERTY(bool showOk READ ShowOk NOTIFY Changed)
    Q_PROPERTY(zelk::OverlayCardSlots* actionCardArea MEMBER _actionCardArea NOTIFY Changed)
    Q_PROPERTY(zelk::OverlayCardSlots* targetCardArea MEMBER _targetCardArea NOTIFY Changed)

public:
    explicit ReportOverlay(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~ReportOverlay() override;

    Q_INVOKABLE void OnOK();
    void BackButtonHandler() override { OnOK(); }

    QString Title() const { return _title; }
    QString Message() const { return _message; }
    bool ShowOk() const { return !_splash; }
    bool Splash() const { return _splash; }
    ActionCardView* ActionCard() const { return _actionCardView; }

signals:
    void Changed();

protected:
    void SetUp(CharacterId deckId, int actionId, const std::string& title, const std::string& text,
               bool splash, Action callback);
    void EnableStrip(OverlayCardSlots* strip);

    QPointer<OverlayCardSlots> _actionCardArea;
    QPointer<OverlayCardSlots> _targetCardArea;
    QPointer<ActionCardView> _actionCardView;
    std::vector<QPointer<CardView>> _targetCardViews;

private:
    QString _title, _message;
    Action _okButtonCallback;
    bool _splash = false;
    AnswerOnce _answer;
};

class ActionToTargetOverlay : public zelk::ReportOverlay {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ActionToTargetOverlay(QQuickItem* parent = nullptr) : ReportOverlay(parent) {}
    void Initialize(CharacterId characterId, int actionId, int targetId, const std::string& title,
                    const std::string& text, bool splash, Action callback);
};

class ActionToRowOverlay : public zelk::ReportOverlay {
    Q_OBJECT
    QML_ELEMENT
    // How many of the target spacers show (spacer i sits between target slots i and i + 1).
    Q_PROPERTY(int spacersShown READ SpacersShown NOTIFY Changed)

public:
    explicit ActionToRowOverlay(QQuickItem* parent = nullptr) : ReportOverlay(parent) {}
    void Initialize(CharacterId characterId, int actionId, const std::vector<int>& targets,
                    const std::string& title, const std::string& text, bool splash, Action callback);
    int SpacersShown() const { return _spacersShown; }
    int TargetCount() const { return static_cast<int>(_targetCardViews.size()); }

private:
    int _spacersShown = 0;
};

class DrawActionOverlay : public zelk::ReportOverlay {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DrawActionOverlay(QQuickItem* parent = nullptr) : ReportOverlay(parent) {}
    void Initialize(CharacterId deckId, int cardId, const std::string& title, const std::string& text,
                    bool splash, Action callback);
};

class SingleCardOverlay : public zelk::ReportOverlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showRoll READ ShowRoll NOTIFY Changed)
    Q_PROPERTY(QString diceRoll READ DiceRoll NOTIFY Changed)

public:
    explicit SingleCardOverlay(QQuickItem* parent = nullptr) : ReportOverlay(parent) {}
    ~SingleCardOverlay() override;

    void SetActionCard(CharacterId deckId, int cardId, const std::string& title, const std::string& text,
                       const std::vector<int>& fpRoll, bool splash, Action callback);
    void SetTalentCard(CharacterId deckId, const std::string& title, const std::string& text,
                       Action callback);
    void SetStuntCard(CharacterId deckId, const std::string& title, const std::string& text, Action callback);

    bool ShowRoll() const { return _showRoll; }
    QString DiceRoll() const { return _diceRoll; }
    // Closes it whenever it is up, also in the splash form (the manager then answers for it).
    void BackButtonHandler() override {
        if (Splash())
            Cleanup();
        else
            OnOK();
    }

private:
    void SetFeatureCard(CharFeatureCardView* card, const std::string& title, const std::string& text,
                        Action callback);

    bool _showRoll = false;
    QString _diceRoll;
    QPointer<CardView> _featureCardView;
};

class ShowCardOverlay : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardHolder MEMBER _cardHolder NOTIFY Changed)

public:
    static constexpr double ShowTime = 2.5;

    explicit ShowCardOverlay(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~ShowCardOverlay() override;

    void InitializeForTalentCard(CharacterId characterId, bool showFront, Action callback);
    void InitializeForStuntCard(CharacterId characterId, bool showFront, Action callback);
    void InitializeForBookCard(int cardId, bool showFront, Action callback);
    CardView* Card() const { return _card; }

signals:
    void Changed();

private:
    void Start(CardView* card, bool showFront, Action callback);
    void Finish();

    QPointer<QQuickItem> _cardHolder;
    Action _callback;
    QPointer<CardView> _card;
    QPointer<QAbstractAnimation> _delayedCall;
    int _listener = 0;
    AnswerOnce _answer;
};

class FlipCardOverlay : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardHolder MEMBER _cardHolder NOTIFY Changed)

public:
    explicit FlipCardOverlay(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~FlipCardOverlay() override;

    void Initialize(CharacterId characterId, bool talent, bool flipToBack, Action callback);
    CharFeatureCardView* Card() const { return _card; }

signals:
    void Changed();

private:
    void FlipEnded();

    QPointer<QQuickItem> _cardHolder;
    Action _callback;
    QPointer<CharFeatureCardView> _card;
    bool _talent = true;
    AnswerOnce _answer;
};

class FireTalentOverlay : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardHolder MEMBER _cardHolder NOTIFY Changed)
    Q_PROPERTY(QString instructions READ Instructions NOTIFY Changed)

public:
    explicit FireTalentOverlay(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~FireTalentOverlay() override;

    // `canBeUsed` is not used: the instructions are the same either way.
    void Initialize(CharacterId characterId, bool canBeUsed);
    Q_INVOKABLE void OnDismiss();
    void BackButtonHandler() override { OnDismiss(); }
    QString Instructions() const { return _instructions; }

signals:
    void Changed();

private:
    QPointer<QQuickItem> _cardHolder;
    QString _instructions;
    QPointer<TalentCardView> _card;
};

} // namespace zelk
