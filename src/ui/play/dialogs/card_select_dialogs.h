// The dialogs that choose cards. `DeckCardSelectionDialog` picks exactly the requested number of
// action cards from a given list (a hand or a discard pile) on a character's page;
// `StuntCardSelectDialog` picks one stunt among the characters a filter accepts; `PickTalentOverlay`
// picks one of the two talents of a two-character seat.
//
// Each answers once. The deck dialog's Close control is its cancel: it answers the cancel callback
// and is shown only where cancelling is allowed, so a prompt waiting for cards is never left
// without an answer.
#pragma once

#include "ui/play/dialogs/character_detail.h"
#include "ui/play/dialogs/text_dialogs.h"

namespace zelk {

// QML supplies `handPage`; assigning it does not rebuild anything, so the page has to be there by
// componentComplete() or the next Initialize(). The prompt may be given before or after
// completion: its values are stored, and the page is filled once there is both a page and a
// character.
class DeckCardSelectionDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString prompt READ Prompt NOTIFY Changed)
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(QString otherPortrait READ OtherPortrait NOTIFY Changed)
    Q_PROPERTY(bool canSwitchCharacters READ CanSwitchCharacters NOTIFY Changed)
    Q_PROPERTY(bool okEnabled READ OkEnabled NOTIFY Changed)
    Q_PROPERTY(bool canCancel READ CanCancel NOTIFY Changed)
    Q_PROPERTY(int chosen READ Chosen NOTIFY Changed)
    Q_PROPERTY(int wanted READ Wanted NOTIFY Changed)
    Q_PROPERTY(zelk::CharacterOpenHand* handPage MEMBER _handPage NOTIFY Changed)

public:
    explicit DeckCardSelectionDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    // `numCards` is both the minimum and the maximum. The cancel callback can run only when
    // `canCancel` is true.
    void Initialize(CharacterId characterId, const std::string& prompt, std::vector<PlayerCardId> hand,
                    std::function<bool(PlayerCardId)> filter, int numCards,
                    std::function<void(std::vector<PlayerCardId>)> okCallback, bool canCancel,
                    Action cancelCallback);
    // Rebuilds the page for the current character.
    void Initialize();
    // The page's source of cards: the entries of `_hand` that the filter accepts, in their order,
    // whatever character is asked for.
    std::vector<PlayerCardId> HandFunc(CharacterId characterId) const;
    void LookUpRights();
    void OnToggleCard(PlayerCardId card, bool isOn);
    Q_INVOKABLE void OnSwitchCharacters();
    Q_INVOKABLE void OnOK();
    Q_INVOKABLE void OnCancel();
    // The corner's close control: cancels (it is shown only when cancelling is allowed).
    Q_INVOKABLE void OnClose() { OnCancel(); }
    void BackButtonHandler() override {
        if (_canCancel)
            OnCancel();
    }
    // Forgets the character and nothing else; setting the same id again then counts as a change.
    void Clear() { _characterId = CharacterId::Undefined; }

    CharacterId CurrentCharacterId() const { return _characterId; }
    // Once the dialog is ready, a new id rebuilds the page and empties the chosen cards; the same
    // id does nothing.
    void SetCurrentCharacterId(CharacterId id);
    const std::vector<PlayerCardId>& Hand() const { return _hand; }
    void SetHand(std::vector<PlayerCardId> hand);
    const std::vector<PlayerCardId>& SelectedCards() const { return _selectedCards; }
    CharacterOpenHand* HandPage() const { return _handPage; }

    QString Title() const { return _titleText; }
    QString Prompt() const { return _promptText; }
    QString Portrait() const { return _portrait; }
    QString OtherPortrait() const { return _otherPortrait; }
    bool CanSwitchCharacters() const { return _canSwitchCharacters; }
    bool OkEnabled() const { return _okEnabled; }
    bool CanCancel() const { return _canCancel; }
    int Chosen() const { return static_cast<int>(_selectedCards.size()); }
    // Reads the maximum, which equals the minimum after a prompt is set, so it can be shown beside
    // Chosen(), such as 1 of 2.
    int Wanted() const { return _maxSelections; }

signals:
    void Changed();

protected:
    void componentComplete() override;

private:
    QString _titleText, _promptText, _portrait, _otherPortrait;
    QPointer<CharacterOpenHand> _handPage;
    // Set by componentComplete(). Until then the setters only store their values.
    bool _ready = false;
    bool _canSwitchCharacters = false;
    bool _okEnabled = false;
    bool _canCancel = false;
    CharacterId _characterId = CharacterId::Undefined;
    CharacterId _otherCharacter = CharacterId::Undefined;
    int _minSelections = 1, _maxSelections = 1;
    std::function<void(std::vector<PlayerCardId>)> _okCallback;
    Action _cancelCallback;
    std::vector<PlayerCardId> _selectedCards;
    // Accepts every card from the start, so HandFunc() works before a prompt has set a filter;
    // calling an empty std::function would throw.
    std::function<bool(PlayerCardId)> _cardFilter = [](PlayerCardId) { return true; };
    std::vector<PlayerCardId> _hand;
    // No method here resets it, so one dialog object answers one prompt.
    AnswerOnce _answer;
};

// Cards are made in Initialize() and belong to the dialog until FreeCards(), which runs on a new
// Initialize(), on Cleanup() and on destruction. Picks arrive from the slots in OnCardToggle(),
// which only moves the selection; the answer goes out from OnOK() or OnCancel().
class StuntCardSelectDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    Q_PROPERTY(zelk::OverlayCardSlots* cardSlots MEMBER _slots NOTIFY Changed)
    Q_PROPERTY(QColor normalColor MEMBER _normalColor NOTIFY Changed)
    Q_PROPERTY(QColor selectedColor MEMBER _selectedColor NOTIFY Changed)
    Q_PROPERTY(bool okEnabled READ OkEnabled NOTIFY Changed)
    Q_PROPERTY(bool canCancel READ CanCancel NOTIFY Changed)

public:
    explicit StuntCardSelectDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~StuntCardSelectDialog() override;

    // An empty filter accepts no character. `cardSlots` must be set beforehand, because cards are
    // created only here.
    void Initialize(const std::string& title, const std::string& body,
                    std::function<bool(CharacterId)> filterFunc, std::function<void(CharacterId)> okCallback,
                    bool canCancel, Action cancelCallback);
    void OnCardToggle(CardView* selectedCardView);
    Q_INVOKABLE void OnOK();
    Q_INVOKABLE void OnCancel();
    void BackButtonHandler() override {
        if (_canCancel)
            OnCancel();
    }
    // Frees the cards, then hides.
    void Cleanup() override;

    QString Title() const { return _title; }
    QString Body() const { return _body; }
    bool OkEnabled() const { return _okEnabled; }
    bool CanCancel() const { return _canCancel; }
    const std::vector<QPointer<StuntCardView>>& StuntCards() const { return _stuntCards; }
    // Undefined when nothing is selected or the selected view has been destroyed.
    CharacterId SelectedCharacter() const;

signals:
    void Changed();

private:
    void FreeCards();
    void SelectCard(StuntCardView* card);
    void DeselectCard(StuntCardView* card);

    QString _title, _body;
    QPointer<OverlayCardSlots> _slots;
    QColor _normalColor = QColor(0xf3, 0xea, 0xd7);
    QColor _selectedColor = QColor(0xf0, 0xc0, 0x60);
    bool _okEnabled = false;
    bool _canCancel = false;
    // Tells which character each card stands for; filled and emptied together with `_stuntCards`.
    std::vector<std::pair<QPointer<StuntCardView>, CharacterId>> _toggleCharacterId;
    // True while cards are being set up or a toggle is being handled; a pick signalled meanwhile
    // is dropped.
    bool _suppressEvents = false;
    std::function<void(CharacterId)> _okCallback;
    Action _cancelCallback;
    std::vector<QPointer<StuntCardView>> _stuntCards;
    QPointer<StuntCardView> _selectedCard;
    std::function<bool(CharacterId)> _filter;
    // Kept so that FreeCards() can end exactly this connection before the slots are filled again.
    QMetaObject::Connection _pick;
    AnswerOnce _answer;
};

// Shows both talents at once and answers on the first pick: there is no OK step and no cancel
// callback. The cards stay allocated after the pick, until the destructor gives them back.
class PickTalentOverlay : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* leftCardHolder MEMBER _leftCardHolder NOTIFY Changed)
    Q_PROPERTY(QQuickItem* rightCardHolder MEMBER _rightCardHolder NOTIFY Changed)
    Q_PROPERTY(QString leftName READ LeftName NOTIFY Changed)
    Q_PROPERTY(QString rightName READ RightName NOTIFY Changed)

public:
    explicit PickTalentOverlay(QQuickItem* parent = nullptr) : Overlay(parent) {}
    ~PickTalentOverlay() override;

    // Takes the first two characters of the seat, left then right. The holders are read here, so
    // they must already be set; a card without a holder is not placed.
    void Initialize(int playerIndex, std::function<void(CharacterId)> callback);
    void OnLeftCardPick(CardView* card);
    void OnRightCardPick(CardView* card);
    TalentCardView* LeftCard() const { return _leftCard; }
    TalentCardView* RightCard() const { return _rightCard; }
    QString LeftName() const { return _leftName; }
    QString RightName() const { return _rightName; }

signals:
    void Changed();

private:
    void Pick(CharacterId id);

    QPointer<QQuickItem> _leftCardHolder, _rightCardHolder;
    std::function<void(CharacterId)> _callback;
    QPointer<TalentCardView> _leftCard, _rightCard;
    CharacterId _leftCardId = CharacterId::Undefined, _rightCardId = CharacterId::Undefined;
    QString _leftName, _rightName;
    AnswerOnce _answer;
};

} // namespace zelk
