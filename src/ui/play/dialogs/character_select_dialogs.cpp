/*
 * Builds the entries of two character-picking dialogs from the running game, tracks the picks and
 * hands them to a callback as turns. Initialize fills the entries; with no game running the list
 * stays empty. Each accepted input changes the entries and the pick list together, then emits
 * Changed so that the view reads Characters() again. An answer goes through _answer.Take() first,
 * and only when that succeeds does the callback run and Cleanup() follow.
 */
#include "ui/play/dialogs/character_select_dialogs.h"

#include "model/game_state.h"
#include "ui/play/dialogs/dialog_support.h"

#include <QtCore/QVariantMap>

namespace zelk {

namespace {

// Without includeSelf an active character is refused before the filter is asked. An empty filter
// accepts everyone; it is tested first because calling an empty std::function throws.
bool Offered(const GameState& game, CharacterId id, bool includeSelf,
             const std::function<bool(CharacterId)>& filter) {
    return (includeSelf || !game.IsCharacterActive(id, true)) && (!filter || filter(id));
}

// Gives Undefined for a seat or character index out of range, so the callers skip such an entry
// instead of reading past the vectors.
CharacterId IdAt(const GameState& game, int p, int c) {
    if (p < 0 || p >= static_cast<int>(game.Players.size()))
        return CharacterId::Undefined;
    const auto& characters = game.Players[static_cast<std::size_t>(p)].Characters;
    return c >= 0 && c < static_cast<int>(characters.size()) ? characters[static_cast<std::size_t>(c)].Id
                                                             : CharacterId::Undefined;
}

} // namespace

// ---- CharacterSelectDialog ----

void CharacterSelectDialog::Initialize(const std::string& title, const std::string& body, bool includeSelf,
                                       bool selectPlayer, int minSelections, int maxSelections,
                                       std::function<void(std::vector<Turn>)> okCallback, bool canCancel,
                                       Action cancelCallback, std::function<bool(CharacterId)> filter) {
    _minSelections = minSelections;
    _maxSelections = maxSelections;
    _okCallback = std::move(okCallback);
    _cancelCallback = std::move(cancelCallback);
    _title = DialogText::Rich(title);
    _body = DialogText::Rich(body);
    // _activeToggles holds indexes into _toggles, so the two are cleared together; an old index
    // would point at another character.
    _toggles.clear();
    _activeToggles.clear();
    auto offer = [&](const GameState& game, int p, int c) {
        CharacterId id = IdAt(game, p, c);
        if (id == CharacterId::Undefined || !Offered(game, id, includeSelf, filter) ||
            static_cast<int>(_toggles.size()) >= MaxToggles)
            return;
        Toggle toggle;
        toggle.Turn = Turn(p, c);
        toggle.Id = id;
        toggle.Portrait = DialogText::SquarePortrait(id);
        toggle.Name = DialogText::Rich(OverlayManager::CharacterName(id));
        _toggles.push_back(toggle);
    };
    if (const GameState* game = DialogText::Game()) {
        for (const Turn& entry : game->TurnOrder) {
            // A turn entry normally offers just its own character. With two players and no
            // selectPlayer it offers the whole seat: entries (0,0) and (1,0) with two characters
            // each give (0,0), (0,1), (1,0), (1,1).
            if (selectPlayer || game->NumberOfPlayers != 2) {
                offer(*game, entry.PlayerIdx, entry.CharacterIdx);
            } else {
                const auto& characters = game->Players[static_cast<std::size_t>(entry.PlayerIdx)].Characters;
                for (int j = 0; j < static_cast<int>(characters.size()); ++j)
                    offer(*game, entry.PlayerIdx, j);
            }
        }
    }
    _okEnabled = false; // even with no minimum: enabled at the first change
    _canCancel = canCancel;
    emit Changed();
}

QVariantList CharacterSelectDialog::Characters() const {
    QVariantList list;
    for (const Toggle& toggle : _toggles)
        list.append(QVariantMap{{"portrait", toggle.Portrait},
                                {"name", toggle.Name},
                                {"on", toggle.On},
                                {"interactive", toggle.Interactive}});
    return list;
}

// Ignores an index out of range, a dialog already answered and a switch to the state the toggle
// already has. A toggle that is not interactive refuses only switching on; switching off stays
// possible.
void CharacterSelectDialog::OnCharacterToggle(int index, bool isOn) {
    if (index < 0 || index >= static_cast<int>(_toggles.size()) || _answer.Taken())
        return;
    Toggle& toggle = _toggles[static_cast<std::size_t>(index)];
    if (toggle.On == isOn || (isOn && !toggle.Interactive))
        return;
    if (isOn) {
        // With a maximum of 1 and toggle 0 on, switching on toggle 2 first turns 0 off, so the
        // count stays 1 and never passes the maximum.
        if (_maxSelections == 1 && !_activeToggles.empty()) {
            // A single choice behaves as a radio group.
            for (int active : _activeToggles)
                _toggles[static_cast<std::size_t>(active)].On = false;
            _activeToggles.clear();
        }
        toggle.On = true;
        _activeToggles.push_back(index);
    } else {
        toggle.On = false;
        std::erase(_activeToggles, index);
    }
    int count = static_cast<int>(_activeToggles.size());
    // Recomputed at each change, in both directions: with a minimum of 2, the second pick enables
    // OK and taking one back disables it.
    _okEnabled = count >= _minSelections;
    // At the maximum the toggles that are off are locked, while those that are on stay free so a
    // pick can be taken back. With a maximum of 2 and toggles 0 and 3 on, the rest lock until one
    // goes off. A maximum of 1 locks nothing, since the next pick replaces the last.
    if (_maxSelections > 1) {
        bool full = count == _maxSelections;
        for (Toggle& each : _toggles)
            each.Interactive = !full || each.On;
    }
    emit Changed();
}

// The enabled test comes before Take(), so a press that is refused does not use up the answer.
void CharacterSelectDialog::OnOK() {
    if (!_okEnabled || !_answer.Take())
        return;
    std::vector<Turn> turns;
    // The turns follow the order of switching on, not the order shown: toggle 3 and then 0 answers
    // the turn of 3 first.
    for (int active : _activeToggles)
        turns.push_back(_toggles[static_cast<std::size_t>(active)].Turn);
    if (_okCallback)
        _okCallback(turns);
    Cleanup();
}

// Cancelling needs no minimum of picks and passes none on; without a callback the dialog just
// closes.
void CharacterSelectDialog::OnCancel() {
    if (!_canCancel || !_answer.Take())
        return;
    if (_cancelCallback)
        _cancelCallback();
    Cleanup();
}

// ---- CharacterMultiSelectDialog ----

void CharacterMultiSelectDialog::Initialize(const std::string& title, const std::string& body,
                                            bool includeSelf, bool /*selectPlayer*/, int numSelections,
                                            std::function<void(std::vector<Turn>)> okCallback,
                                            const std::function<bool(CharacterId)>& filter) {
    _numSelections = numSelections;
    _okCallback = std::move(okCallback);
    _title = DialogText::Rich(title);
    _body = DialogText::Rich(body);
    _buttons.clear();
    _selections.clear();
    if (const GameState* game = DialogText::Game()) {
        // Offers only the character each turn entry names; a two-player seat is not widened to all
        // its characters here.
        for (const Turn& entry : game->TurnOrder) {
            CharacterId id = IdAt(*game, entry.PlayerIdx, entry.CharacterIdx);
            if (id == CharacterId::Undefined || !Offered(*game, id, includeSelf, filter) ||
                static_cast<int>(_buttons.size()) >= CharacterSelectDialog::MaxToggles)
                continue;
            Button button;
            button.Turn = entry;
            button.Portrait = DialogText::SquarePortrait(id);
            button.Name = DialogText::Rich(OverlayManager::CharacterName(id));
            _buttons.push_back(button);
        }
    }
    emit Changed();
}

QVariantList CharacterMultiSelectDialog::Characters() const {
    QVariantList list;
    for (const Button& button : _buttons)
        list.append(
            QVariantMap{{"portrait", button.Portrait}, {"name", button.Name}, {"count", button.Count}});
    return list;
}

void CharacterMultiSelectDialog::OnCharacterButton(int buttonIdx) {
    if (buttonIdx < 0 || buttonIdx >= static_cast<int>(_buttons.size()) || _answer.Taken() ||
        static_cast<int>(_selections.size()) >= _numSelections)
        return;
    Button& button = _buttons[static_cast<std::size_t>(buttonIdx)];
    _selections.push_back(button.Turn);
    // Counted afresh from _selections, which stays the one record of the picks. Picks A, B, A
    // leave A at 2 and B at 1.
    button.Count = static_cast<int>(std::count(_selections.begin(), _selections.end(), button.Turn));
    emit Changed();
    // The pick that reaches the requested number answers at once. Changed is emitted before this,
    // so the view hears of the last pick before the callback runs.
    if (static_cast<int>(_selections.size()) == _numSelections)
        OnOK();
}

void CharacterMultiSelectDialog::OnOK() {
    if (!_answer.Take())
        return;
    if (_okCallback)
        _okCallback(_selections);
    Cleanup();
}

} // namespace zelk
