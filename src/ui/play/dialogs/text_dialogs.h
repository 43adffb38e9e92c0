// The small dialogs that show text and answer a button press: `TextDialog` (title, body and up to
// three buttons, with an optional do-not-show-again box), `ConfirmActionDialog` (a yes/no question
// in a character's voice with a do-not-ask-again box), `OptionSelectDialog` (a list of options as
// buttons) and `CharacterMessageDialog` (a message in a character's voice).
//
// Each answers once: a press runs its callback, then hides the dialog; presses that reach the
// dialog while it fades do nothing. Texts arrive localized and may carry the game's markup; player
// names inside them are the callers' to escape. The QML templates lay them out and bind to the
// properties here.
#pragma once

#include "ui/play/dialogs/overlay_manager.h"

#include <QtCore/QStringList>

namespace zelk {

// One answer: true the first time it is taken, false after.
class AnswerOnce {
public:
    bool Take() { return !std::exchange(_taken, true); }
    bool Taken() const { return _taken; }

private:
    bool _taken = false;
};

class TextDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    Q_PROPERTY(QStringList buttonTexts READ ButtonTexts NOTIFY Changed)
    Q_PROPERTY(bool showOptOut READ ShowOptOut NOTIFY Changed)
    Q_PROPERTY(bool optOutChecked READ OptOutChecked NOTIFY Changed)

public:
    explicit TextDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    // Empty button texts leave those buttons out (their callbacks are not kept).
    void Initialize(const std::string& title, const std::string& body, const std::string& button0,
                    Action button0Callback, const std::string& button1, Action button1Callback,
                    const std::string& button2, Action button2Callback, bool showOptOut,
                    std::function<void(bool)> optOutChanged);

    Q_INVOKABLE void OnButton0() { OnButton(0); }
    Q_INVOKABLE void OnButton1() { OnButton(1); }
    Q_INVOKABLE void OnButton2() { OnButton(2); }
    Q_INVOKABLE void OnButton(int index);
    // The user changed the box; `checked` means "do not show again".
    Q_INVOKABLE void OnOptOutToggled(bool checked);

    QString Title() const { return _title; }
    QString Body() const { return _body; }
    // Three entries, left to right; an empty one is a button left out.
    QStringList ButtonTexts() const { return _buttonTexts; }
    bool ShowOptOut() const { return _showOptOut; }
    bool OptOutChecked() const { return _optOutChecked; }
    bool ButtonActive(int index) const { return !_buttonTexts.value(index).isEmpty(); }

signals:
    void Changed();

private:
    QString _title, _body;
    QStringList _buttonTexts{QString(), QString(), QString()};
    Action _buttonCallbacks[3];
    bool _showOptOut = false;
    bool _optOutChecked = false;
    std::function<void(bool)> _optOutChanged;
    AnswerOnce _answer;
};

class ConfirmActionDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    Q_PROPERTY(bool confirmChecked READ ConfirmChecked NOTIFY Changed)

public:
    explicit ConfirmActionDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    void Initialize(CharacterId characterId, const std::string& body, Action okCallback,
                    std::function<void(bool)> toggleConfirm);

    Q_INVOKABLE void OnOkButton();
    Q_INVOKABLE void OnCancelButton();
    // The box: ticked means "do not ask again".
    Q_INVOKABLE void OnToggleConfirm(bool value);
    void BackButtonHandler() override { OnCancelButton(); }

    QString Title() const { return _titleText; }
    QString Portrait() const { return _portrait; }
    QString Body() const { return _body; }
    bool ConfirmChecked() const { return _confirmChecked; }

signals:
    void Changed();

private:
    QString _titleText, _portrait, _body;
    bool _confirmChecked = false;
    Action _okCallback;
    std::function<void(bool)> _toggleConfirm;
    AnswerOnce _answer;
};

class OptionSelectDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(QStringList options READ Options NOTIFY Changed)

public:
    // The template's number of option buttons.
    static constexpr int MaxOptions = 6;

    explicit OptionSelectDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    void Initialize(CharacterId characterId, const std::string& title, const std::string& body,
                    const std::vector<std::string>& options, std::function<void(int)> okCallback);
    Q_INVOKABLE void OnOptionButton(int index);

    QString Title() const { return _title; }
    QString Body() const { return _body; }
    QString Portrait() const { return _portrait; }
    QStringList Options() const { return _optionText; }

signals:
    void Changed();

private:
    QString _title, _body, _portrait;
    QStringList _optionText;
    std::vector<int> _buttonOption;
    std::function<void(int)> _okCallback;
    AnswerOnce _answer;
};

class CharacterMessageDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(QStringList lines READ Lines NOTIFY Changed)
    Q_PROPERTY(bool showClose READ ShowClose NOTIFY Changed)

public:
    explicit CharacterMessageDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    void Initialize(CharacterId characterId, const std::string& body, bool isKey,
                    const std::string& closeButton, Action closeCallback);
    void SetText(const std::string& text, bool isKey);
    void ClearText();
    void AddTextLine(const std::string& item);
    void Clear();
    Q_INVOKABLE void OnClose();

    // The splash form shows no close button.
    void SetShowClose(bool show);

    QString Title() const { return _titleText; }
    QString Portrait() const { return _portrait; }
    QStringList Lines() const { return _linesOfText; }
    bool ShowClose() const { return _showClose; }
    CharacterId GetCharacterId() const { return _characterId; }

signals:
    void Changed();

private:
    QString _titleText, _portrait;
    QStringList _linesOfText;
    Action _closeCallback;
    CharacterId _characterId = CharacterId::Undefined;
    bool _showClose = true;
    AnswerOnce _answer;
};

} // namespace zelk
