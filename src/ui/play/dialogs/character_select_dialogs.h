// The dialogs that choose characters of the game. `CharacterSelectDialog` offers them as toggles
// with a lower and an upper bound of choices, OK and an optional cancel; `CharacterMultiSelectDialog`
// offers them as buttons pressed once per pick (the same character may be picked again) and answers
// by itself at the requested number of picks. Both answer a list of turns (seat, character index).
//
// The characters offered follow the turn order; without `includeSelf` the active character (in a
// two-player game, both of the active seat's) and their variants are left out.
#pragma once

#include "ui/play/dialogs/text_dialogs.h"

#include <QtCore/QVariantList>

namespace zelk {

class CharacterSelectDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    // One entry a used toggle: {portrait, name, on, interactive}.
    Q_PROPERTY(QVariantList characters READ Characters NOTIFY Changed)
    Q_PROPERTY(bool okEnabled READ OkEnabled NOTIFY Changed)
    Q_PROPERTY(bool canCancel READ CanCancel NOTIFY Changed)

public:
    // The template's number of toggles: five seats, four characters of two seats, three in solitaire.
    static constexpr int MaxToggles = 5;

    explicit CharacterSelectDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    void Initialize(const std::string& title, const std::string& body, bool includeSelf, bool selectPlayer,
                    int minSelections, int maxSelections, std::function<void(std::vector<Turn>)> okCallback,
                    bool canCancel, Action cancelCallback, std::function<bool(CharacterId)> filter);
    // Toggle `index` was switched by the user to `isOn`.
    Q_INVOKABLE void OnCharacterToggle(int index, bool isOn);
    Q_INVOKABLE void OnOK();
    Q_INVOKABLE void OnCancel();

    QString Title() const { return _title; }
    QString Body() const { return _body; }
    QVariantList Characters() const;
    bool OkEnabled() const { return _okEnabled; }
    bool CanCancel() const { return _canCancel; }
    int ToggleCount() const { return static_cast<int>(_toggles.size()); }
    bool ToggleOn(int index) const { return _toggles.at(index).On; }
    bool ToggleInteractive(int index) const { return _toggles.at(index).Interactive; }
    Turn ToggleTurn(int index) const { return _toggles.at(index).Turn; }

signals:
    void Changed();

private:
    struct Toggle {
        zelk::Turn Turn;
        CharacterId Id = CharacterId::Undefined;
        QString Portrait, Name;
        bool On = false;
        bool Interactive = true;
    };
    QString _title, _body;
    std::vector<Toggle> _toggles;
    std::vector<int> _activeToggles; // in the order switched on
    int _minSelections = 1, _maxSelections = 1;
    bool _okEnabled = false;
    bool _canCancel = false;
    std::function<void(std::vector<Turn>)> _okCallback;
    Action _cancelCallback;
    AnswerOnce _answer;
};

class CharacterMultiSelectDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString body READ Body NOTIFY Changed)
    // One entry a used button: {portrait, name, count}; a button with picks is highlighted.
    Q_PROPERTY(QVariantList characters READ Characters NOTIFY Changed)
    Q_PROPERTY(int picksLeft READ PicksLeft NOTIFY Changed)

public:
    explicit CharacterMultiSelectDialog(QQuickItem* parent = nullptr) : Overlay(parent) {}

    // `selectPlayer` has no effect here.
    void Initialize(const std::string& title, const std::string& body, bool includeSelf, bool selectPlayer,
                    int numSelections, std::function<void(std::vector<Turn>)> okCallback,
                    const std::function<bool(CharacterId)>& filter);
    Q_INVOKABLE void OnCharacterButton(int buttonIdx);
    Q_INVOKABLE void OnOK();

    QString Title() const { return _title; }
    QString Body() const { return _body; }
    QVariantList Characters() const;
    int PicksLeft() const { return _numSelections - static_cast<int>(_selections.size()); }
    int ButtonCount() const { return static_cast<int>(_buttons.size()); }
    int ButtonCountShown(int index) const { return _buttons.at(index).Count; }

signals:
    void Changed();

private:
    // What a `CharacterMultiSelectButton` shows: portrait, a pick counter and a highlight above 0.
    struct Button {
        zelk::Turn Turn;
        QString Portrait, Name;
        int Count = 0;
    };
    QString _title, _body;
    std::vector<Button> _buttons;
    std::vector<Turn> _selections;
    int _numSelections = 1;
    std::function<void(std::vector<Turn>)> _okCallback;
    AnswerOnce _answer;
};

} // namespace zelk
