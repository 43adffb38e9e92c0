/*
 * Fills the text dialogs and turns a button press into one callback followed by Cleanup.
 * Initialize stores the converted texts and callbacks and emits Changed so that bound QML reads
 * them again. The closing handlers share the dialog's AnswerOnce, so the first valid press wins
 * and later ones return early. The check boxes stand outside that rule: they report each toggle at
 * once, with the value inverted, and leave the dialog open.
 */
#include "ui/play/dialogs/text_dialogs.h"

#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"

namespace zelk {

// ---- TextDialog ----

void TextDialog::Initialize(const std::string& title, const std::string& body, const std::string& button0,
                            Action button0Callback, const std::string& button1, Action button1Callback,
                            const std::string& button2, Action button2Callback, bool showOptOut,
                            std::function<void(bool)> optOutChanged) {
    _title = DialogText::Rich(title);
    _body = DialogText::Rich(body);
    // Parallel arrays let one loop treat the three label and callback pairs alike. The callbacks
    // are by-value parameters, so moving out of them through these pointers takes nothing from the
    // caller.
    const std::string* labels[] = {&button0, &button1, &button2};
    Action* callbacks[] = {&button0Callback, &button1Callback, &button2Callback};
    for (int k = 0; k < 3; ++k) {
        // Button labels are short plain words; a button shows them as written.
        _buttonTexts[k] = QString::fromStdString(*labels[k]);
        // With labels "Yes", "" and "No", buttons 0 and 2 keep their callbacks and button 1 gets
        // an empty one, even if the caller passed something for it.
        _buttonCallbacks[k] = labels[k]->empty() ? Action{} : std::move(*callbacks[k]);
    }
    _showOptOut = showOptOut;
    _optOutChecked = false;
    _optOutChanged = showOptOut ? std::move(optOutChanged) : std::function<void(bool)>{};
    emit Changed();
}

void TextDialog::OnButton(int index) {
    // Take() stands last because it uses up the answer: a press with a bad index or on a button
    // left out must not block the real one.
    if (index < 0 || index > 2 || !ButtonActive(index) || !_answer.Take())
        return;
    // Moving the callback into a local keeps it alive while it runs, whatever it does to this
    // dialog's members. A button without a callback still closes the dialog.
    if (Action callback = std::move(_buttonCallbacks[index]))
        callback();
    Cleanup();
}

void TextDialog::OnOptOutToggled(bool checked) {
    _optOutChecked = checked;
    emit Changed();
    // True means that the dialog is to be shown again.
    if (_optOutChanged)
        _optOutChanged(!checked);
}

// ---- ConfirmActionDialog ----

void ConfirmActionDialog::Initialize(CharacterId characterId, const std::string& body, Action okCallback,
                                     std::function<void(bool)> toggleConfirm) {
    _okCallback = std::move(okCallback);
    _toggleConfirm = std::move(toggleConfirm);
    // Without a character the title and portrait are left untouched, which means empty on a new
    // dialog.
    if (characterId != CharacterId::Undefined) {
        _titleText = DialogText::Rich(OverlayManager::CharacterName(characterId));
        _portrait = DialogText::SquarePortrait(characterId);
    }
    _confirmChecked = false;
    _body = DialogText::Rich(body);
    emit Changed();
}

void ConfirmActionDialog::OnOkButton() {
    if (!_answer.Take())
        return;
    if (Action callback = std::move(_okCallback))
        callback();
    Cleanup();
}

// Uses the same answer as the OK button, so after a cancel the stored OK callback can no longer
// run.
void ConfirmActionDialog::OnCancelButton() {
    if (!_answer.Take())
        return;
    Cleanup();
}

void ConfirmActionDialog::OnToggleConfirm(bool value) {
    _confirmChecked = value;
    emit Changed();
    // A ticked box means "do not ask again": the confirmation option becomes false.
    if (_toggleConfirm)
        _toggleConfirm(!value);
}

// ---- OptionSelectDialog ----

void OptionSelectDialog::Initialize(CharacterId characterId, const std::string& title,
                                    const std::string& body, const std::vector<std::string>& options,
                                    std::function<void(int)> okCallback) {
    _okCallback = std::move(okCallback);
    _title = DialogText::Rich(title);
    _body = DialogText::Rich(body);
    _portrait = DialogText::SquarePortrait(characterId);
    _optionText.clear();
    _buttonOption.clear();
    // Options past MaxOptions are dropped: of eight, only indexes 0 to 5 get a button, and the
    // callback can never receive 6 or 7.
    for (std::size_t i = 0; i < options.size() && i < static_cast<std::size_t>(MaxOptions); ++i) {
        _optionText.append(QString::fromStdString(options[i]));
        _buttonOption.push_back(static_cast<int>(i));
    }
    emit Changed();
}

// The callback gets the option's index in the caller's list, looked up through _buttonOption. The
// range is checked before Take(), so a stray index does not use up the answer.
void OptionSelectDialog::OnOptionButton(int index) {
    if (index < 0 || index >= static_cast<int>(_buttonOption.size()) || !_answer.Take())
        return;
    if (_okCallback)
        _okCallback(_buttonOption[static_cast<std::size_t>(index)]);
    Cleanup();
}

// ---- CharacterMessageDialog ----

void CharacterMessageDialog::Initialize(CharacterId characterId, const std::string& body, bool isKey,
                                        const std::string& /*closeButton: the template keeps its label*/,
                                        Action closeCallback) {
    _characterId = characterId;
    // Without a character nothing else is stored: the body is ignored and the close callback is
    // dropped, so OnClose would then only hide the dialog.
    if (characterId == CharacterId::Undefined) {
        emit Changed();
        return;
    }
    _closeCallback = std::move(closeCallback);
    _titleText = DialogText::Rich(OverlayManager::CharacterName(characterId));
    _portrait = DialogText::SquarePortrait(characterId);
    SetText(body, isKey);
}

// Replaces the lines shown so far with one. A key is looked up among the UI strings, other text is
// taken as it is; AddTextLine does no such lookup, so it needs finished text.
void CharacterMessageDialog::SetText(const std::string& text, bool isKey) {
    ClearText();
    AddTextLine(isKey ? LocalizationManager::GetString(StringDomain::UI, text) : text);
}

void CharacterMessageDialog::ClearText() {
    _linesOfText.clear();
    emit Changed();
}

void CharacterMessageDialog::AddTextLine(const std::string& item) {
    _linesOfText.append(DialogText::Rich(item));
    emit Changed();
}

// Forgets the character and the lines; the title, portrait and close callback stay until the next
// Initialize.
void CharacterMessageDialog::Clear() {
    _characterId = CharacterId::Undefined;
    ClearText();
}

void CharacterMessageDialog::SetShowClose(bool show) {
    _showClose = show;
    emit Changed();
}

void CharacterMessageDialog::OnClose() {
    if (!_answer.Take())
        return;
    if (Action callback = std::move(_closeCallback))
        callback();
    Cleanup();
}

} // namespace zelk
