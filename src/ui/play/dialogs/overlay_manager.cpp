/*
 * Builds the dialogs, card reports and splash messages shown over play, and lets one dialog at a
 * time onto the screen. A builder makes an overlay from its QML template, fills it in and hands it
 * to a queue; the queue shows the next overlay once no other is current. Closing the current
 * overlay brings in its successor first, then releases the old hold and runs the stored answer.
 * Splash messages do not go through the queue, but they share the dimming cover with it. Callbacks
 * must be in place before an overlay is queued, because queueing may show it at once.
 */
#include "ui/play/dialogs/overlay_manager.h"

#include "app/app_manager.h"
#include "base/log.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/rich_text.h"
#include "platform/tween.h"
#include "rules/util.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/card_overlays.h"
#include "ui/play/dialogs/card_select_dialogs.h"
#include "ui/play/dialogs/character_detail.h"
#include "ui/play/dialogs/character_select_dialogs.h"
#include "ui/play/dialogs/pass_and_roll_dialogs.h"
#include "ui/play/dialogs/text_dialogs.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/parts_util.h"
#include "ui/widgets/theme.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_view.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <cmath>

namespace zelk {

namespace {

// Looks up the static deck of a character by its numeric id. An id outside the table gives null,
// so the text helpers fall back to empty names and the action reports return early.
const CharacterDeck* DeckOf(CharacterId id) {
    const auto& decks = StaticData::Get().CharacterDecks;
    int index = ToInt(id);
    return index >= 0 && index < static_cast<int>(decks.size()) ? &decks[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

// Fills a pattern that takes one value: the pattern "<b>{0}</b>" with the value "Dodge" gives
// "<b>Dodge</b>".
std::string Wrap(const std::string& pattern, const std::string& value) {
    std::string arguments[] = {value};
    return FormatNumbered(pattern, arguments);
}

// The arguments are matched to the localized text by position, so the order in which a builder
// lists them is a contract with the translations: the first is {0}, the second {1}. Reordering
// them here changes the sentence in each language.
std::string FormatUi(const std::string& key, const std::vector<std::string>& arguments) {
    return FormatNumbered(OverlayManager::UiText(key), arguments);
}

// Stretches or shortens the time a splashed card report stays up. The plain text and character
// message splashes use their time unscaled.
double AnimationScale() {
    return AppManager::Instance() ? AppManager::Instance()->AnimationScale()
                                  : CardViewSettings::AnimationScale();
}

GameState* Game() {
    return Session::Instance() ? &Session::Instance()->GameState() : nullptr;
}

// While a dialog pops in, each of its parts is drawn from a picture of itself, made at the size it
// has once shown. The software renderer keeps glyphs in its cache at one scale each: at a new scale
// in every frame it would draw every glyph of the dialog anew, where a picture is only scaled. The
// picture also fades the part as one, where its items would fade one by one and show through each
// other. Qt makes a picture in the frame after the one that asks for it, so the first frame of the
// pop shows no dialog: at the start of a pop-in that frame is all but clear anyway, while at the
// start of a hide it would blink, so dialogs hide live. Other renderers draw the dialog live.
std::vector<QPointer<QObject>> DrawFromPictures(QQuickItem* overlay) {
    // The layers are held weakly because a part may be destroyed before the pop-in ends and
    // DrawLive visits the list.
    std::vector<QPointer<QObject>> layers;
    QQuickWindow* window = overlay->window();
    if (!window || !window->rendererInterface() ||
        window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return layers;
    // Item sizes are in stage units while a texture is measured in pixels, so the size is
    // multiplied by the unit and rounded up. A part 300.5 wide at a unit of 1.5 needs 450.75
    // pixels and gets 451, so its edge is not cut off.
    double unit = Theme::StageUnit(window->width(), window->height());
    for (QQuickItem* part : overlay->childItems()) {
        // A part that is hidden or has no area would need no picture or an empty one. Visibility
        // here is the effective one, which is false while the overlay itself is hidden.
        if (!part->isVisible() || part->width() <= 0 || part->height() <= 0)
            continue;
        // Qt has no public C++ class for an item's layer, so it is reached as a plain object
        // through the property system and set by property name.
        auto* layer = qvariant_cast<QObject*>(part->property("layer"));
        if (!layer)
            continue;
        layer->setProperty("smooth", true);
        layer->setProperty("textureSize", QSize(static_cast<int>(std::ceil(part->width() * unit)),
                                                static_cast<int>(std::ceil(part->height() * unit))));
        // Enabled last, so that the first picture is already made with the smoothing and the size
        // set above.
        layer->setProperty("enabled", true);
        layers.emplace_back(layer);
    }
    return layers;
}

// Ends the picture phase. An empty list, as under a hardware renderer, makes this a no-op.
void DrawLive(const std::vector<QPointer<QObject>>& layers) {
    for (const QPointer<QObject>& layer : layers)
        if (layer)
            layer->setProperty("enabled", false);
}

} // namespace

// ---- Overlay ----

Overlay::Overlay(QQuickItem* parent) : QQuickItem(parent) {
    // Queued overlays stay invisible and take no input until their turn.
    setVisible(false);
    setEnabled(false);
}

Overlay::~Overlay() = default;

// Gives the UI text of a key converted to rich text, whereas OverlayManager::UiText returns the
// string as it is stored.
QString Overlay::ui(const QString& key) const {
    return ToRichText(
        QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, key.toStdString())));
}

// Lets an overlay close itself through the manager, which sorts out whether it is on show, still
// queued or already going. Calling it twice is harmless, as the second call finds the overlay in
// neither place.
void Overlay::Cleanup() {
    if (OverlayManager::Instance())
        OverlayManager::Instance()->HideOverlay(this);
}

// ---- OverlayManager: the machinery ----

OverlayManager::OverlayManager(QQuickItem* parent) : QQuickItem(parent) {
    // The newest manager becomes the shared instance, and the hooks below are set anew. They look
    // the instance up when they are called and do not capture this one, so they keep working if
    // another manager takes its place.
    _instance = this;
    // A hero button's click opens that character's sheet.
    HeroButton::ShowCharacterDetail = [](CharacterId id) {
        if (OverlayManager* overlays = OverlayManager::Instance())
            overlays->ShowCharacterDetailDialog(id);
    };
    // The table's questions before a discard for fate and an automatic stunt (each as its option
    // says); without these the options to be asked had no effect.
    ActionCardOptions::ShowConfirmDiscardDialog = [](CharacterId actor, CharacterId deck, int card,
                                                     std::function<void()> confirm) {
        // With no manager there is nobody to ask, and the confirmation is not run.
        if (OverlayManager* overlays = OverlayManager::Instance())
            overlays->ShowConfirmDiscardDialog(actor, deck, card, std::move(confirm));
    };
    TableFeatureCardsDisplay::ShowConfirmStuntDialog = [](CharacterId actor, CharacterId character,
                                                          std::function<void()> confirm) {
        if (OverlayManager* overlays = OverlayManager::Instance())
            overlays->ShowConfirmStuntDialog(actor, character, std::move(confirm));
    };
}

OverlayManager::~OverlayManager() {
    // Both registrations live in other objects that may outlast this one. The input listener calls
    // through a bare pointer to the manager, so it has to be gone before the manager is.
    RemoveBackKey();
    if (_splashListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_splashListener);
    // If another manager has been made in the meantime, the instance and the hooks belong to it
    // and are left alone.
    if (_instance == this) {
        _instance = nullptr;
        HeroButton::ShowCharacterDetail = nullptr;
        ActionCardOptions::ShowConfirmDiscardDialog = nullptr;
        TableFeatureCardsDisplay::ShowConfirmStuntDialog = nullptr;
    }
}

// The cover and the message item may be set by the scene, so they are hidden here, once the
// scene's properties have been assigned, and not in the constructor.
void OverlayManager::componentComplete() {
    QQuickItem::componentComplete();
    if (_cover)
        _cover->setVisible(false);
    if (_simpleMessage)
        _simpleMessage->setVisible(false);
}

// Stops the animations that are direct children of the object; those that belong to its child
// items run on. Qt does not emit finished for an animation of finite length stopped before its
// end, so a step that waits for that signal is skipped, which ShowCover relies on. Null is
// allowed.
void OverlayManager::CancelTweens(QObject* object) {
    if (!object)
        return;
    for (QAbstractAnimation* animation :
         object->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
        animation->stop();
}

// Makes an overlay in two steps, so that it has its parents before its bindings and completion
// handlers run. The result is hidden and disabled and still has to be filled in and queued. On
// failure it logs the name and returns null, and the builders then return without calling their
// callbacks.
Overlay* OverlayManager::CreateOverlay(QQmlComponent* component, const char* name) {
    if (!component || !_overlayContainer) {
        Log::Error("No template for the dialog {0}", name);
        return nullptr;
    }
    // The context in which the template was declared gives its bindings the ids and properties
    // they refer to; the manager's own context is the fallback.
    QQmlContext* context = component->creationContext() ? component->creationContext() : qmlContext(this);
    QObject* object = component->beginCreate(context);
    auto* overlay = qobject_cast<Overlay*>(object);
    if (!overlay) {
        Log::Error("The template of {0} is not an overlay", name);
        // Creation can also fail outright and leave a null object, which delete accepts.
        delete object;
        return nullptr;
    }
    // The manager deletes overlays itself after their fade, so the QML engine's garbage collector
    // must not claim them.
    QQmlEngine::setObjectOwnership(overlay, QQmlEngine::CppOwnership);
    overlay->setObjectName(QString::fromLatin1(name));
    // The object parent governs lifetime and the item parent governs drawing and input; Qt does
    // not derive one from the other, so both are set.
    overlay->setParent(_overlayContainer);
    overlay->setParentItem(_overlayContainer);
    component->completeCreate();
    // Repeated after the constructor because the template may have set either property while it
    // was being created.
    overlay->setVisible(false);
    overlay->setEnabled(false);
    return overlay;
}

// Queues an overlay and, if none is on show, shows it before returning. Its content and its
// closing behaviour must therefore be set up beforehand.
void OverlayManager::Enqueue(Overlay* overlay) {
    if (!overlay)
        return;
    _overlayQueue.emplace_back(overlay);
    CheckQueue();
}

// Moves the queue on: shows the first live overlay when none is current, then brings the cover
// into line. It does nothing while a dialog is up, so it may be called at any time.
void OverlayManager::CheckQueue() {
    if (_currentOverlay)
        return;
    while (!_overlayQueue.empty() && !_currentOverlay) {
        QPointer<Overlay> next = _overlayQueue.front();
        _overlayQueue.pop_front();
        // The queue holds weak pointers, so an overlay destroyed while waiting is skipped here and
        // does not block those behind it.
        if (next) {
            _currentOverlay = next;
            ShowOverlay(next);
        }
    }
    // The cover changes only when the need for it changes. When one dialog follows another, a
    // current overlay exists and the cover is already displayed, so neither branch runs and the
    // background stays dimmed without a flicker.
    if (!_currentOverlay && _coverDisplayed)
        HideCover();
    else if (_currentOverlay && !_coverDisplayed)
        ShowCover();
}

// Pops the overlay in. It becomes settled, and so open to the back key, only when the pop has
// ended; a self-closing overlay starts its countdown at that same moment.
void OverlayManager::ShowOverlay(Overlay* overlay) {
    overlay->_current = true;
    // The hold is kept in the overlay until HideOverlay releases it. Its label uses the object
    // name given in CreateOverlay, for example "Overlay TextDialog".
    if (ViewSequencer::Instance())
        overlay->_hold = ViewSequencer::Instance()->Hold("Overlay " + overlay->objectName().toStdString());
    CancelTweens(overlay);
    // The tweens below name only their end values, so the small scale and the zero opacity must be
    // in place before they start.
    overlay->setScale(OverlayMinScale);
    overlay->setOpacity(0);
    overlay->setVisible(true);
    overlay->setEnabled(true);
    Tween::Property(overlay, "opacity", 1.0, OverlayPopTime, QEasingCurve::OutCirc);
    Tween::Property(overlay, "scale", 1.0, OverlayPopTime, QEasingCurve::OutCirc);
    QPointer<Overlay> guard(overlay);
    // The capture runs now, not when the pop ends, so the pictures are in use from the start. It
    // has to come after setVisible(true): parts of a hidden overlay count as invisible and would
    // all be passed over.
    Tween::After(overlay, OverlayPopTime, [guard, pictured = DrawFromPictures(overlay)] {
        DrawLive(pictured);
        if (!guard)
            return;
        guard->_settled = true;
        if (guard->OnShow)
            guard->OnShow();
    });
    if (SoundLibrary::Instance()) {
        if (overlay->OverrideSound != FxSound::Undefined)
            SoundLibrary::Instance()->PlayFxSound(overlay->OverrideSound);
        else
            SoundLibrary::Instance()->PlayUiSound(UiSound::Pop);
    }
    RegisterBackKey();
}

// Handles an overlay in three states: waiting ones are dropped from the queue, the current one
// fades out, and one that has already left is ignored. In the first two cases the stored answer
// runs once.
void OverlayManager::HideOverlay(Overlay* overlay) {
    if (!overlay)
        return;
    if (overlay != _currentOverlay) {
        // A dialog still waiting in the queue that is closed is dropped unseen, and still answers.
        auto it = std::find(_overlayQueue.begin(), _overlayQueue.end(), QPointer<Overlay>(overlay));
        if (it == _overlayQueue.end())
            return; // already hidden: a second close never reaches the next dialog
        _overlayQueue.erase(it);
        // The answer is taken out of the overlay and run last, when the queue no longer holds the
        // overlay, so it may open further dialogs.
        Action answer = std::move(overlay->_answerOnHide);
        overlay->deleteLater();
        if (answer)
            answer();
        return;
    }
    overlay->_current = false;
    // From here on the overlay counts as hiding, although it exists until its fade is over.
    // ShowShowdownConfirmDialog reads this to tell an open question from one that is on its way
    // out.
    overlay->_hiding = true;
    overlay->_settled = false;
    overlay->setEnabled(false);
    // The overlay may be closed while it is still popping in; without this the two sets of tweens
    // would pull its opacity and scale in opposite directions.
    CancelTweens(overlay);
    Tween::Property(overlay, "opacity", 0.0, OverlayPopTime, QEasingCurve::InCirc);
    Tween::Property(overlay, "scale", OverlayMinScale, OverlayPopTime, QEasingCurve::InCirc);
    QPointer<Overlay> guard(overlay);
    // The timer is given the manager and not the overlay, so it does not hang on the item it
    // deletes. If the overlay has been destroyed earlier, the guard is null and the delete does
    // nothing.
    Tween::After(this, DestroyDelay, [guard] { delete guard.data(); });
    ViewHold hold = std::move(overlay->_hold);
    Action answer = std::move(overlay->_answerOnHide);
    // Must be cleared before CheckQueue, which returns at once while there is a current overlay.
    _currentOverlay = nullptr;
    // The next dialog takes its hold before this one lets go of its own.
    CheckQueue();
    hold.Release();
    // If the next dialog is already up, the same handler serves it and stays registered.
    if (!_currentOverlay)
        RemoveBackKey();
    // Runs last, when the queue, the hold and the back key are all settled. A dialog opened by the
    // answer goes behind those already waiting, or is shown at once if there are none.
    if (answer)
        answer();
}

// One handler serves every dialog: a non-zero token means it is registered, and it finds the
// current overlay at the time of the key press. This keeps a chain of dialogs from adding a
// handler each.
void OverlayManager::RegisterBackKey() {
    if (_backKeyToken || !AppManager::Instance())
        return;
    QPointer<OverlayManager> self(this);
    _backKeyToken = AppManager::Instance()->AddBackButtonHandler([self] {
        if (!self || !self->_currentOverlay)
            return;
        Overlay* current = self->_currentOverlay;
        // A key press while the dialog is still popping in is ignored, so an impatient second
        // press cannot close a dialog the player has not yet seen.
        if (current->_settled && current->isEnabled())
            current->BackButtonHandler();
    });
}

void OverlayManager::RemoveBackKey() {
    if (!_backKeyToken)
        return;
    if (AppManager::Instance())
        AppManager::Instance()->RemoveBackButtonHandler(_backKeyToken);
    // The token is cleared even without an app manager, so that a later dialog can register again.
    _backKeyToken = 0;
}

// The flag is set even when the scene has no cover item, because CheckQueue compares against the
// flag and not against the item.
void OverlayManager::ShowCover() {
    _coverDisplayed = true;
    if (!_cover)
        return;
    CancelTweens(_cover);
    _cover->setVisible(true);
    _cover->setOpacity(0);
    Tween::Property(_cover, "opacity", CoverAlpha, OverlayPopTime);
}

// The flag drops as the fade begins, not when it ends. If a dialog arrives during the fade,
// CheckQueue therefore calls ShowCover, which cancels the tween and with it the final step that
// would hide the cover again.
void OverlayManager::HideCover() {
    _coverDisplayed = false;
    if (!_cover)
        return;
    CancelTweens(_cover);
    QPointer<QQuickItem> cover(_cover);
    Tween::OnFinished(Tween::Property(_cover, "opacity", 0.0, OverlayPopTime), [cover] {
        if (cover)
            cover->setVisible(false);
    });
}

// Shows a message without a timer or an input listener of its own, and forgets any stored
// callback. The overload with a callback builds on this one and adds those parts around it.
void OverlayManager::SplashStringMessage(const std::string& message) {
    ShowCover();
    _simpleMessageText = ToRichText(QString::fromStdString(message));
    emit SimpleMessageChanged();
    _splashMessageCallback = {};
    if (!_simpleMessage)
        return;
    _simpleMessage->setVisible(true);
    _simpleMessage->setScale(0.5);
    CancelTweens(_simpleMessage);
    Tween::Property(_simpleMessage, "opacity", 1.0, OverlayPopTime);
    Tween::Property(_simpleMessage, "scale", 1.0, OverlayPopTime);
}

void OverlayManager::SplashKeyMessage(const std::string& key) {
    SplashStringMessage(UiText(key));
}

// Shows a message that goes away after its time or on any input, and then runs the callback.
void OverlayManager::SplashStringMessage(const std::string& message, Action callback) {
    // A message that replaces one still waiting answers for the earlier one at once.
    Action earlier = std::move(_splashMessageCallback);
    _splashMessageCallback = {};
    if (_splashMessageComplete)
        _splashMessageComplete->stop();
    _splashMessageComplete = nullptr;
    if (_splashListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_splashListener);
    _splashListener = 0;
    // The old timer and listener are gone by now, so the earlier callback finds no message pending
    // and cannot be called a second time by them.
    if (earlier)
        earlier();

    if (AnyInputCatcher::Instance())
        _splashListener =
            AnyInputCatcher::Instance()->RegisterListener([this] { DismissStringMessage(); }, this);
    SplashStringMessage(message);
    // Stored only after the call above, because that call empties the stored callback.
    _splashMessageCallback = std::move(callback);
    // The pop-in time is added so that the message stands at full size for its whole duration.
    // With a duration of 2 seconds and a pop of 0.25, it starts to leave after 2.25 seconds.
    _splashMessageComplete = Tween::After(this, SimpleMessageDuration + OverlayPopTime, [this] {
        // Clearing the timer marks the message as already leaving, which is what
        // DismissStringMessage checks.
        _splashMessageComplete = nullptr;
        if (_splashListener && AnyInputCatcher::Instance())
            AnyInputCatcher::Instance()->UnregisterListener(_splashListener);
        _splashListener = 0;
        UnsplashMessage();
    });
}

void OverlayManager::SplashKeyMessage(const std::string& key, Action callback) {
    SplashStringMessage(UiText(key), std::move(callback));
}

// Ends a timed message early, on any input. The timer doubles as the state: while it is set the
// message is standing, and once it is null the message is fading or gone, so further input does
// not start the fade again.
void OverlayManager::DismissStringMessage() {
    if (_splashListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_splashListener);
    _splashListener = 0;
    if (!_splashMessageComplete)
        return; // already going
    CancelTweens(_simpleMessage);
    _splashMessageComplete->stop();
    _splashMessageComplete = nullptr;
    UnsplashMessage();
}

void OverlayManager::UnsplashMessage() {
    // The cover stays while a dialog is up: the message's fade must not uncover an open dialog.
    if (!_currentOverlay)
        HideCover();
    if (!_simpleMessage) {
        // Without a message item there is no fade to wait for, so the callback runs at once. It is
        // emptied before it is called, so that a new message splashed from inside it can store its
        // own.
        if (Action callback = std::exchange(_splashMessageCallback, {}))
            callback();
        return;
    }
    CancelTweens(_simpleMessage);
    Tween::Property(_simpleMessage, "scale", 0.5, OverlayPopTime);
    QPointer<OverlayManager> self(this);
    Tween::OnFinished(Tween::Property(_simpleMessage, "opacity", 0.0, OverlayPopTime), [self] {
        if (!self)
            return;
        if (self->_simpleMessage)
            self->_simpleMessage->setVisible(false);
        // The callback waits for the end of the fade. Taking it out first means it runs once and
        // leaves the slot free for a message it may splash itself.
        if (Action callback = std::exchange(self->_splashMessageCallback, {}))
            callback();
    });
}

// The value is remembered for character sheets opened later and passed on at once to a sheet that
// is on show. With another kind of dialog up, or none, the cast gives null and only the stored
// value changes.
void OverlayManager::SetCanUseStunt(bool value) {
    _canUseStunt = value;
    if (auto* detail = qobject_cast<CharacterDetailDialog*>(_currentOverlay.data()))
        detail->SetEnableStunt(value);
}

// Makes an overlay close by itself. The callback is stored as the answer on hide, so it runs once
// whether the timer, the overlay itself or removal from the queue ends it. The countdown begins in
// OnShow, after the pop-in, so time spent waiting in the queue does not count. Call this before
// Enqueue; it replaces any OnShow already set.
void OverlayManager::SelfClose(Overlay* overlay, double seconds, Action callback) {
    if (!overlay)
        return;
    overlay->_answerOnHide = std::move(callback);
    QPointer<Overlay> guard(overlay);
    overlay->OnShow = [this, guard, seconds] {
        if (guard)
            Tween::After(guard, seconds, [this, guard] { HideOverlay(guard); });
    };
}

// ---- text pieces ----

std::string OverlayManager::UiText(const std::string& key) {
    return LocalizationManager::GetString(StringDomain::UI, key);
}

// A deck whose string key is "Abc" takes its name from the entry "Abc-Name"; an unknown character
// gives an empty string.
std::string OverlayManager::CharacterName(CharacterId id) {
    const CharacterDeck* deck = DeckOf(id);
    return deck ? LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Name")
                : std::string();
}

// The card number is part of the text key: card 3 of a deck with the string key "Abc" is looked up
// as "Abc-Card-3-Title". The title is then wrapped in the app's report template, or in bold when
// there is no app manager.
std::string OverlayManager::ActionCardTitle(CharacterId deckId, int card) {
    const CharacterDeck* deck = DeckOf(deckId);
    std::string title =
        deck ? LocalizationManager::GetString(StringDomain::CharDeck,
                                              deck->StringKey + "-Card-" + std::to_string(card) + "-Title")
             : std::string();
    return Wrap(AppManager::Instance() ? AppManager::Instance()->CardNameReportTemplate : "<b>{0}</b>",
                title);
}

// Target cards belong to the book of the running game, so without a session or a chosen book the
// title stays empty. The book is checked before BookDeck() is asked for.
std::string OverlayManager::TargetCardTitle(int card) {
    GameState* game = Game();
    std::string title;
    if (game && game->BookId != BookId::Undefined)
        title = LocalizationManager::GetString(StringDomain::BookDeck, game->BookDeck().StringKey + "-Card-" +
                                                                           std::to_string(card) + "-Title");
    return Wrap(AppManager::Instance() ? AppManager::Instance()->CardNameReportTemplate : "<b>{0}</b>",
                title);
}

std::string OverlayManager::StuntTitle(CharacterId id) {
    const CharacterDeck* deck = DeckOf(id);
    std::string title =
        deck ? LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Stunt-Title")
             : std::string();
    return Wrap(AppManager::Instance() ? AppManager::Instance()->CardNameReportTemplate : "<b>{0}</b>",
                title);
}

// This and the two functions below put a bare number into the app's template for its kind; without
// an app manager 3 simply becomes "3".
std::string OverlayManager::Hits(int n) {
    return Wrap(AppManager::Instance() ? AppManager::Instance()->HitsReportTemplate : "{0}",
                std::to_string(n));
}
std::string OverlayManager::Clues(int n) {
    return Wrap(AppManager::Instance() ? AppManager::Instance()->CluesReportTemplate : "{0}",
                std::to_string(n));
}
std::string OverlayManager::Fate(int n) {
    return Wrap(AppManager::Instance() ? AppManager::Instance()->FateReportTemplate : "{0}",
                std::to_string(n));
}

// Gives the last piece of a text key, not text to display. A deck whose Number is 1 takes the
// singular sentence; other numbers, and an unknown character, take the plural one.
std::string OverlayManager::NumberWord(CharacterId id) {
    const CharacterDeck* deck = DeckOf(id);
    return deck && deck->Number == 1 ? "Singular" : "Plural";
}

// These words are pieces of localization keys, joined into names such as
// "Play-Take-Advantage-Title". They must match the text tables and are not to be translated or
// respelled here.
std::string OverlayManager::TypeWord(ActionType type) {
    switch (type) {
    case ActionType::Attack: return "Attack";
    case ActionType::Investigate: return "Investigate";
    case ActionType::Overcome: return "Overcome";
    case ActionType::TakeAdvantage: return "Take-Advantage";
    default: return {};
    }
}

// Writes what a card is worth when discarded: the fixed points, then a die symbol if the card also
// has fate dice. A card with 2 points and no dice gives "2"; with dice it gives "2", a space and
// the symbol.
std::string OverlayManager::FateTextOfCard(CharacterId deckId, int card) {
    const CharacterDeck* deck = DeckOf(deckId);
    if (!deck || card < 0 || card >= static_cast<int>(deck->Cards.size()))
        return {};
    const ActionCard& data = deck->Cards[static_cast<std::size_t>(card)];
    std::string text = std::to_string(data.FPs);
    if (data.FPDice > 0)
        text += " " + QString(QChar(Util::GetDieChar(data.FPDice))).toStdString();
    return text;
}

// Decides whether action reports close by themselves or wait for the player. With no current local
// player they always splash, even in a tutorial. Otherwise a tutorial waits for the player, and a
// normal game splashes unless the option to confirm notifications is on.
bool OverlayManager::SplashActionReports() {
    Session* session = Session::Instance();
    if (session && session->CurrentLocalPlayerIdx < 0)
        return true;
    bool tutorial = session && session->GameState().IsTutorial;
    return !tutorial && AppManager::Instance() &&
           !AppManager::Instance()->GetOptions().ConfirmActionNotifications;
}

// Serves as the opt-out handler of the confirmation dialog for stunts and saves the options at
// once, so the choice does not depend on how the dialog is answered.
void OverlayManager::ToggleConfirmStunt(bool value) {
    if (!AppManager::Instance())
        return;
    AppManager::Instance()->GetOptions().ConfirmStunt = value;
    AppManager::Instance()->SaveOptions();
}

void OverlayManager::ToggleConfirmDiscard(bool value) {
    if (!AppManager::Instance())
        return;
    AppManager::Instance()->GetOptions().ConfirmDiscard = value;
    AppManager::Instance()->SaveOptions();
}

// ---- the builders ----

void OverlayManager::ShowTextDialog(const std::string& title, const std::string& body,
                                    const std::string& button0, Action button0Callback,
                                    const std::string& button1, Action button1Callback,
                                    const std::string& button2, Action button2Callback, bool showOptOut,
                                    std::function<void(bool)> optOutChanged) {
    auto* dialog = Create<TextDialog>(_textDialogTemplate, "TextDialog");
    if (!dialog)
        return;
    dialog->Initialize(title, body, button0, std::move(button0Callback), button1, std::move(button1Callback),
                       button2, std::move(button2Callback), showOptOut, std::move(optOutChanged));
    Enqueue(dialog);
}

void OverlayManager::SplashTextDialog(const std::string& title, const std::string& body, Action done) {
    auto* dialog = Create<TextDialog>(_textDialogTemplate, "TextDialog");
    if (!dialog)
        return;
    // No buttons and no callbacks are passed: the timer set up below closes the dialog and runs
    // the callback.
    dialog->Initialize(title, body, {}, {}, {}, {}, {}, {}, false, {});
    SelfClose(dialog, SplashDialogTime, std::move(done));
    Enqueue(dialog);
}

void OverlayManager::ShowCharacterMessageDialog(CharacterId characterId, const std::string& body, bool isKey,
                                                const std::string& closeButton, Action closeCallback) {
    auto* dialog = Create<CharacterMessageDialog>(_characterMessageTemplate, "CharacterMessageDialog");
    if (!dialog)
        return;
    dialog->Initialize(characterId, body, isKey, closeButton, std::move(closeCallback));
    Enqueue(dialog);
}

void OverlayManager::SplashCharacterMessageDialog(CharacterId characterId, const std::string& body,
                                                  bool isKey, Action closeCallback) {
    auto* dialog = Create<CharacterMessageDialog>(_characterMessageTemplate, "CharacterMessageDialog");
    if (!dialog)
        return;
    // The close callback is left empty here because SelfClose carries it; passing it in both
    // places could answer twice.
    dialog->Initialize(characterId, body, isKey, "Dialog-Close", {});
    dialog->SetShowClose(false);
    SelfClose(dialog, SplashDialogTime, std::move(closeCallback));
    Enqueue(dialog);
}

void OverlayManager::ShowCharacterSelectDialog(const std::string& title, const std::string& body,
                                               bool includeSelf, bool selectPlayer, int minSelections,
                                               int maxSelections,
                                               std::function<void(std::vector<Turn>)> okCallback,
                                               bool canCancel, Action cancelCallback,
                                               std::function<bool(CharacterId)> filter) {
    auto* dialog = Create<CharacterSelectDialog>(_characterSelectTemplate, "CharacterSelectDialog");
    if (!dialog)
        return;
    dialog->Initialize(title, body, includeSelf, selectPlayer, minSelections, maxSelections,
                       std::move(okCallback), canCancel, std::move(cancelCallback), std::move(filter));
    Enqueue(dialog);
}

void OverlayManager::ShowCharacterMultiSelectDialog(const std::string& title, const std::string& body,
                                                    bool includeSelf, int numSelections,
                                                    std::function<void(std::vector<Turn>)> okCallback) {
    auto* dialog =
        Create<CharacterMultiSelectDialog>(_characterMultiSelectTemplate, "CharacterMultiSelectDialog");
    if (!dialog)
        return;
    dialog->Initialize(title, body, includeSelf, false, numSelections, std::move(okCallback), {});
    Enqueue(dialog);
}

void OverlayManager::ShowSelectFromDeckDialog(CharacterId deckId, const std::string& prompt,
                                              std::vector<PlayerCardId> deck,
                                              std::function<bool(PlayerCardId)> filter, int numCards,
                                              std::function<void(std::vector<PlayerCardId>)> okCallback,
                                              bool canCancel, Action cancelCallback) {
    auto* dialog = Create<DeckCardSelectionDialog>(_selectFromDeckTemplate, "DeckCardSelectionDialog");
    if (!dialog)
        return;
    // This only schedules the polish step, which Qt runs before the next frame is drawn, so the
    // content set by Initialize below is in place by then.
    dialog->polish();
    dialog->Initialize(deckId, prompt, std::move(deck), std::move(filter), numCards, std::move(okCallback),
                       canCancel, std::move(cancelCallback));
    Enqueue(dialog);
}

void OverlayManager::ShowSelectOptionDialog(CharacterId characterId, const std::string& title,
                                            const std::string& body,
                                            const std::vector<std::string>& optionStrings,
                                            std::function<void(int)> okCallback) {
    auto* dialog = Create<OptionSelectDialog>(_optionSelectTemplate, "OptionSelectDialog");
    if (!dialog)
        return;
    dialog->Initialize(characterId, title, body, optionStrings, std::move(okCallback));
    Enqueue(dialog);
}

void OverlayManager::ShowStuntSelectDialog(const std::string& title, const std::string& body,
                                           std::function<bool(CharacterId)> filter, bool canCancel,
                                           std::function<void(CharacterId)> okCallback,
                                           Action cancelCallback) {
    auto* dialog = Create<StuntCardSelectDialog>(_stuntCardSelectTemplate, "StuntCardSelectDialog");
    if (!dialog)
        return;
    dialog->Initialize(title, body, std::move(filter), std::move(okCallback), canCancel,
                       std::move(cancelCallback));
    Enqueue(dialog);
}

void OverlayManager::ShowPickTalentOverlay(int playerIndex, std::function<void(CharacterId)> callback) {
    auto* overlay = Create<PickTalentOverlay>(_pickTalentTemplate, "PickTalentOverlay");
    if (!overlay)
        return;
    overlay->Initialize(playerIndex, std::move(callback));
    Enqueue(overlay);
}

// The three overloads differ in where the change to the roll comes from: a character's deck and
// card number, a book and card number, or a character's stunt, which has no number. The type of
// the second argument tells the first two apart, so it must not be passed as a plain integer.
void OverlayManager::ShowModifyRollOverlay(CharacterId actorId, CharacterId deckId, int cardId,
                                           std::vector<int> originalRoll, int maxChange,
                                           const std::string& title, const std::string& text,
                                           RollCallback callback) {
    auto* overlay = Create<ModifyRollOverlay>(_modifyRollTemplate, "ModifyRollOverlay");
    if (!overlay)
        return;
    overlay->Initialize(actorId, deckId, cardId, std::move(originalRoll), maxChange, title, text,
                        std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowModifyRollOverlay(CharacterId actorId, BookId bookId, int cardId,
                                           std::vector<int> originalRoll, int maxChange,
                                           const std::string& title, const std::string& text,
                                           RollCallback callback) {
    auto* overlay = Create<ModifyRollOverlay>(_modifyRollTemplate, "ModifyRollOverlay");
    if (!overlay)
        return;
    overlay->Initialize(actorId, bookId, cardId, std::move(originalRoll), maxChange, title, text,
                        std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowModifyRollOverlay(CharacterId actorId, CharacterId stuntCharacter,
                                           std::vector<int> originalRoll, int maxChange,
                                           const std::string& title, const std::string& text,
                                           RollCallback callback) {
    auto* overlay = Create<ModifyRollOverlay>(_modifyRollTemplate, "ModifyRollOverlay");
    if (!overlay)
        return;
    overlay->Initialize(actorId, stuntCharacter, std::move(originalRoll), maxChange, title, text,
                        std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowPassConfirmDialog() {
    auto* dialog = Create<PassConfirmDialog>(_passConfirmTemplate, "PassConfirmDialog");
    if (!dialog)
        return;
    dialog->Initialize();
    Enqueue(dialog);
}

void OverlayManager::ShowConfirmStuntDialog(CharacterId actorId, CharacterId characterId, Action onConfirm) {
    auto* dialog = Create<ConfirmActionDialog>(_confirmActionTemplate, "ConfirmActionDialog");
    if (!dialog)
        return;
    dialog->Initialize(actorId, FormatUi("Play-Confirm-Stunt", {StuntTitle(characterId)}),
                       std::move(onConfirm), &OverlayManager::ToggleConfirmStunt);
    Enqueue(dialog);
}

// The question names the card as {0} and its fate value as {1}. The opt-out box writes to the
// discard option, separate from the one for stunts.
void OverlayManager::ShowConfirmDiscardDialog(CharacterId actorId, CharacterId deckId, int cardId,
                                              Action onConfirm) {
    auto* dialog = Create<ConfirmActionDialog>(_confirmActionTemplate, "ConfirmActionDialog");
    if (!dialog)
        return;
    dialog->Initialize(actorId,
                       FormatUi("Play-Discard-Are-You-Sure",
                                {ActionCardTitle(deckId, cardId), FateTextOfCard(deckId, cardId)}),
                       std::move(onConfirm), &OverlayManager::ToggleConfirmDiscard);
    Enqueue(dialog);
}

void OverlayManager::ShowDiscardDialog(CharacterId actorId, CharacterId deckId, int cardId, int fps,
                                       const std::vector<int>& fpRoll, bool splash, Action callback) {
    auto* overlay = Create<SingleCardOverlay>(_singleCardTemplate, "SingleCardOverlay");
    if (!overlay)
        return;
    std::string text = FormatUi("Play-Discard-" + NumberWord(actorId),
                                {CharacterName(actorId), ActionCardTitle(deckId, cardId), Fate(fps)});
    // The callback goes to one place only: to the overlay when the player closes it, or to
    // SelfClose when it is splashed. It is copied here, so the move below still has something to
    // hand over.
    overlay->SetActionCard(deckId, cardId, UiText("Play-Discard-Title"), text, fpRoll, splash,
                           splash ? Action{} : callback);
    // The time on show follows the animation scale: at a scale of 0.5 the report stays up half as
    // long.
    if (splash)
        SelfClose(overlay, AnimationScale() * SplashDialogTime, std::move(callback));
    Enqueue(overlay);
}

// Reports an action against one target. An unknown character or a card number outside the deck
// shows nothing, and the callback is then not called; the same holds for the other action reports
// below.
void OverlayManager::ShowActionToTargetDialog(CharacterId characterId, int actionId, int targetId, int damage,
                                              Action callback, bool splash) {
    const CharacterDeck* deck = DeckOf(characterId);
    if (!deck || actionId < 0 || actionId >= static_cast<int>(deck->Cards.size()))
        return;
    ActionType type = deck->Cards[static_cast<std::size_t>(actionId)].Type;
    // The card's type selects the texts. An attack by a character whose Number is 1 uses
    // "Play-Attack-Title" as its title and "Play-Attack-Singular" as its sentence.
    std::string base = "Play-" + TypeWord(type);
    std::vector<std::string> arguments = {CharacterName(characterId), ActionCardTitle(characterId, actionId),
                                          TargetCardTitle(targetId)};
    // Only these two types have an amount, which becomes {3}. The sentences for the other types
    // have to manage with {0} to {2}.
    if (type == ActionType::Investigate)
        arguments.push_back(Clues(damage));
    else if (type == ActionType::Attack)
        arguments.push_back(Hits(damage));
    std::string text = FormatUi(base + "-" + NumberWord(characterId), arguments);
    auto* overlay = Create<ActionToTargetOverlay>(_actionToTargetTemplate, "ActionToTargetOverlay");
    if (!overlay)
        return;
    overlay->Initialize(characterId, actionId, targetId, UiText(base + "-Title"), text, splash,
                        splash ? Action{} : callback);
    if (splash)
        SelfClose(overlay, AnimationScale() * SplashDialogTime, std::move(callback));
    Enqueue(overlay);
}

// The common end of the reports with several targets: the callers work out the texts, and this
// shows the acting card with the target cards and settles how the overlay closes.
void OverlayManager::ActionReport(CharacterId characterId, int actionId, const std::vector<int>& targets,
                                  const std::string& title, const std::string& text, Action callback,
                                  bool splash) {
    auto* overlay = Create<ActionToRowOverlay>(_actionToRowTemplate, "ActionToRowOverlay");
    if (!overlay)
        return;
    overlay->Initialize(characterId, actionId, targets, title, text, splash, splash ? Action{} : callback);
    if (splash)
        SelfClose(overlay, AnimationScale() * SplashDialogTime, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowActionToRowDialog(CharacterId characterId, int actionId, TargetRow row,
                                           const std::vector<int>& targets, int damage, Action callback,
                                           bool splash) {
    const CharacterDeck* deck = DeckOf(characterId);
    if (!deck || actionId < 0 || actionId >= static_cast<int>(deck->Cards.size()))
        return;
    ActionType type = deck->Cards[static_cast<std::size_t>(actionId)].Type;
    std::string base = "Play-" + TypeWord(type);
    // The row's name takes the place {2}, where the report on a single target has the card's
    // title. The targets themselves are passed on for display only.
    std::vector<std::string> arguments = {
        CharacterName(characterId), ActionCardTitle(characterId, actionId),
        UiText(row == TargetRow::Upper ? "Play-Upper-Row" : "Play-Lower-Row")};
    if (type == ActionType::Investigate)
        arguments.push_back(Clues(damage));
    else if (type == ActionType::Attack)
        arguments.push_back(Hits(damage));
    ActionReport(characterId, actionId, targets, UiText(base + "-Title"),
                 FormatUi(base + "-" + NumberWord(characterId), arguments), std::move(callback), splash);
}

void OverlayManager::ShowActionToMultipleTargetsDialog(CharacterId characterId, int actionId,
                                                       const std::vector<int>& targets, int damage,
                                                       Action callback, bool splash) {
    const CharacterDeck* deck = DeckOf(characterId);
    if (!deck || actionId < 0 || actionId >= static_cast<int>(deck->Cards.size()))
        return;
    ActionType type = deck->Cards[static_cast<std::size_t>(actionId)].Type;
    std::string base = "Play-" + TypeWord(type);
    std::vector<std::string> arguments = {CharacterName(characterId), ActionCardTitle(characterId, actionId)};
    // The amount comes before the targets here: {2} is what each sentence gives as hits or clues,
    // and the titles start at {3}. Other types name only the character and the card.
    if (type == ActionType::Attack || type == ActionType::Investigate) {
        arguments.push_back(type == ActionType::Attack ? Hits(damage) : Clues(damage));
        for (int target : targets)
            arguments.push_back(TargetCardTitle(target));
    }
    // The number of targets is part of the key, so each count needs its own sentence: three
    // targets attacked by a character whose Number is 1 use "Play-Attack-3-Singular".
    std::string key = base + "-" + std::to_string(targets.size()) + "-" + NumberWord(characterId);
    ActionReport(characterId, actionId, targets, UiText(base + "-Title"), FormatUi(key, arguments),
                 std::move(callback), splash);
}

void OverlayManager::ShowActionDistributedToTargetsDialog(CharacterId characterId, int actionId,
                                                          const std::vector<TargetAndDamage>& targets,
                                                          Action callback, bool splash) {
    const CharacterDeck* deck = DeckOf(characterId);
    if (!deck || actionId < 0 || actionId >= static_cast<int>(deck->Cards.size()))
        return;
    ActionType type = deck->Cards[static_cast<std::size_t>(actionId)].Type;
    std::string base = "Play-" + TypeWord(type) + "-Distribute";
    std::vector<std::string> arguments = {CharacterName(characterId), ActionCardTitle(characterId, actionId)};
    std::vector<int> ids;
    // Each target adds two arguments, its title and its own amount: the first takes {2} and {3},
    // the second {4} and {5}. Types other than an attack are worded as clues.
    for (const TargetAndDamage& target : targets) {
        ids.push_back(target.CardId);
        arguments.push_back(TargetCardTitle(target.CardId));
        arguments.push_back(type == ActionType::Attack ? Hits(target.Damage) : Clues(target.Damage));
    }
    // For two targets attacked by a character whose Number is not 1, this gives
    // "Play-Attack-Distribute-2-Plural".
    std::string key = base + "-" + std::to_string(targets.size()) + "-" + NumberWord(characterId);
    ActionReport(characterId, actionId, ids, UiText(base + "-Title"), FormatUi(key, arguments),
                 std::move(callback), splash);
}

void OverlayManager::ShowDrawFromDiscardOverlay(CharacterId actorId, CharacterId discardPileId,
                                                CharacterId deckId, int cardId, Action callback,
                                                bool splash) {
    std::string text;
    // An undefined pile counts as the actor's own. For the actor's own pile the sentence is chosen
    // by gender; for another character's pile it is chosen by number and also names the owner as
    // {2}.
    if (discardPileId == actorId || discardPileId == CharacterId::Undefined) {
        // The pronoun is the one who draws: the card may come from a partner's pile.
        const CharacterDeck* deck = DeckOf(actorId);
        std::string gender = deck ? EnumName(deck->Gender) : "Irrelevant";
        text = FormatUi("Play-Draw-Discard-" + gender,
                        {CharacterName(actorId), ActionCardTitle(deckId, cardId)});
    } else {
        text =
            FormatUi("Play-Draw-Other-Discard-" + NumberWord(actorId),
                     {CharacterName(actorId), ActionCardTitle(deckId, cardId), CharacterName(discardPileId)});
    }
    auto* overlay = Create<DrawActionOverlay>(_drawActionTemplate, "DrawActionOverlay");
    if (!overlay)
        return;
    overlay->Initialize(deckId, cardId, UiText("Play-Draw-Discard-Title"), text, splash,
                        splash ? Action{} : callback);
    if (splash)
        SelfClose(overlay, AnimationScale() * SplashDialogTime, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowTalentCardOverlay(CharacterId characterId, bool front, Action callback) {
    auto* overlay = Create<ShowCardOverlay>(_showCardTemplate, "ShowCardOverlay");
    if (!overlay)
        return;
    overlay->InitializeForTalentCard(characterId, front, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowStuntCardOverlay(CharacterId characterId, bool front, Action callback) {
    auto* overlay = Create<ShowCardOverlay>(_showCardTemplate, "ShowCardOverlay");
    if (!overlay)
        return;
    overlay->InitializeForStuntCard(characterId, front, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowBookCardOverlay(int cardId, bool front, Action callback) {
    auto* overlay = Create<ShowCardOverlay>(_showCardTemplate, "ShowCardOverlay");
    if (!overlay)
        return;
    overlay->InitializeForBookCard(cardId, front, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowFlipTalentOverlay(CharacterId characterId, bool flipToReady, Action callback) {
    auto* overlay = Create<FlipCardOverlay>(_flipCardTemplate, "FlipCardOverlay");
    if (!overlay)
        return;
    // The first flag chooses the card: true for the talent, false for the stunt. The second then
    // differs in meaning, being "to ready" for a talent and "to back" for a stunt, so the two
    // calls cannot be swapped freely.
    overlay->Initialize(characterId, true, flipToReady, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowFlipStuntOverlay(CharacterId characterId, bool flipToBack, Action callback) {
    auto* overlay = Create<FlipCardOverlay>(_flipCardTemplate, "FlipCardOverlay");
    if (!overlay)
        return;
    overlay->Initialize(characterId, false, flipToBack, std::move(callback));
    Enqueue(overlay);
}

void OverlayManager::ShowFireTalentOverlay(CharacterId characterId, bool canBeUsed) {
    auto* overlay = Create<FireTalentOverlay>(_fireTalentTemplate, "FireTalentOverlay");
    if (!overlay)
        return;
    overlay->Initialize(characterId, canBeUsed);
    Enqueue(overlay);
}

void OverlayManager::ShowCharacterDetailDialog(CharacterId characterId) {
    auto* dialog = Create<CharacterDetailDialog>(_characterDetailTemplate, "CharacterDetailDialog");
    if (!dialog)
        return;
    dialog->polish();
    // Uses the value last given to SetCanUseStunt, which may have been set long before this sheet
    // was opened.
    dialog->SetEnableStunt(_canUseStunt);
    dialog->SetCharacterId(characterId);
    Enqueue(dialog);
}

void OverlayManager::ShowShowdownConfirmDialog() {
    Log::Info("ShowShowdownConfirmDialog");
    Session* session = Session::Instance();
    // The question is only for an active player at this device, in a game still in progress;
    // otherwise the call has no effect.
    if (!session || !session->ActivePlayerIsLocal() || !session->GameState().InProgress)
        return;
    // Each question answered "ready" sends the move once: two queued questions would send it twice.
    if (_showdownConfirm && !_showdownConfirm->IsHiding())
        return;
    const GameState& game = session->GameState();
    std::string kind = game.GameType == GameType::Solitaire ? "Showdown-Verify-Solitaire"
                       : game.GameType == GameType::Hotseat ? "Showdown-Verify-Hotseat"
                                                            : "Showdown-Verify-Network";
    std::string body = UiText("Showdown-Verify-Warning") + " " + UiText(kind);
    std::string ready = UiText(game.GameType == GameType::Hotseat ? "Showdown-Verify-Ready-Plural"
                                                                  : "Showdown-Verify-Ready-Singular");
    QPointer<OverlayManager> self(this);
    // The first button, "unready", has no callback and so leads to no move. Only the second goes
    // on to the decision.
    ShowTextDialog(UiText("Showdown-Start-Showdown"), body, UiText("Showdown-Verify-Unready"), {}, ready,
                   [self] {
                       if (self)
                           self->EnterShowdownDecision();
                   });
    // ShowTextDialog does not return its dialog, so it is found by its place: an empty queue means
    // it was shown at once and is current; otherwise it was added last. With one dialog up and
    // this one waiting behind it, it is the back of the queue.
    _showdownConfirm = _overlayQueue.empty() ? _currentOverlay : _overlayQueue.back();
}

// Either starts the showdown or first polls the other players. The conditions are checked again
// because the turn or the game may have moved on while the question was open.
void OverlayManager::EnterShowdownDecision() {
    Session* session = Session::Instance();
    if (!session || !session->ActivePlayerIsLocal() || !session->GameState().InProgress)
        return;
    const GameState& game = session->GameState();
    // In a local game there is no remote player to poll, so the showdown starts directly.
    if (game.IsLocalGame()) {
        parts::Broadcast(std::make_shared<StartShowdown>());
        return;
    }
    bool twoPlayers = game.NumberOfPlayers == 2;
    auto stuntLeft = [&](int p) {
        const Player& player = game.Players[static_cast<std::size_t>(p)];
        if (player.Characters.empty())
            return false;
        // With two players a stunt left on any of the player's characters counts. With other
        // numbers only the first character is looked at, which is why a player without characters
        // is ruled out above.
        if (twoPlayers) {
            for (const Character& character : player.Characters)
                if (!character.StuntUsed)
                    return true;
            return false;
        }
        return !player.Characters.front().StuntUsed;
    };
    // Looks at the hand of the player's first character; a missing hand counts as an empty one.
    // The cast is there only to call the lookup, and the hand is merely read.
    auto cardsLeft = [&](int p) {
        auto* hand = const_cast<GameState&>(game).GetHandForCharacterId(game.GetCharacterId(p, 0));
        return hand && !hand->empty();
    };
    bool others = false;
    for (int p = 0; p < static_cast<int>(game.Players.size()); ++p)
        if (p != game.ActivePlayerIdx && (stuntLeft(p) || cardsLeft(p)))
            others = true;
    int a = game.ActivePlayerIdx;
    bool localStunt = stuntLeft(a), localCards = cardsLeft(a);
    // A poll needs two things: another player with a stunt or cards left, and something still to
    // spend here, be it fate, a stunt or cards. With no fate, the local stunt used and an empty
    // hand, the showdown starts even if others hold cards. If the others have nothing left, it
    // starts even with 5 fate available.
    if (others && (game.AvailableFate != 0 || localStunt || localCards)) {
        parts::Broadcast(std::make_shared<PollEnterShowdown>());
        Log::Warning("Need to poll other players");
        return;
    }
    Log::Info("Entering showdown: available fate {0} local stunt {1} local cards {2} other cards {3}",
              game.AvailableFate, localStunt, localCards, others);
    parts::Broadcast(std::make_shared<StartShowdown>());
}

} // namespace zelk
