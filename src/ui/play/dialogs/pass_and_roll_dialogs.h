// `PassConfirmDialog` asks before the local player passes: it names what is still unused (a
// stunt, cards in hand), refuses the pass without available fate, offers shortcuts to the
// character's sheet and to the showdown, and sends the pass itself. `ModifyRollOverlay` lets one
// die of a roll be turned to another face within a limit and answers the changed roll, or none.
#pragma once

#include "ui/play/dialogs/overlay_card_slots.h"
#include "ui/play/dialogs/text_dialogs.h"

namespace zelk {

class PassConfirmDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool noPass READ NoPass NOTIFY Changed)
    Q_PROPERTY(bool stuntNotUsed READ StuntNotUsed NOTIFY Changed)
    Q_PROPERTY(bool cardsRemaining READ CardsRemaining NOTIFY Changed)
    Q_PROPERTY(int cardCount READ CardCount NOTIFY Changed)
    Q_PROPERTY(QString stuntPortrait READ StuntPortrait NOTIFY Changed)

public:
    explicit PassConfirmDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    void Initialize();
    Q_INVOKABLE void OnConfirm();
    Q_INVOKABLE void OnCancel();
    Q_INVOKABLE void OnShowdown();
    Q_INVOKABLE void OnViewUnusedStunt();
    void BackButtonHandler() override { OnCancel(); }

    // Passing is not possible now: no confirmation question, no confirm button.
    bool NoPass() const { return _noPass; }
    bool StuntNotUsed() const { return _stuntNotUsed; }
    bool CardsRemaining() const { return _cardCount > 0; }
    int CardCount() const { return _cardCount; }
    QString StuntPortrait() const { return _stuntPortrait; }
    CharacterId PassedCharacterId() const { return _passedCharacterId; }
    CharacterId UnusedStuntCharacterId() const { return _unusedStuntCharacterId; }

signals:
    void Changed();

private:
    bool _noPass = false;
    bool _stuntNotUsed = false;
    int _cardCount = 0;
    QString _stuntPortrait;
    CharacterId _passedCharacterId = CharacterId::Undefined;
    CharacterId _unusedStuntCharacterId = CharacterId::Undefined;
    AnswerOnce _answer;
};

class ModifyRollOverlay : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString message READ Message NOTIFY Changed)
    // One glyph a die, in roll order, and which die is being changed (-1: none).
    Q_PROPERTY(QStringList dieFaces READ DieFaces NOTIFY Changed)
    Q_PROPERTY(int lockedDieIndex READ LockedDieIndex NOTIFY Changed)
    Q_PROPERTY(zelk::OverlayCardSlots* cardArea MEMBER _cardArea NOTIFY Changed)

public:
    // The template's die buttons: the longest roll a card can have.
    static constexpr int MaxDice = Constants::MaxDice;

    explicit ModifyRollOverlay(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~ModifyRollOverlay() override;

    using Callback = std::function<void(std::optional<std::vector<int>>)>;
    void Initialize(CharacterId characterId, std::vector<int> originalRoll, int maxChange,
                    const std::string& title, const std::string& text, Callback callback);
    void Initialize(CharacterId characterId, CharacterId deckId, int actionId, std::vector<int> originalRoll,
                    int maxChange, const std::string& title, const std::string& text, Callback callback);
    void Initialize(CharacterId characterId, BookId bookId, int cardId, std::vector<int> originalRoll,
                    int maxChange, const std::string& title, const std::string& text, Callback callback);
    void Initialize(CharacterId characterId, CharacterId stuntCharacterId, std::vector<int> originalRoll,
                    int maxChange, const std::string& title, const std::string& text, Callback callback);

    Q_INVOKABLE void ToggleDiceRoll(int dieIndex);
    Q_INVOKABLE void OnOK();
    Q_INVOKABLE void OnCancel();
    void BackButtonHandler() override { OnCancel(); }

    QString Portrait() const { return _portrait; }
    QString Title() const { return _title; }
    QString Message() const { return _message; }
    QStringList DieFaces() const { return _dieFaces; }
    int LockedDieIndex() const { return _lockedDieIndex; }
    int CurrentLockedDieValue() const { return _currentLockedDieValue; }
    CardView* Card() const { return _cardView; }

signals:
    void Changed();

private:
    void ShowCard(CardView* card);

    QString _portrait, _title, _message;
    QStringList _dieFaces;
    QPointer<OverlayCardSlots> _cardArea;
    std::vector<int> _originalRoll;
    Callback _callback;
    QPointer<CardView> _cardView;
    int _lockedDieIndex = -1;
    int _currentLockedDieValue = -2;
    int _maxChange = 0;
    AnswerOnce _answer;
};

} // namespace zelk
