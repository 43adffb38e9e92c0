// The table's pieces of the showdown: the intro that announces it, the showdown card with its roll
// options, the overlay from which a player asks to enter the showdown, the vote of the other
// players, the panel under every case and foe card with a button per roll option, and the report
// of one roll. Buttons here broadcast `ShowdownRoll` and `ShowdownPollResponse` themselves and the
// overlay raises the `RequestShowdown` intent; the showdown's rules take them.
//
// The three dialogs close through `Close`, which hides them and raises `Closed`; the overlay
// manager that opens them owns their lifetime and their hold on the view flow.
//
// Only a seat at this device votes: a spectator (no local seat) sees the vote but gets no buttons,
// so no answer is ever recorded for a seat that does not exist.
#pragma once

#include "model/cards.h"
#include "model/enums.h"
#include "model/records.h"
#include "view/cards/card_faces.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zelk {

class TargetCardView;

class ShowdownIntro : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double contentScale READ ContentScale NOTIFY Changed)
    Q_PROPERTY(double shakeX READ ShakeX NOTIFY Changed)
    Q_PROPERTY(double shakeY READ ShakeY NOTIFY Changed)
    Q_PROPERTY(double tilt READ Tilt NOTIFY Changed)

public:
    static constexpr double Lifetime = 2.4;
    explicit ShowdownIntro(QQuickItem* parent = nullptr);
    // Runs the intro; it destroys itself at its end. It runs by itself when it is shown (a scene
    // object waits hidden until the showdown), or at once when it is made already visible.
    Q_INVOKABLE void Play();
    double ContentScale() const { return _scale; }
    double ShakeX() const { return _shakeX; }
    double ShakeY() const { return _shakeY; }
    double Tilt() const { return _tilt; }

signals:
    void Changed();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    double _scale = 0, _shakeX = 0, _shakeY = 0, _tilt = 0;
    bool _complete = false;
    bool _played = false;
};

// One roll option's label: fate cost, base value and dice.
class ShowdownOptionView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fpsText READ FpsText NOTIFY Changed)
    Q_PROPERTY(QString baseText READ BaseText NOTIFY Changed)
    Q_PROPERTY(QString diceText READ DiceText NOTIFY Changed)
    Q_PROPERTY(bool diceVisible READ DiceVisible NOTIFY Changed)

public:
    using QObject::QObject;
    void SetShowdownOption(const zelk::ShowdownOption& option);
    const std::optional<zelk::ShowdownOption>& ShowdownOption() const { return _showdownOption; }
    QString FpsText() const { return _fpsLabel; }
    QString BaseText() const { return _baseLabel; }
    QString DiceText() const { return _diceLabel; }
    bool DiceVisible() const { return _diceVisible; }

signals:
    void Changed();

private:
    void Refresh();
    QString _fpsLabel, _baseLabel, _diceLabel;
    bool _diceVisible = false;
    int _fps = 0, _base = 0, _dice = 0;
    std::optional<zelk::ShowdownOption> _showdownOption;
};

// The book's showdown: titles, the foe special line and the option rows.
class ShowdownCardView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY Changed)
    Q_PROPERTY(QString showdownTitle READ ShowdownTitle NOTIFY Changed)
    Q_PROPERTY(QString foeSpecialText READ FoeSpecialText NOTIFY Changed)
    Q_PROPERTY(bool foeSpecialVisible READ FoeSpecialVisible NOTIFY Changed)
    Q_PROPERTY(bool foesNone READ FoesNone NOTIFY Changed)
    Q_PROPERTY(bool casesNone READ CasesNone NOTIFY Changed)
    Q_PROPERTY(QQmlListProperty<zelk::ShowdownOptionView> foeOptions READ FoeOptions NOTIFY Changed)
    Q_PROPERTY(QQmlListProperty<zelk::ShowdownOptionView> caseOptions READ CaseOptions NOTIFY Changed)
    Q_PROPERTY(QUrl image READ Image NOTIFY Changed)

public:
    explicit ShowdownCardView(QQuickItem* parent = nullptr);
    void Initialize(int showdownIdx, const BookDeck& bookDeck, QUrl showdownArt = {});
    QString BookTitle() const { return _bookTitle; }
    QString ShowdownTitle() const { return _showdownTitle; }
    QString FoeSpecialText() const { return _foeSpecialText; }
    bool FoeSpecialVisible() const { return _foeSpecialTextRow; }
    bool FoesNone() const { return _foesNoneRow; }
    bool CasesNone() const { return _casesNoneRow; }
    QQmlListProperty<zelk::ShowdownOptionView> FoeOptions();
    QQmlListProperty<zelk::ShowdownOptionView> CaseOptions();
    QUrl Image() const { return _image; }

signals:
    void Changed();

private:
    QString _bookTitle, _showdownTitle, _foeSpecialText;
    QUrl _image;
    bool _foesNoneRow = false, _casesNoneRow = false, _foeSpecialTextRow = false;
    std::vector<ShowdownOptionView*> _foeOptions, _caseOptions;
};

class ShowdownDialogBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of the showdown dialogs")

public:
    using QQuickItem::QQuickItem;
    // Hides the dialog and raises `Closed`.
    Q_INVOKABLE void Close();

signals:
    void Closed();
};

class ShowdownOverlay : public zelk::ShowdownDialogBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canStartShowdown READ CanStartShowdown WRITE SetCanStartShowdown NOTIFY Changed)
    Q_PROPERTY(zelk::ShowdownCardView* card READ Card NOTIFY Changed)

public:
    explicit ShowdownOverlay(QQuickItem* parent = nullptr);
    std::function<void()> CloseAction;
    bool CanStartShowdown() const { return _canStartShowdown; }
    void SetCanStartShowdown(bool can);
    ShowdownCardView* Card() const { return _card; }
    void Initialize();
    Q_INVOKABLE void OnClose();
    Q_INVOKABLE void OnStartShowdown();

signals:
    void Changed();

private:
    bool _canStartShowdown = false;
    ShowdownCardView* _card;
};

class ShowdownPollDialog : public zelk::ShowdownDialogBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    Q_PROPERTY(QVariantList seats READ Seats NOTIFY Changed)
    Q_PROPERTY(bool voteButtonsVisible READ VoteButtonsVisible NOTIFY Changed)
    Q_PROPERTY(bool okVisible READ OkVisible NOTIFY Changed)

public:
    static constexpr int MaxSeats = 5;
    enum class Result { Hidden, Pending, Accepted, Rejected };

    explicit ShowdownPollDialog(QQuickItem* parent = nullptr);
    void Initialize(const QString& title, const QString& body, int askingPlayer,
                    std::function<void()> okCallback);
    Q_INVOKABLE void OnYesButton();
    Q_INVOKABLE void OnNoButton();
    void SetPlayerResponse(int playerIdx, bool response);
    Q_INVOKABLE void OnOK();

    QString Title() const { return _title; }
    QString Body() const { return _body; }
    // One map per shown seat: portrait, result ("pending", "accepted", "rejected").
    QVariantList Seats() const;
    bool VoteButtonsVisible() const { return _voteButtons; }
    bool OkVisible() const { return _okButton; }
    int ResponseCount() const { return _responseCount; }
    Result SeatResult(int seat) const { return _results[static_cast<std::size_t>(seat)]; }
    bool Response(int seat) const { return _responses[static_cast<std::size_t>(seat)]; }

signals:
    void Changed();

private:
    void Vote(bool yes);

    QString _title, _body;
    std::array<QString, MaxSeats> _portraits{};
    std::array<Result, MaxSeats> _results{};
    std::array<bool, MaxSeats> _answered{};
    bool _voteButtons = false;
    bool _okButton = false;
    std::function<void()> _okCallback;
    std::array<bool, MaxSeats> _responses{};
    int _responseCount = 0;
    int _seats = 0;
};

// The row of roll buttons under one case or foe card.
class ShowdownRollButtons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<zelk::ShowdownOptionView> buttons READ Buttons NOTIFY Changed)
    Q_PROPERTY(QVariantList enabled READ Enabled NOTIFY Changed)
    Q_PROPERTY(int shownCount READ ShownCount NOTIFY Changed)
    Q_PROPERTY(int targetCardId READ TargetCardId NOTIFY Changed)

public:
    explicit ShowdownRollButtons(QObject* parent = nullptr);
    void Initialize(int targetCardId, const std::vector<zelk::ShowdownOption>& showdownOptions,
                    bool interactable);
    void Clear();
    Q_INVOKABLE void OnButtonClick(int showdownOptionIndex);
    // The shown buttons' labels.
    QQmlListProperty<zelk::ShowdownOptionView> Buttons();
    ShowdownOptionView* Button(int i) const { return _buttons[static_cast<std::size_t>(i)]; }
    QVariantList Enabled() const;
    int ShownCount() const { return _shown; }
    bool IsEnabled(int i) const { return i < _shown && _enabled[static_cast<std::size_t>(i)]; }
    int TargetCardId() const { return _targetCardId; }

signals:
    void Changed();

private:
    std::vector<ShowdownOptionView*> _buttons;
    std::vector<bool> _enabled;
    int _shown = 0;
    int _targetCardId = -1;
};

// The panel attached under a case or foe card in the showdown.
class ShowdownCardAttachment : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::ShowdownRollButtons* buttonPanel READ ButtonPanel CONSTANT)
    Q_PROPERTY(QString message READ Message NOTIFY Changed)
    Q_PROPERTY(bool messageVisible READ MessageVisible NOTIFY Changed)

public:
    explicit ShowdownCardAttachment(QQuickItem* parent = nullptr);
    ~ShowdownCardAttachment() override;
    void SetCardStatus(const TargetState& targetState, bool interactable);
    ShowdownRollButtons* ButtonPanel() const { return _buttonPanel; }
    QString Message() const { return _message; }
    bool MessageVisible() const { return _messageVisible; }
    // Withdraws the tutorial keys (when the panel is released).
    void WithdrawTutorialElements();

signals:
    void Changed();

private:
    ShowdownRollButtons* _buttonPanel;
    QString _message;
    bool _messageVisible = false;
    int _targetCardId = -1;
    int _registeredButtons = -1;
};

class ShowdownRollDialog : public zelk::ShowdownDialogBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString message READ Message NOTIFY Changed)
    Q_PROPERTY(QString diceRoll READ DiceRoll NOTIFY Changed)
    Q_PROPERTY(QQuickItem* targetCardArea READ TargetCardArea WRITE SetTargetCardArea NOTIFY Changed)

public:
    explicit ShowdownRollDialog(QQuickItem* parent = nullptr);
    ~ShowdownRollDialog() override;
    void Initialize(const std::vector<int>& diceRoll, int targetId, const QString& title, const QString& text,
                    std::function<void()> callback);
    Q_INVOKABLE void OnOK();
    QString Title() const { return _title; }
    QString Message() const { return _message; }
    QString DiceRoll() const { return _diceRoll; }
    QQuickItem* TargetCardArea() const { return _targetCardArea; }
    void SetTargetCardArea(QQuickItem* area);
    TargetCardView* TargetCard() const { return _targetCardView; }

signals:
    void Changed();

private:
    QString _title, _message, _diceRoll;
    QPointer<QQuickItem> _targetCardArea;
    QPointer<TargetCardView> _targetCardView;
    std::function<void()> _okButtonCallback;
};

} // namespace zelk
