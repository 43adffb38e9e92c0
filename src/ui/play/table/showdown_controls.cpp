/*
 * Drives the showdown's QML pieces: each `Initialize` or setter copies game data into plain
 * fields, and a `Changed` signal makes the bindings read them again. Clicks come back through the
 * invokable methods, which broadcast a payload, dispatch an intent or run a stored callback; no
 * game state is altered here. The poll and the roll buttons check their own state before acting,
 * so a stale click has no effect. Option labels are shared by the showdown card and the roll
 * buttons, and the attachment chooses between those buttons and a message from the rollable
 * status.
 */
#include "showdown_controls.h"

#include "parts_host.h"
#include "parts_util.h"

#include "flow/messages.h"
#include "model/game_state.h"
#include "platform/tween.h"
#include "rules/util.h"
#include "session/session.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view_factory.h"
#include "view/local_intents.h"
#include "view/view_sequencer.h"

#include <QtCore/QVariantMap>

#include <cmath>

namespace zelk {

namespace {

// The ease-shake curve: a damped swing about the start, `speed` swings a second.
double Shake(double t, double speed) {
    // Zero at t = 0 and again at t = 1, where the factor (1 - t) vanishes, so the shaken item ends
    // exactly at rest. `speed` is in radians over the whole run: 100 gives about 16 swings, 20
    // about 3.
    return std::sin(t * speed) * (1 - t);
}

QString DiceGlyph(int dice) {
    // The Unicode die faces one to six are 9856 to 9861, so 1 gives the first and 6 the last. Zero
    // has no face, which is why `Refresh` tests for it before calling.
    return QString(QChar(static_cast<char16_t>(9855 + dice)));
}

} // namespace

// ---- intro ----

ShowdownIntro::ShowdownIntro(QQuickItem* parent) : QQuickItem(parent) {}

void ShowdownIntro::componentComplete() {
    QQuickItem::componentComplete();
    _complete = true;
    // An item made visible gets no later visibility change, so it starts here. `_complete` holds
    // back changes that arrive while QML is still setting the item up.
    if (isVisible())
        Play();
}

void ShowdownIntro::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && _complete)
        Play();
}

void ShowdownIntro::Play() {
    // Hiding and showing the item again must not restart the timers, the last of which deletes it.
    if (_played)
        return;
    _played = true;
    setOpacity(1);
    _scale = 0;
    emit Changed();
    Tween::Value(this, 0, 1, 0.5, [this](double v) {
        _scale = v;
        emit Changed();
    });
    // The shake waits for the half second of growth. From the start, the position shakes from 0.5
    // to 0.9 s, the tilt from 0.5 to 1.0 s, and the fade runs from 2.0 to 2.3 s, just before
    // `Lifetime` ends at 2.4 s.
    Tween::After(this, 0.5, [this] {
        Tween::Value(
            this, 0, 1, 0.4,
            [this](double t) {
                double s = Shake(t, 100);
                _shakeX = 15 * s;
                _shakeY = 15 * s;
                emit Changed();
            },
            QEasingCurve::Linear);
        Tween::Value(
            this, 0, 1, 0.5,
            [this](double t) {
                _tilt = 2 * Shake(t, 20);
                emit Changed();
            },
            QEasingCurve::Linear);
    });
    Tween::After(this, 2, [this] { Tween::Property(this, "opacity", 0.0, 0.3, QEasingCurve::Linear); });
    Tween::After(this, Lifetime, [this] {
        TutorialRegistry::Trigger(TutorialTrigger::Showdown);
        deleteLater();
    });
}

// ---- option label ----

void ShowdownOptionView::SetShowdownOption(const zelk::ShowdownOption& option) {
    _showdownOption = option;
    _fps = option.FPs;
    _fpsLabel = QString::number(_fps);
    _base = option.BaseVal;
    Refresh();
    _dice = option.Dice;
    Refresh();
}

void ShowdownOptionView::Refresh() {
    // "None" appears only when both parts are zero. Base 0 with 2 dice shows "0" and the die face;
    // base 3 without dice shows "3" alone.
    if (_base != 0 || _dice != 0) {
        _diceVisible = _dice != 0;
        _diceLabel = _dice != 0 ? DiceGlyph(_dice) : QString();
        _baseLabel = QString::number(_base);
    } else {
        _baseLabel = parts::UiString("Cards-None");
        _diceVisible = false;
        _diceLabel.clear();
    }
    emit Changed();
}

// ---- showdown card ----

ShowdownCardView::ShowdownCardView(QQuickItem* parent) : QQuickItem(parent) {}

using OptionViews = std::vector<ShowdownOptionView*>;
using OptionList = QQmlListProperty<ShowdownOptionView>;

// A read-only QML list of `views`.
static OptionList ListOf(QObject* owner, OptionViews& views) {
    // The list points at the owner's own vector, so it follows later changes and must not outlive
    // the owner. With only count and at functions given, QML cannot append or clear.
    return {owner, &views,
            [](OptionList* list) {
                return static_cast<qsizetype>(static_cast<OptionViews*>(list->data)->size());
            },
            [](OptionList* list, qsizetype i) {
                return (*static_cast<OptionViews*>(list->data))[static_cast<std::size_t>(i)];
            }};
}

OptionList ShowdownCardView::FoeOptions() {
    return ListOf(this, _foeOptions);
}

OptionList ShowdownCardView::CaseOptions() {
    return ListOf(this, _caseOptions);
}

void ShowdownCardView::Initialize(int showdownIdx, const BookDeck& bookDeck, QUrl showdownArt) {
    std::string stem = bookDeck.StringKey;
    std::string index = std::to_string(showdownIdx);
    _bookTitle = parts::BookString(stem + "-Title");
    _showdownTitle = parts::BookString(stem + "-Showdown-" + index + "-Title");
    _image = std::move(showdownArt);
    // The views are children of this card and would otherwise pile up until its destruction with
    // each new call. They are deleted before the vectors are cleared, while the pointers are still
    // known.
    qDeleteAll(_foeOptions);
    qDeleteAll(_caseOptions);
    _foeOptions.clear();
    _caseOptions.clear();
    // An index outside the book shows both "none" rows and hides the special line, rather than
    // leaving the rows of an earlier showdown.
    if (showdownIdx < 0 || showdownIdx >= static_cast<int>(bookDeck.Showdowns.size())) {
        _foesNoneRow = _casesNoneRow = true;
        _foeSpecialTextRow = false;
        emit Changed();
        return;
    }
    const Showdown& showdown = bookDeck.Showdowns[static_cast<std::size_t>(showdownIdx)];
    _foeSpecialTextRow = showdown.UseFoeSpecialText;
    _foeSpecialText = showdown.UseFoeSpecialText
                          ? parts::BookString(stem + "-Showdown-" + index + "-Special-Foes")
                          : QString();
    for (const ShowdownOption& option : showdown.FoeOptions) {
        auto* view = new ShowdownOptionView(this);
        view->SetShowdownOption(option);
        _foeOptions.push_back(view);
    }
    for (const ShowdownOption& option : showdown.CaseOptions) {
        auto* view = new ShowdownOptionView(this);
        view->SetShowdownOption(option);
        _caseOptions.push_back(view);
    }
    _foesNoneRow = _foeOptions.empty();
    _casesNoneRow = _caseOptions.empty();
    emit Changed();
}

// ---- dialogs ----

void ShowdownDialogBase::Close() {
    setVisible(false);
    emit Closed();
}

ShowdownOverlay::ShowdownOverlay(QQuickItem* parent)
    : ShowdownDialogBase(parent), _card(new ShowdownCardView(this)) {}

void ShowdownOverlay::SetCanStartShowdown(bool can) {
    _canStartShowdown = can;
    emit Changed();
}

void ShowdownOverlay::Initialize() {
    Log::Info("Initializing ShowdownOverlay");
    if (GameState* game = parts::Game())
        _card->Initialize(game->ShowdownIdx, game->BookDeck());
    emit Changed();
}

void ShowdownOverlay::OnClose() {
    // The dialog is hidden and `Closed` raised before the action runs. `OnStartShowdown` closes
    // too but does not run `CloseAction`.
    Close();
    if (CloseAction)
        CloseAction();
}

void ShowdownOverlay::OnStartShowdown() {
    Close();
    if (ViewSequencer* sequencer = ViewSequencer::Instance())
        sequencer->Dispatch(Local::RequestShowdown{});
}

ShowdownPollDialog::ShowdownPollDialog(QQuickItem* parent) : ShowdownDialogBase(parent) {}

void ShowdownPollDialog::Initialize(const QString& title, const QString& body, int askingPlayer,
                                    std::function<void()> okCallback) {
    _title = title;
    _body = body;
    _okCallback = std::move(okCallback);
    GameState* game = parts::Game();
    Session* session = parts::CurrentSession();
    int asker = askingPlayer;
    // The per-seat arrays hold `MaxSeats` entries, hence the clamp. Without a game the count is 0
    // and each seat leaves the loop as Hidden, so `game` is dereferenced below only when it
    // exists.
    _seats = game ? std::clamp(game->NumberOfPlayers, 0, MaxSeats) : 0;
    for (int p = 0; p < MaxSeats; ++p) {
        auto i = static_cast<std::size_t>(p);
        _answered[i] = false;
        _responses[i] = false;
        _portraits[i].clear();
        if (p >= _seats) {
            _results[i] = Result::Hidden;
            continue;
        }
        _portraits[i] = parts::SquarePortrait(game->GetCharacterId(p, 0));
        // Asking counts as a yes. With 3 players and player 0 asking, seat 0 is Accepted, seats 1
        // and 2 are Pending, and the count starts at 1.
        if (p == asker) {
            _results[i] = Result::Accepted;
            _responses[i] = true;
            _answered[i] = true;
        } else {
            _results[i] = Result::Pending;
        }
    }
    _okButton = false;
    // Only a seat at this device votes: a spectator has no seat to answer for.
    int local = session ? session->CurrentLocalPlayerIdx : -1;
    _voteButtons = local >= 0 && local < _seats && local != asker;
    _responseCount = 1;
    // A lone player has nobody to wait for and gets OK at once; with no seats there is no OK.
    if (_responseCount >= _seats && _seats > 0)
        _okButton = true;
    emit Changed();
}

void ShowdownPollDialog::Vote(bool yes) {
    if (!_voteButtons)
        return;
    Session* session = parts::CurrentSession();
    int local = session ? session->CurrentLocalPlayerIdx : -1;
    if (local < 0)
        return;
    // The buttons go before the answer is sent, so a second click stops at the check above. The
    // local seat is then recorded directly, without waiting for the message to come back.
    _voteButtons = false;
    parts::Broadcast(std::make_shared<ShowdownPollResponse>(yes));
    SetPlayerResponse(local, yes);
    emit Changed();
}

void ShowdownPollDialog::OnYesButton() {
    Vote(true);
}

void ShowdownPollDialog::OnNoButton() {
    Vote(false);
}

void ShowdownPollDialog::SetPlayerResponse(int playerIdx, bool response) {
    if (playerIdx < 0 || playerIdx >= _seats)
        return;
    auto i = static_cast<std::size_t>(playerIdx);
    _results[i] = response ? Result::Accepted : Result::Rejected;
    _responses[i] = response;
    // A repeated answer may change the shown result but is counted once, so the count cannot run
    // past the number of seats and miss the equality test below.
    if (!_answered[i]) {
        _answered[i] = true;
        ++_responseCount;
    }
    // Rejections count as well: OK means that everyone has answered, not that everyone agreed.
    if (_responseCount == _seats)
        _okButton = true;
    emit Changed();
}

void ShowdownPollDialog::OnOK() {
    // The callback runs while the dialog is still visible, the reverse of
    // `ShowdownRollDialog::OnOK`.
    if (_okCallback)
        _okCallback();
    Close();
}

QVariantList ShowdownPollDialog::Seats() const {
    // Indexed by the value of `Result`, so the names must keep the order of that enum.
    static const char* names[] = {"hidden", "pending", "accepted", "rejected"};
    QVariantList seats;
    for (int p = 0; p < _seats; ++p) {
        auto i = static_cast<std::size_t>(p);
        QVariantMap seat;
        seat[QStringLiteral("portrait")] = _portraits[i];
        seat[QStringLiteral("result")] = QString::fromLatin1(names[static_cast<int>(_results[i])]);
        if (GameState* game = parts::Game())
            seat[QStringLiteral("name")] = parts::CharacterNickname(game->GetCharacterId(p, 0));
        seats.append(seat);
    }
    return seats;
}

// ---- roll buttons ----

ShowdownRollButtons::ShowdownRollButtons(QObject* parent) : QObject(parent) {}

void ShowdownRollButtons::Initialize(int targetCardId,
                                     const std::vector<zelk::ShowdownOption>& showdownOptions,
                                     bool interactable) {
    _targetCardId = targetCardId;
    // Label views are reused and never removed; `_shown` says how many count. After 4 options and
    // then 2, four views remain, two are shown, and the flags of the other two stay false.
    while (_buttons.size() < showdownOptions.size())
        _buttons.push_back(new ShowdownOptionView(this));
    _enabled.assign(_buttons.size(), false);
    GameState* game = parts::Game();
    int fate = game ? game->AvailableFate : 0;
    for (std::size_t i = 0; i < showdownOptions.size(); ++i) {
        _buttons[i]->SetShowdownOption(showdownOptions[i]);
        // With 2 fate available, options costing 1 and 2 are enabled and one costing 3 is not.
        _enabled[i] = interactable && fate >= showdownOptions[i].FPs;
    }
    _shown = static_cast<int>(showdownOptions.size());
    emit Changed();
}

void ShowdownRollButtons::Clear() {
    // The views and flags stay for reuse. With nothing shown, `IsEnabled` fails its `i < _shown`
    // test and a late click is dropped.
    _shown = 0;
    emit Changed();
}

void ShowdownRollButtons::OnButtonClick(int showdownOptionIndex) {
    if (!IsEnabled(showdownOptionIndex))
        return;
    // The tutorial hears the click itself, from the button it opened to input.
    parts::Broadcast(std::make_shared<ShowdownRoll>(_targetCardId, showdownOptionIndex));
}

OptionList ShowdownRollButtons::Buttons() {
    // Unlike `ListOf`, this list goes through the object, because its length is `_shown` and not
    // the size of the vector, which may hold spare views.
    return {this, nullptr,
            [](OptionList* list) -> qsizetype {
                return static_cast<ShowdownRollButtons*>(list->object)->ShownCount();
            },
            [](OptionList* list, qsizetype i) {
                return static_cast<ShowdownRollButtons*>(list->object)->Button(static_cast<int>(i));
            }};
}

QVariantList ShowdownRollButtons::Enabled() const {
    QVariantList list;
    for (int i = 0; i < _shown; ++i)
        list.append(static_cast<bool>(_enabled[static_cast<std::size_t>(i)]));
    return list;
}

// ---- panel ----

ShowdownCardAttachment::ShowdownCardAttachment(QQuickItem* parent)
    : QQuickItem(parent), _buttonPanel(new ShowdownRollButtons(this)) {
    setSize(QSizeF(300, 120));
}

ShowdownCardAttachment::~ShowdownCardAttachment() {
    // The registry was given `this`, so the entry has to go before the panel does.
    WithdrawTutorialElements();
}

void ShowdownCardAttachment::SetCardStatus(const TargetState& targetState, bool interactable) {
    // Must come before `_targetCardId` changes, since the key to withdraw is built from the old
    // id. Clearing the buttons ahead of the early returns keeps a previous card's rolls from
    // staying clickable.
    WithdrawTutorialElements();
    _buttonPanel->Clear();
    _targetCardId = targetState.CardId;
    GameState* game = parts::Game();
    if (!game)
        return;
    const BookDeck& book = game->BookDeck();
    if (game->ShowdownIdx < 0 || game->ShowdownIdx >= static_cast<int>(book.Showdowns.size()))
        return;
    const Showdown& showdown = book.Showdowns[static_cast<std::size_t>(game->ShowdownIdx)];
    // The card id doubles as the index into the book's cards and is not checked here, so the
    // caller must pass a target that belongs to this book.
    const TargetCard& card = book.Cards[static_cast<std::size_t>(targetState.CardId)];
    // Stays null only for a rollable card, which gets buttons; each other status listed gets a
    // message in their place.
    const char* key = nullptr;
    switch (showdown.DetermineRollableStatus(*game, targetState)) {
    case RollableStatus::Rollable:
        _buttonPanel->Initialize(
            card.Id, card.Type == TargetType::Foe ? showdown.FoeOptions : showdown.CaseOptions, interactable);
        break;
    case RollableStatus::NoRolls: key = "Showdown-No-Roll-Options"; break;
    case RollableStatus::Blocked: key = "Showdown-Blocked"; break;
    case RollableStatus::NoHits: key = "Showdown-No-Hits"; break;
    case RollableStatus::Impossible: key = "Showdown-Impossible"; break;
    case RollableStatus::Failed: key = "Showdown-Fail-Target"; break;
    }
    _messageVisible = key != nullptr;
    _message = key ? parts::UiString(key) : QString();
    emit Changed();
    // The roll buttons enter the registry themselves, as "<this key>-<option index>".
    if (TutorialRegistry::Exists()) {
        TutorialRegistry::Register(QStringLiteral("Showdown-CardAttachment-%1").arg(_targetCardId), this);
        // Zero or more marks the panel as registered and -1 as not, which makes a second
        // withdrawal do nothing.
        _registeredButtons = 0;
    }
}

void ShowdownCardAttachment::WithdrawTutorialElements() {
    if (_registeredButtons < 0 || _targetCardId < 0)
        return;
    TutorialRegistry::Unregister(QStringLiteral("Showdown-CardAttachment-%1").arg(_targetCardId), this);
    _registeredButtons = -1;
}

// ---- roll report ----

ShowdownRollDialog::ShowdownRollDialog(QQuickItem* parent) : ShowdownDialogBase(parent) {}

ShowdownRollDialog::~ShowdownRollDialog() {
    // The card view came from the factory and goes back to it. The guarded pointer is null if the
    // view has already been destroyed.
    if (_targetCardView)
        CardViewFactory::FreeTableTargetCard(_targetCardView);
}

void ShowdownRollDialog::SetTargetCardArea(QQuickItem* area) {
    _targetCardArea = area;
    // The area may be set after `Initialize` has already made a card, which then moves into it
    // from wherever it was placed.
    if (_targetCardView && area) {
        _targetCardView->setParentItem(area);
        _targetCardView->FitToParent();
    }
    emit Changed();
}

void ShowdownRollDialog::Initialize(const std::vector<int>& diceRoll, int targetId, const QString& title,
                                    const QString& text, std::function<void()> callback) {
    _title = title;
    _message = text;
    // An option without dice has no roll to show.
    _diceRoll = diceRoll.empty() ? QString() : QString::fromStdString(Util::ConvertRollToString(diceRoll));
    _okButtonCallback = std::move(callback);
    // The earlier card is given back before another is allocated, so a dialog used for several
    // rolls holds at most one.
    if (_targetCardView)
        CardViewFactory::FreeTableTargetCard(_targetCardView);
    _targetCardView = CardViewFactory::AllocateTableTargetCard(targetId);
    if (_targetCardView) {
        // Until an area is set, the dialog itself holds the card.
        QQuickItem* area = _targetCardArea ? _targetCardArea.data() : this;
        _targetCardView->setParentItem(area);
        _targetCardView->SetSlot(area);
        _targetCardView->FitToParent();
    }
    emit Changed();
}

void ShowdownRollDialog::OnOK() {
    // Hidden first, so `Closed` has been raised by the time the callback carries on.
    Close();
    if (_okButtonCallback)
        _okButtonCallback();
}

} // namespace zelk
