// The play screen's dialogs, one at a time: `Overlay` is the base of every dialog and card overlay,
// `OverlayManager` the one component that creates, queues, shows and hides them, dims the table
// under them and shows the one-line splash messages.
//
// A request creates its dialog at once from the scene's template, fills it and queues it; the head
// of the queue shows whenever nothing is shown. While a dialog is up it holds the view node that was
// current when it appeared ("Overlay " + its object name), and the next dialog takes its hold before
// the previous one lets go, so a run of dialogs keeps the presentation still throughout.
//
// Choices:
// - Only the current dialog can be hidden, and only once: a second close (a double back press, a
//   timer that fires after a button) does nothing, so it can never close the dialog behind it.
// - Every callback is answered exactly once. A self-closing dialog's callback runs when it hides,
//   whatever hid it; a splash message replaced by another calls its own callback at once.
// - The back key reaches the current dialog only once it has popped in, so a press meant for the
//   dialog that is fading cannot skip the next one unseen; while a dialog is up the key never
//   reaches the table underneath.
// - Every builder takes plain values (ids, texts, lists and callbacks), never table objects.
#pragma once

#include "app/sound_libraries.h"
#include "model/cards.h"
#include "model/enums.h"
#include "model/records.h"
#include "view/view_sequencer.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class OverlayManager;

using Action = std::function<void()>;

class Overlay : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an overlay is a dialog template's root")

public:
    explicit Overlay(QQuickItem* parent = nullptr);
    ~Overlay() override;

    // The sound of the pop-in; `Undefined` plays the interface's pop.
    FxSound OverrideSound = FxSound::Undefined;
    // Runs 0.3 s after the overlay starts to show.
    Action OnShow;

    // A localized interface text, for the template's fixed labels (plain words, no markup).
    Q_INVOKABLE QString ui(const QString& key) const;

    // Hides this overlay through the manager (a button's last step).
    Q_INVOKABLE virtual void Cleanup();
    // The back key while this overlay is current and has popped in; the default ignores it.
    virtual void BackButtonHandler() {}

    // True from the moment the manager starts to show it until it starts to hide.
    bool IsCurrent() const { return _current; }
    bool IsHiding() const { return _hiding; }

private:
    friend class OverlayManager;
    bool _current = false;
    bool _hiding = false;
    bool _settled = false; // popped in: takes the back key
    Action _answerOnHide;  // a self-closing dialog's callback, run once when it hides
    ViewHold _hold;
};

class TextDialog;
class CharacterDetailDialog;

class OverlayManager : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* overlayContainer MEMBER _overlayContainer NOTIFY Changed)
    Q_PROPERTY(QQuickItem* cover MEMBER _cover NOTIFY Changed)
    Q_PROPERTY(QQuickItem* simpleMessage MEMBER _simpleMessage NOTIFY Changed)
    Q_PROPERTY(QString simpleMessageText READ SimpleMessageText NOTIFY SimpleMessageChanged)
    // One template per dialog class (scene data).
    Q_PROPERTY(QQmlComponent* textDialogTemplate MEMBER _textDialogTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* confirmActionTemplate MEMBER _confirmActionTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* optionSelectTemplate MEMBER _optionSelectTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* characterMessageTemplate MEMBER _characterMessageTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* characterSelectTemplate MEMBER _characterSelectTemplate NOTIFY Changed)
    Q_PROPERTY(
        QQmlComponent* characterMultiSelectTemplate MEMBER _characterMultiSelectTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* selectFromDeckTemplate MEMBER _selectFromDeckTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* stuntCardSelectTemplate MEMBER _stuntCardSelectTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* pickTalentTemplate MEMBER _pickTalentTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* passConfirmTemplate MEMBER _passConfirmTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* modifyRollTemplate MEMBER _modifyRollTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* singleCardTemplate MEMBER _singleCardTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* actionToTargetTemplate MEMBER _actionToTargetTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* actionToRowTemplate MEMBER _actionToRowTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* drawActionTemplate MEMBER _drawActionTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* flipCardTemplate MEMBER _flipCardTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* showCardTemplate MEMBER _showCardTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* fireTalentTemplate MEMBER _fireTalentTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* characterDetailTemplate MEMBER _characterDetailTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* showdownOverlayTemplate MEMBER _showdownOverlayTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* showdownPollTemplate MEMBER _showdownPollTemplate NOTIFY Changed)
    Q_PROPERTY(QQmlComponent* showdownRollTemplate MEMBER _showdownRollTemplate NOTIFY Changed)

public:
    static constexpr double OverlayPopTime = 0.3;
    static constexpr double CoverAlpha = 0.75;
    static constexpr double SimpleMessageDuration = 2.5;
    static constexpr double OverlayMinScale = 0.5;
    static constexpr double DestroyDelay = 0.31;
    static constexpr double SplashDialogTime = 2.5;

    explicit OverlayManager(QQuickItem* parent = nullptr);
    ~OverlayManager() override;

    // The manager of the running play screen (the latest made; cleared when it goes).
    static OverlayManager* Instance() { return _instance; }

    // ---- the machinery ----
    void ShowOverlay(Overlay* overlay);
    void HideOverlay(Overlay* overlay);
    void CheckQueue();
    void ShowCover();
    void HideCover();
    void SplashStringMessage(const std::string& message);
    void SplashKeyMessage(const std::string& key);
    void SplashStringMessage(const std::string& message, Action callback);
    void SplashKeyMessage(const std::string& key, Action callback);
    void UnsplashMessage();
    void DismissStringMessage();

    bool CanStartShowdown() const { return _canStartShowdown; }
    void SetCanStartShowdown(bool value) { _canStartShowdown = value; }
    bool CanUseStunt() const { return _canUseStunt; }
    void SetCanUseStunt(bool value);

    Overlay* CurrentOverlay() const { return _currentOverlay; }
    std::size_t QueuedOverlays() const { return _overlayQueue.size(); }
    const std::deque<QPointer<Overlay>>& OverlayQueue() const { return _overlayQueue; }
    bool CoverDisplayed() const { return _coverDisplayed; }
    QQuickItem* Cover() const { return _cover; }
    QQuickItem* SimpleMessage() const { return _simpleMessage; }
    QString SimpleMessageText() const { return _simpleMessageText; }

    // ---- the builders ----
    // Empty texts leave a button out; empty callbacks only close.
    void ShowTextDialog(const std::string& title, const std::string& body, const std::string& button0,
                        Action button0Callback, const std::string& button1 = {}, Action button1Callback = {},
                        const std::string& button2 = {}, Action button2Callback = {}, bool showOptOut = false,
                        std::function<void(bool)> optOutChanged = {});
    void SplashTextDialog(const std::string& title, const std::string& body, Action done);
    void ShowCharacterMessageDialog(CharacterId characterId, const std::string& body, bool isKey,
                                    const std::string& closeButton, Action closeCallback);
    void SplashCharacterMessageDialog(CharacterId characterId, const std::string& body, bool isKey,
                                      Action closeCallback);
    void ShowCharacterSelectDialog(const std::string& title, const std::string& body, bool includeSelf,
                                   bool selectPlayer, int minSelections, int maxSelections,
                                   std::function<void(std::vector<Turn>)> okCallback, bool canCancel,
                                   Action cancelCallback, std::function<bool(CharacterId)> filter = {});
    void ShowCharacterMultiSelectDialog(const std::string& title, const std::string& body, bool includeSelf,
                                        int numSelections, std::function<void(std::vector<Turn>)> okCallback);
    void ShowSelectFromDeckDialog(CharacterId deckId, const std::string& prompt,
                                  std::vector<PlayerCardId> deck, std::function<bool(PlayerCardId)> filter,
                                  int numCards, std::function<void(std::vector<PlayerCardId>)> okCallback,
                                  bool canCancel, Action cancelCallback);
    void ShowSelectOptionDialog(CharacterId characterId, const std::string& title, const std::string& body,
                                const std::vector<std::string>& optionStrings,
                                std::function<void(int)> okCallback);
    void ShowStuntSelectDialog(const std::string& title, const std::string& body,
                               std::function<bool(CharacterId)> filter, bool canCancel,
                               std::function<void(CharacterId)> okCallback, Action cancelCallback);
    void ShowPickTalentOverlay(int playerIndex, std::function<void(CharacterId)> callback);
    // The callback gets the changed roll, or none when nothing was changed or the change cancelled.
    using RollCallback = std::function<void(std::optional<std::vector<int>>)>;
    void ShowModifyRollOverlay(CharacterId actorId, CharacterId deckId, int cardId,
                               std::vector<int> originalRoll, int maxChange, const std::string& title,
                               const std::string& text, RollCallback callback);
    void ShowModifyRollOverlay(CharacterId actorId, BookId bookId, int cardId, std::vector<int> originalRoll,
                               int maxChange, const std::string& title, const std::string& text,
                               RollCallback callback);
    void ShowModifyRollOverlay(CharacterId actorId, CharacterId stuntCharacter, std::vector<int> originalRoll,
                               int maxChange, const std::string& title, const std::string& text,
                               RollCallback callback);
    void ShowPassConfirmDialog();
    void ShowConfirmStuntDialog(CharacterId actorId, CharacterId characterId, Action onConfirm);
    void ShowConfirmDiscardDialog(CharacterId actorId, CharacterId deckId, int cardId, Action onConfirm);
    void ShowDiscardDialog(CharacterId actorId, CharacterId deckId, int cardId, int fps,
                           const std::vector<int>& fpRoll, bool splash, Action callback);
    void ShowActionToTargetDialog(CharacterId characterId, int actionId, int targetId, int damage,
                                  Action callback, bool splash);
    void ShowActionToRowDialog(CharacterId characterId, int actionId, TargetRow row,
                               const std::vector<int>& targets, int damage, Action callback, bool splash);
    void ShowActionToMultipleTargetsDialog(CharacterId characterId, int actionId,
                                           const std::vector<int>& targets, int damage, Action callback,
                                           bool splash);
    void ShowActionDistributedToTargetsDialog(CharacterId characterId, int actionId,
                                              const std::vector<TargetAndDamage>& targets, Action callback,
                                              bool splash);
    void ShowDrawFromDiscardOverlay(CharacterId actorId, CharacterId discardPileId, CharacterId deckId,
                                    int cardId, Action callback, bool splash);
    void ShowTalentCardOverlay(CharacterId characterId, bool front, Action callback);
    void ShowStuntCardOverlay(CharacterId characterId, bool front, Action callback);
    void ShowBookCardOverlay(int cardId, bool front, Action callback);
    void ShowFlipTalentOverlay(CharacterId characterId, bool flipToReady, Action callback);
    void ShowFlipStuntOverlay(CharacterId characterId, bool flipToBack, Action callback);
    void ShowFireTalentOverlay(CharacterId characterId, bool canBeUsed);
    void ShowCharacterDetailDialog(CharacterId characterId);
    void ShowShowdownConfirmDialog();
    // The showdown's own dialogs (their panels belong to the showdown controls).
    void ShowShowdownOverlay(Action onClose = {});
    void ShowShowdownPoll(const std::string& title, const std::string& body, int askingPlayer, Action done);
    void SetShowdownPollResponse(int playerIdx, bool response);
    void ShowShowdownRollDialog(const ShowdownOption& option, const std::vector<int>& roll, int targetId,
                                int damage, Action callback);

    // Whether the action, discard and draw reports take their splash form here: on a device with no
    // seat (a spectator), and outside the tutorial when action notifications need no confirming.
    static bool SplashActionReports();

    // Store the confirmation options and save the options file at once.
    static void ToggleConfirmStunt(bool value);
    static void ToggleConfirmDiscard(bool value);

    // ---- text pieces of the reports ----
    static std::string CharacterName(CharacterId id);
    static std::string ActionCardTitle(CharacterId deck, int card);
    static std::string TargetCardTitle(int card);
    static std::string StuntTitle(CharacterId id);
    static std::string Hits(int n);
    static std::string Clues(int n);
    static std::string Fate(int n);
    static std::string NumberWord(CharacterId id);
    static std::string TypeWord(ActionType type);
    static std::string UiText(const std::string& key);
    static std::string FateTextOfCard(CharacterId deck, int card);

    // The showdown decision of the confirmation's ready button (public for the table's tests).
    void EnterShowdownDecision();

    // Makes an overlay from a template under the container, invisible until its turn. Also for the
    // builders that other parts of the play screen add (the showdown's dialogs).
    template <class T>
    T* Create(QQmlComponent* component, const char* name) {
        return qobject_cast<T*>(CreateOverlay(component, name));
    }
    // Queues an overlay made by `Create` and shows it when its turn comes.
    void Enqueue(Overlay* overlay);
    // The splash form: the overlay hides itself `seconds` after its pop-in, then `callback` runs.
    void SelfClose(Overlay* overlay, double seconds, Action callback);

signals:
    void Changed();
    void SimpleMessageChanged();

protected:
    void componentComplete() override;

private:
    Overlay* CreateOverlay(QQmlComponent* component, const char* name);
    void ActionReport(CharacterId characterId, int actionId, const std::vector<int>& targets,
                      const std::string& title, const std::string& text, Action callback, bool splash);
    // An overlay around a panel made from `component` (the showdown's panels are no overlays
    // themselves); the panel's close ends the overlay.
    Overlay* HostPanel(QQmlComponent* component, const char* name, QQuickItem** panel);
    static void CancelTweens(QObject* object);
    void RegisterBackKey();
    void RemoveBackKey();

    static inline OverlayManager* _instance = nullptr;

    QPointer<QQuickItem> _overlayContainer;
    QPointer<QQuickItem> _cover;
    QPointer<QQuickItem> _simpleMessage;
    QString _simpleMessageText;

    QQmlComponent* _textDialogTemplate = nullptr;
    QQmlComponent* _confirmActionTemplate = nullptr;
    QQmlComponent* _optionSelectTemplate = nullptr;
    QQmlComponent* _characterMessageTemplate = nullptr;
    QQmlComponent* _characterSelectTemplate = nullptr;
    QQmlComponent* _characterMultiSelectTemplate = nullptr;
    QQmlComponent* _selectFromDeckTemplate = nullptr;
    QQmlComponent* _stuntCardSelectTemplate = nullptr;
    QQmlComponent* _pickTalentTemplate = nullptr;
    QQmlComponent* _passConfirmTemplate = nullptr;
    QQmlComponent* _modifyRollTemplate = nullptr;
    QQmlComponent* _singleCardTemplate = nullptr;
    QQmlComponent* _actionToTargetTemplate = nullptr;
    QQmlComponent* _actionToRowTemplate = nullptr;
    QQmlComponent* _drawActionTemplate = nullptr;
    QQmlComponent* _flipCardTemplate = nullptr;
    QQmlComponent* _showCardTemplate = nullptr;
    QQmlComponent* _fireTalentTemplate = nullptr;
    QQmlComponent* _characterDetailTemplate = nullptr;
    QQmlComponent* _showdownOverlayTemplate = nullptr;
    QQmlComponent* _showdownPollTemplate = nullptr;
    QQmlComponent* _showdownRollTemplate = nullptr;

    std::deque<QPointer<Overlay>> _overlayQueue;
    QPointer<Overlay> _currentOverlay;
    bool _coverDisplayed = false;
    Action _splashMessageCallback;
    QPointer<QAbstractAnimation> _splashMessageComplete;
    int _splashListener = 0;
    bool _canStartShowdown = false;
    // The showdown question while it is asked: a second press of the button asks nothing more.
    QPointer<Overlay> _showdownConfirm;
    bool _canUseStunt = false;
    int _backKeyToken = 0;
};

} // namespace zelk
