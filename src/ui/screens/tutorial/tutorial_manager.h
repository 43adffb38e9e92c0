// `TutorialManager`: the controller of the tutorial, a scripted solitaire game on the ordinary play
// screen. It is the root of the tutorial scene, which is loaded over the screens when the tutorial
// begins and stays while the play screen comes and goes; it deals the fixed game, then walks the
// script (`StaticData::TutorialSteps`) one step at a time. A step shows a message at one of three
// anchors, frames one registered element, opens one element to input (the play screen's input
// isolation blocks everything else), may hold or release the any-input catcher, and waits for its
// trigger, the message box's continue button, or its delay. It also owns the pause panel and the
// panel's problem report form.
//
// Choices:
// - The element registry is `TutorialRegistry` (view/); the manager owns it while it lives and is
//   its listener.
// - Clicks are heard here, on the window: a press and release that both land on the step's enabled
//   element (the topmost item under the pointer lies inside it) end a click step. Nothing else
//   counts, so a tap on the pause button or another registered element cannot derail the script.
//   Picks (select, deselect) count likewise only from the enabled element.
// - The continue button reports `Trigger(None)`, which also clears the highlight and the enabled
//   element, as every other trigger does.
// - A change of step cancels every pending delay of the step before it: only the current step's
//   routine runs. Skip to the showdown releases the catcher holds and the zoom lock of the steps it
//   leaves; the step it lands on runs once the play screen is back.
// - The steps start once the play screen is active, has its card art (read off the frame clock,
//   on a worker thread) and has played out its deal up to the first choice of the player: the table
//   deals only after the art, and a step must not speak of a card or a figure before it shows.
// - The card zooms of the table and dialogs reach the tutorial through the zoom hooks of
//   `AbstractCardCollectionView`, which the manager installs while it lives.
#pragma once

#include "box_highlight.h"
#include "tutorial_message_box.h"

#include "model/achievements.h"
#include "model/enums.h"
#include "view/tutorial_registry.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <memory>
#include <optional>
#include <vector>

namespace zelk {

class BugReportDialog;
class CardView;

class TutorialManager : public QQuickItem, public TutorialRegistry::Listener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int seed MEMBER _seed NOTIFY PartsChanged)
    Q_PROPERTY(zelk::TutorialMessageBox* messageBox MEMBER _messageBox NOTIFY PartsChanged)
    Q_PROPERTY(zelk::BoxHighlight* boxHighlight MEMBER _boxHighlight NOTIFY PartsChanged)
    // The three anchors, by `TutorialMessagePos` (Center, Bottom, Right).
    Q_PROPERTY(QQmlListProperty<QQuickItem> messagePositions READ MessagePositions)
    Q_PROPERTY(QQuickItem* overlayLayer MEMBER _overlayLayer NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* monkeyMenu MEMBER _monkeyMenu NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* pointer MEMBER _pointer NOTIFY PartsChanged)
    Q_PROPERTY(int tutorialStep READ TutorialStep NOTIFY StepChanged)
    Q_PROPERTY(bool monkeyPanelShowing READ IsMonkeyPanelShowing NOTIFY PanelChanged)
    // The pause panel's own problem report form (the same form the options offer in a game).
    Q_PROPERTY(zelk::BugReportDialog* bugReport READ BugReport CONSTANT)

public:
    static constexpr const char* SceneName = "Tutorial";
    static constexpr const char* IsolationTag = "Tutorial";

    explicit TutorialManager(QQuickItem* parent = nullptr);
    ~TutorialManager() override;

    static TutorialManager* Instance() { return _instance; }
    static bool Exists() { return _instance != nullptr; }
    // Loads the tutorial scene over the screens unless it is loaded; the start menu calls it.
    static void BeginTutorial();
    // Unloads the tutorial scene, if it is loaded, on a later turn of the event loop.
    static void EndTutorial();

    // ---- queries ----
    int TutorialStep() const { return _tutorialStep; }
    QQmlListProperty<QQuickItem> MessagePositions() { return {this, &_tutorialMessagePositions}; }
    std::vector<std::string> ActiveTutorialElements() const;
    bool WaitingForZoom() const override;
    // A user event; true when it ended the current step.
    Q_INVOKABLE bool Trigger(zelk::TutorialTrigger trigger) { return OnTrigger(trigger, nullptr); }
    bool OnTrigger(TutorialTrigger trigger, QObject* source) override;
    void OnElementRegistered(const QString& key, QQuickItem* element) override;
    TutorialRegistry& Registry() { return *_registry; }

    // ---- the element registry ----
    void RegisterTutorialElement(const QString& key, QQuickItem* element) { _registry->Add(key, element); }
    void UnregisterTutorialElement(const QString& key, QQuickItem* element) {
        _registry->Remove(key, element);
    }
    void RegisterZoomedCard(CardView* cardView);
    void UnregisterZoomedCard(CardView* cardView);
    void HighlightElement(const QString& key, const QColor& color);
    void HighlightElement(QQuickItem* element, const QColor& color);
    void UnhighlightElement();
    void UnhighlightElement(QQuickItem* element);
    void EnableElement(const QString& key);
    void EnableElement(QQuickItem* element);
    void DisableElement();
    void DisableElement(QQuickItem* element);
    QQuickItem* HighlightedElement() const { return _highlightedElement; }
    QQuickItem* EnabledElement() const { return _enabledElement; }
    int InputHolds() const { return _inputHolds; }
    TutorialMessageBox* MessageBox() const { return _messageBox; }

    // ---- the step flow and the pause panel ----
    void Continue();
    // The message box's continue button.
    Q_INVOKABLE void OnContinueButton();
    Q_INVOKABLE void ShowMonkeyPanel();
    Q_INVOKABLE void HideMonkeyPanel();
    bool IsMonkeyPanelShowing() const;
    Q_INVOKABLE void MonkeyReturn();
    Q_INVOKABLE void MonkeySkip();
    Q_INVOKABLE void MonkeyReportBug();
    Q_INVOKABLE void MonkeyQuit();
    BugReportDialog* BugReport() const { return _bugReportDialog; }
    // A text of the UI table, for the scene.
    Q_INVOKABLE QString ui(const QString& key) const;

    // ---- the pointer (available; the script does not use it) ----
    void PointAtElement(QQuickItem* target);
    void HidePointer();
    // The element's rectangle in scene coordinates, its size scaled.
    static QRectF WorldRect(const QQuickItem* element, double scaleX, double scaleY);

    // The step routine is at its wait (message shown), not in its delay.
    bool StepWaiting() const { return _stepWaiting; }
    // The tutorial's text of a step: its message with its arguments filled in; empty for none.
    static QString StepText(const zelk::TutorialStep& step);
    // `item` is `ancestor` or lies inside it.
    static bool Within(const QQuickItem* item, const QQuickItem* ancestor);

signals:
    void PartsChanged();
    void StepChanged();
    void PanelChanged();
    // The tutorial's last step ended: the game goes on as an ordinary one.
    void Finished();

protected:
    void componentComplete() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnScreenChanged();
    void SetUpGame();
    void StartRoutine();
    void RunStep();
    void ShowStep(int run);
    // Cancels the pending routine of the current step (its delay, its wait for a frame).
    int NextRun() { return ++_run; }
    void ReleaseHolds();
    void ApplyZoomHooks(bool on);
    void WatchWindow(QQuickWindow* window);
    const zelk::TutorialStep* CurrentStep() const;
    bool FromEnabledElement(QObject* source) const;

    static inline TutorialManager* _instance = nullptr;

    int _seed = 0;
    QPointer<QQuickItem> _pointer;
    QPointer<TutorialMessageBox> _messageBox;
    QPointer<BoxHighlight> _boxHighlight;
    QList<QQuickItem*> _tutorialMessagePositions;
    QPointer<QQuickItem> _overlayLayer;
    QPointer<QQuickItem> _monkeyMenu;
    QPointer<QQuickItem> _currentPointerTarget;
    bool _initializeCalled = false;
    int _tutorialStep = 0;
    std::unique_ptr<TutorialRegistry> _registry;
    QString _highlightedElementKey, _enabledElementKey;
    QPointer<QQuickItem> _highlightedElement, _enabledElement;
    int _inputHolds = 0;

    int _run = 0;
    bool _stepWaiting = false;
    bool _started = false;
    BugReportDialog* _bugReportDialog;
    QPointer<QQuickWindow> _watchedWindow;
    QPointer<QQuickItem> _pressedIn;
    QPointer<QAbstractAnimation> _panelFade;
};

} // namespace zelk
