/*
 * Backs the in-game and menu options overlay: it opens sections, passes their control changes on
 * to the app's options, mixer, localization and game service, and closes everything in order.
 * Opening runs from `Init` through `Open`, which calls a section's `Setup`, marks its content
 * active and then calls `Show`; leaving a section calls `Hide`. The handlers change the shared
 * options in memory at once, and the overlay asks the app to save them when it closes. State
 * reaches the scene through `Changed`, so a handler updates its fields first and emits last. The
 * sections keep their own copy of the game-in-progress flag, taken at `Setup`.
 */
#include "options_overlay.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "app/app_manager.h"
#include "app/audio_manager.h"
#include "app/screen_wrangler.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "bug_report_dialog.h"
#include "flow/messages.h"
#include "menu_text.h"
#include "network_section.h"
#include "platform/local_game_service.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/game_log.h"
#include "text/localization.h"
#include "ui/play/play_screen_manager.h"
#include "ui/widgets/localized_text.h"

#include <algorithm>

namespace zelk {

namespace {

// Null while there is no app manager, so callers check it. Most handlers then still update their
// own fields and emit, which keeps the scene responsive, but nothing is stored.
Options* CurrentOptions() {
    AppManager* app = AppManager::Instance();
    return app ? &app->GetOptions() : nullptr;
}

// Used for logging. The names must stay in the order of the section enum: the array's size is
// fixed by `NumSections`, so a new section without a name here would compile and leave a null
// entry.
const char* SectionName(int section) {
    static constexpr std::array<const char*, OptionsOverlay::NumSections> names{
        "Graphics", "Sound", "Network", "Other", "GameServices", "GameLog"};
    return section >= 0 && section < OptionsOverlay::NumSections ? names[static_cast<std::size_t>(section)]
                                                                 : "None";
}

// One overlay per window; the window owns it.
QList<QPointer<OptionsOverlay>>& Overlays() {
    // The entries are guarded pointers because the window deletes its overlay without telling this
    // list; such an entry then reads as null and `ForWindow` sweeps it out.
    static QList<QPointer<OptionsOverlay>> overlays;
    return overlays;
}

} // namespace

// ---- graphics ----

void OptionsSectionGraphics::Setup(bool isGameInProgress) {
    // Without options the fields keep their previous values. The animation speed is not read here
    // but in `Show`.
    _isGameInProgress = isGameInProgress;
    if (const Options* options = CurrentOptions()) {
        _detailCards = options->AlwaysUseDetailedCards;
        _featureCards = options->ShowFeatureCardsOnTable;
    }
    emit Changed();
}

void OptionsSectionGraphics::Show() {
    // The slider shows speed while the app holds a duration scale, so the two mirror each other
    // around 1: a scale of 0.5 reads as speed 1.5. The clamp keeps an out-of-range scale on the
    // slider.
    if (AppManager* app = AppManager::Instance())
        _animationSpeed = std::clamp(2.0 - app->AnimationScale(), MinSpeed, MaxSpeed);
    emit Changed();
}

void OptionsSectionGraphics::OnAnimationSpeedSliderChange(double value) {
    // Clamping comes before the conversion, so the stored scale stays between 2 - `MaxSpeed` and 2
    // - `MinSpeed`. A speed of 1.5 is stored as 0.5, which `Show` turns back into 1.5.
    value = std::clamp(value, MinSpeed, MaxSpeed);
    _animationSpeed = value;
    if (Options* options = CurrentOptions())
        options->AnimationScale = static_cast<float>(2.0 - value);
    emit Changed();
}

void OptionsSectionGraphics::OnDetailCardsChange(bool on) {
    // This choice is fixed during a game; the call returns before the field or the option changes.
    // The feature-card switch below has no such lock.
    if (_isGameInProgress)
        return;
    _detailCards = on;
    if (Options* options = CurrentOptions())
        options->AlwaysUseDetailedCards = on;
    emit Changed();
}

void OptionsSectionGraphics::OnShowFeatureCardsChange(bool on) {
    _featureCards = on;
    if (Options* options = CurrentOptions())
        options->ShowFeatureCardsOnTable = on;
    emit Changed();
}

// ---- sound ----

void OptionsSectionSound::Setup(bool isGameInProgress) {
    _isGameInProgress = isGameInProgress;
    if (const Options* options = CurrentOptions())
        _soundOn = options->SoundOn;
    // While the flag is up the change handlers return at once, so a control that reports back
    // while the state is being set cannot be taken for the player's input and written to the
    // options.
    _suppressEvents = true;
    if (_soundOn)
        EnableSound();
    else
        DisableSound();
    _suppressEvents = false;
    ReadAmbientState();
    emit Changed();
}

void OptionsSectionSound::ReadAmbientState() {
    const Options* options = CurrentOptions();
    if (!options)
        return;
    // 0 is off, 1 the book's own track, 2 shuffle. Off is tested first, so a shuffle flag left
    // over from before does not matter: enabled false with shuffle true still gives 0.
    _ambientState = !options->EnableAmbientAudio ? 0 : options->ShuffleAmbientAudio ? 2 : 1;
}

void OptionsSectionSound::Show() {
    // During a game the ambient audio is left as it is when the section opens. Outside one,
    // shuffling is started here and `Hide` stops it again.
    if (_isGameInProgress)
        return;
    if (AmbientAudioLibrary* ambient = AmbientAudioLibrary::Instance())
        ambient->ShuffleTracks();
}

void OptionsSectionSound::Hide() {
    AmbientAudioLibrary* ambient = AmbientAudioLibrary::Instance();
    const Options* options = CurrentOptions();
    // Outside a game the ambient audio goes with the section. In a game this is where the ambient
    // choice takes effect, since `OnAmbientAudioChanged` only stores it: off stops it, shuffle
    // shuffles, and otherwise the track of the session's book plays, if there is a session.
    if (!_isGameInProgress) {
        if (ambient)
            ambient->StopAmbientAudio();
    } else if (ambient && options) {
        if (!options->EnableAmbientAudio)
            ambient->StopAmbientAudio();
        else if (options->ShuffleAmbientAudio)
            ambient->ShuffleTracks();
        else if (Session* session = Session::Instance())
            ambient->PlayBookTrack(session->GameState().BookId);
    }
    // Checked in and out of a game alike, because the music switch itself only sets the volume to
    // 0 and does not stop the playback.
    if (options && !options->EnableMusic)
        if (MusicLibrary* music = MusicLibrary::Instance())
            music->StopMusic();
}

void OptionsSectionSound::OnSoundToggleChange(bool on) {
    if (_suppressEvents)
        return;
    _soundOn = on;
    // The option must be written before `EnableSound` runs: `EnableMusic` and `EnableEffects`
    // return early while the stored `SoundOn` is false, which would leave their sliders at 0 and
    // locked.
    if (Options* options = CurrentOptions())
        options->SoundOn = on;
    _suppressEvents = true;
    if (on)
        EnableSound();
    else
        DisableSound();
    _suppressEvents = false;
    emit Changed();
}

// Switching sound off shows the sliders at 0 but keeps the stored volumes: switching it on again
// brings them back.
void OptionsSectionSound::EnableSound() {
    const Options* options = CurrentOptions();
    if (!options)
        return;
    // The fields are refilled from the stored volumes, which `DisableSound` does not touch. The
    // mixer is unmuted last, after its volumes are set, so nothing is heard at an old level.
    _master = options->MasterVolume;
    _ambience = options->AmbienceVolume;
    _masterUsable = true;
    EnableMusic();
    EnableEffects();
    if (AudioManager* mixer = AudioManager::Instance()) {
        mixer->SetMasterVolume(options->MasterVolume);
        mixer->SetAmbienceVolume(options->AmbienceVolume);
        mixer->SetMute(false);
    }
}

void OptionsSectionSound::DisableSound() {
    // Only the displayed values drop to 0. Clearing `_masterUsable` locks both the master and the
    // ambience slider, as ambience has no flag of its own.
    _master = 0;
    _ambience = 0;
    _masterUsable = false;
    DisableMusic();
    DisableEffects();
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetMute(true);
}

void OptionsSectionSound::EnableMusic() {
    const Options* options = CurrentOptions();
    // With sound off the switch may still be turned on: the option is stored by the caller, but
    // the slider stays at 0 and locked until `EnableSound` calls this again.
    if (!options || !options->SoundOn)
        return;
    _music = options->MusicVolume;
    _musicUsable = true;
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetMusicVolume(options->MusicVolume);
}

void OptionsSectionSound::DisableMusic() {
    _music = 0;
    _musicUsable = false;
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetMusicVolume(0);
}

void OptionsSectionSound::EnableEffects() {
    const Options* options = CurrentOptions();
    // The same rule as for music: while sound as a whole is off, the effects stay silent and their
    // slider locked.
    if (!options || !options->SoundOn)
        return;
    _effects = options->EffectVolume;
    _effectsUsable = true;
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetSfxVolume(options->EffectVolume);
}

void OptionsSectionSound::DisableEffects() {
    _effects = 0;
    _effectsUsable = false;
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetSfxVolume(0);
}

void OptionsSectionSound::OnMasterVolumeChange(double value) {
    // The usable flag protects the stored volume. With 0.8 stored, switching sound off moves the
    // slider to 0; if the slider reports that 0, it is dropped here, and switching on again brings
    // back 0.8.
    if (_suppressEvents || !_masterUsable)
        return;
    _master = std::clamp(value, 0.0, 1.0);
    if (Options* options = CurrentOptions())
        options->MasterVolume = static_cast<float>(_master);
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetMasterVolume(static_cast<float>(_master));
    emit Changed();
}

void OptionsSectionSound::OnMusicVolumeChange(double value) {
    // Locked by its own flag, which falls when either the music switch or the sound as a whole is
    // turned off.
    if (_suppressEvents || !_musicUsable)
        return;
    _music = std::clamp(value, 0.0, 1.0);
    if (Options* options = CurrentOptions())
        options->MusicVolume = static_cast<float>(_music);
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetMusicVolume(static_cast<float>(_music));
    emit Changed();
}

void OptionsSectionSound::OnAmbienceVolumeChange(double value) {
    // Ambience follows the master's flag, so it can be moved whenever sound is on, whatever the
    // ambient audio choice is.
    if (_suppressEvents || !_masterUsable)
        return;
    _ambience = std::clamp(value, 0.0, 1.0);
    if (Options* options = CurrentOptions())
        options->AmbienceVolume = static_cast<float>(_ambience);
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetAmbienceVolume(static_cast<float>(_ambience));
    emit Changed();
}

void OptionsSectionSound::OnEffectsVolumeChange(double value) {
    if (_suppressEvents || !_effectsUsable)
        return;
    _effects = std::clamp(value, 0.0, 1.0);
    if (Options* options = CurrentOptions())
        options->EffectVolume = static_cast<float>(_effects);
    if (AudioManager* mixer = AudioManager::Instance())
        mixer->SetSfxVolume(static_cast<float>(_effects));
    emit Changed();
}

void OptionsSectionSound::OnMusicToggleChange(bool on) {
    if (_suppressEvents)
        return;
    if (Options* options = CurrentOptions())
        options->EnableMusic = on;
    // Raised around the change so that slider or switch reports caused by it are ignored; it must
    // be lowered again before returning, or the section would stop reacting.
    _suppressEvents = true;
    if (on)
        EnableMusic();
    else
        DisableMusic();
    _suppressEvents = false;
    emit Changed();
}

void OptionsSectionSound::OnEffectsToggleChange(bool on) {
    if (_suppressEvents)
        return;
    if (Options* options = CurrentOptions())
        options->EnableEffects = on;
    _suppressEvents = true;
    if (on)
        EnableEffects();
    else
        DisableEffects();
    _suppressEvents = false;
    emit Changed();
}

void OptionsSectionSound::OnAmbientAudioChanged(int value) {
    Log::Info("Ambient audio changed to {0} suppressed={1}", value, _suppressEvents);
    if (_suppressEvents)
        return;
    // The choice is refused as a whole without options, so the displayed state cannot drift from
    // the stored one.
    Options* options = CurrentOptions();
    if (!options)
        return;
    switch (value) {
    // Shuffle is left as it was, because `ReadAmbientState` and `Hide` both look at the enabled
    // flag first.
    case 0: options->EnableAmbientAudio = false; break;
    case 1:
        options->EnableAmbientAudio = true;
        options->ShuffleAmbientAudio = false;
        break;
    case 2:
        options->EnableAmbientAudio = true;
        options->ShuffleAmbientAudio = true;
        break;
    // An unknown value changes nothing, neither the options nor the displayed state.
    default: return;
    }
    _ambientState = value;
    emit Changed();
}

// ---- general ----

void OptionsSectionOther::Setup(bool isGameInProgress) {
    _isGameInProgress = isGameInProgress;
    // The overlay calls `Setup` each time the section opens, and the lists below are appended to,
    // so without this check every opening would add the languages once more.
    if (_languageSetup)
        return;
    _languageSetup = true;
    if (LocalizationManager* localization = LocalizationManager::Instance())
        for (const SupportedLanguage& language : localization->SupportedLanguages()) {
            // The two lists run in parallel: the index picked among the display names is used by
            // `OnLanguageChange` to find the locale.
            _languages << QString::fromStdString(language.DisplayName);
            _locales << QString::fromStdString(language.Locale);
        }
}

void OptionsSectionOther::ReadLanguage() {
    if (LocalizationManager* localization = LocalizationManager::Instance())
        _languageIndex = localization->LocaleIndex();
}

void OptionsSectionOther::Show() {
    // Held up while the language and the autodetect switch are read, so that a report from their
    // controls in between does not set a language.
    _suppressEvents = true;
    ReadLanguage();
    if (const Options* options = CurrentOptions())
        _autoLanguage = options->AutodetectLanguage;
    _suppressEvents = false;
    emit Changed();
}

QVariantList OptionsSectionOther::Switches() const {
    QVariantList list;
    const Options* options = CurrentOptions();
    if (!options)
        return list;
    // The entries' order is a contract with `OnSwitchChange`, which gets back only the position.
    // Position 3, for instance, is `Opt-Confirm-Discard` here and sets `ConfirmDiscard` there, so
    // a new switch must be added in both places.
    auto entry = [&list](const char* key, bool on) {
        QVariantMap map;
        map["key"] = QString::fromLatin1(key);
        map["on"] = on;
        list << map;
    };
    entry("Opt-Show-Setup-Dialog", options->ShowPlanningInstructions);
    entry("Opt-Show-Action-Notification", options->ShowActionNotification);
    entry("Opt-Confirm-Action-Notification", options->ConfirmActionNotifications);
    entry("Opt-Confirm-Discard", options->ConfirmDiscard);
    entry("Opt-Confirm-Stunt", options->ConfirmStunt);
    return list;
}

void OptionsSectionOther::OnSwitchChange(int index, bool on) {
    Options* options = CurrentOptions();
    // Positions outside 0 to 4 fall to the default case and return without a signal.
    if (!options || _suppressEvents)
        return;
    switch (index) {
    case 0: options->ShowPlanningInstructions = on; break;
    case 1: options->ShowActionNotification = on; break;
    case 2: options->ConfirmActionNotifications = on; break;
    case 3: options->ConfirmDiscard = on; break;
    case 4: options->ConfirmStunt = on; break;
    default: return;
    }
    emit Changed();
}

void OptionsSectionOther::OnAutoLanguageChange(bool on) {
    if (_suppressEvents || _isGameInProgress)
        return;
    _suppressEvents = true;
    _autoLanguage = on;
    // The option is set before the localization is reset, and the index is read after it, so that
    // the language list shows what the manager settled on under the new setting.
    if (Options* options = CurrentOptions())
        options->AutodetectLanguage = on;
    if (LocalizationManager::Initialized())
        LocalizationManager::Reset();
    ReadLanguage();
    _suppressEvents = false;
    emit Changed();
    // Comes last, after the suppression has ended and the fields are current: the callback is the
    // overlay's `Relocalize`, which makes the open scenes fetch their texts again.
    if (_relocalize)
        _relocalize();
}

void OptionsSectionOther::OnLanguageChange(int index) {
    // The index comes from the scene, so both ends are checked before it reaches `_locales`; -1,
    // as a list with no selection gives, is ignored.
    if (_suppressEvents || !LanguageUsable() || index < 0 || index >= _locales.size())
        return;
    if (Options* options = CurrentOptions())
        options->Locale = _locales[index].toStdString();
    if (LocalizationManager::Initialized())
        LocalizationManager::Reset();
    // The index is taken from the manager rather than from the argument, so the list shows the
    // language really in use if the chosen one was not taken up.
    ReadLanguage();
    emit Changed();
    if (_relocalize)
        _relocalize();
}

// ---- the game service ----

OptionsGameService::OptionsGameService(QObject* parent) : QObject(parent) {
    // Sign-in can change without a click here, so the section listens. The state is asked again
    // rather than taken from the signal, and a sign-out also closes the achievements, which belong
    // to the account. Passing `this` as context ends the connection with the object.
    connect(&LocalGameService::Instance(), &LocalGameService::SignedInChanged, this, [this](bool) {
        if (!SignedIn())
            _achievementsShown = false;
        emit Changed();
    });
}

bool OptionsGameService::SignedIn() const {
    return LocalGameService::Instance().SignedIn();
}

QString OptionsGameService::UserName() const {
    return LocalGameService::Instance().UserName();
}

QString OptionsGameService::SignInOutKey() const {
    return SignedIn() ? QStringLiteral("Opt-Button-GameService-SignOut")
                      : QStringLiteral("Opt-Button-GameService-SignIn");
}

void OptionsGameService::Show() {
    emit Changed();
}

void OptionsGameService::Hide() {
    _achievementsShown = false;
    emit Changed();
}

bool OptionsGameService::HandleBackButton() {
    // True tells the overlay that the key is used up: with the achievements open, the first press
    // closes them and the next one closes the overlay.
    if (!_achievementsShown)
        return false;
    CloseAchievements();
    return true;
}

void OptionsGameService::OnSignInOut() {
    // A second click while an answer is pending is ignored, so two sign-ins do not run side by
    // side.
    if (_signingIn)
        return;
    LocalGameService& service = LocalGameService::Instance();
    if (service.SignedIn()) {
        service.SignOut();
        _achievementsShown = false;
        emit Changed();
        return;
    }
    // Set before the call to the service, so an answer that arrives at once, inside `SignIn`,
    // finds the flag up and can clear it.
    _signingIn = true;
    int request = ++_request;
    emit Changed();
    // The answer may come after the section is gone or after a newer request. The guarded pointer
    // covers the first, the number the second: an answer for request 3 is dropped once `_request`
    // is 4.
    service.SignIn(QString(), [guard = QPointer<OptionsGameService>(this), request](bool result) {
        if (guard && guard->_request == request)
            guard->OnAuthenticated(result);
    });
}

void OptionsGameService::OnAuthenticated(bool result) {
    // Cleared on success and failure alike, which makes the button react again. Whether the player
    // is signed in is not recorded here but asked from the service.
    _signingIn = false;
    if (!result)
        Log::Warning("Signing in to the game service failed");
    emit Changed();
}

void OptionsGameService::OnViewAchievements() {
    if (!AchievementsUsable())
        return;
    // The counter is shared with signing in. Two quick clicks make two requests, and only the
    // later one's list is taken.
    int request = ++_request;
    LocalGameService::Instance().LoadAchievements([guard = QPointer<OptionsGameService>(this),
                                                   request](const QList<ServiceAchievement>& list) {
        if (!guard || guard->_request != request)
            return;
        // The list is rebuilt for each answer, otherwise a second viewing would show the entries
        // twice.
        guard->_achievements.clear();
        for (const ServiceAchievement& achievement : list) {
            QVariantMap entry;
            entry["id"] = achievement.Id;
            // The texts are looked up by a key built from the id, so an achievement needs a
            // `-Title` and a `-Desc` text of its own.
            entry["title"] = MenuLookup::Ui(("Achievement-" + achievement.Id + "-Title").toStdString());
            entry["description"] = MenuLookup::Ui(("Achievement-" + achievement.Id + "-Desc").toStdString());
            entry["progress"] = achievement.Progress;
            entry["completed"] = achievement.Completed;
            entry["completedAt"] =
                achievement.CompletedAt.isValid()
                    ? QLocale().toString(achievement.CompletedAt.date(), QLocale::ShortFormat)
                    : QString();
            guard->_achievements << entry;
        }
        // An empty answer leaves the panel closed, so the back key is not spent on closing an
        // empty list.
        guard->_achievementsShown = !guard->_achievements.isEmpty();
        emit guard->Changed();
    });
}

void OptionsGameService::CloseAchievements() {
    if (!_achievementsShown)
        return;
    _achievementsShown = false;
    emit Changed();
}

// ---- the game log ----

void OptionsSectionGameLog::Show() {
    RichTextStyle style;
    style.PixelSize = 28;
    // Starts from the log's full contents, so lines written while the section was hidden are there
    // as well; clearing first keeps them from appearing twice.
    _lines.clear();
    for (const std::string& line : zelk::GameLog::Instance().Messages())
        _lines << ToRichText(QString::fromStdString(line), style);
    // Later lines are appended as they come. The style is captured by value because the handler
    // outlives this call.
    _listening = zelk::GameLog::Instance().OnLogMessage.Connect([this, style](const std::string& line) {
        _lines << ToRichText(QString::fromStdString(line), style);
        emit Changed();
    });
    emit Changed();
}

void OptionsSectionGameLog::Hide() {
    // Stops listening before the lines go, so that a hidden section does not go on collecting
    // text.
    _listening.Disconnect();
    _lines.clear();
    emit Changed();
}

// ---- the overlay ----

OptionsOverlay::OptionsOverlay(QQuickWindow* window)
    : QObject(window),
      _window(window),
      _graphics(new OptionsSectionGraphics(this)),
      _sound(new OptionsSectionSound(this)),
      _other(new OptionsSectionOther([this] { Relocalize(); }, this)),
      _network(new OptionsSectionNetwork(this)),
      _gameService(new OptionsGameService(this)),
      _gameLog(new OptionsSectionGameLog(this)),
      _bugReport(new BugReportDialog(this)) {
    // The scene must be made by the window's own engine. The content item is asked first and the
    // window second, as either may be the one tied to an engine.
    QQmlEngine* engine = qmlEngine(window->contentItem());
    if (!engine)
        engine = qmlEngine(window);
    if (!engine) {
        Log::Error("The options overlay has no QML engine to make its scene with");
        return;
    }
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Zelk/Screens/options/OptionsOverlayView.qml")));
    // The overlay is handed over as an initial property, so the scene's bindings find it from the
    // start and not only after creation.
    QObject* made = component.createWithInitialProperties({{"overlay", QVariant::fromValue(this)}});
    _view = qobject_cast<QQuickItem*>(made);
    if (!_view) {
        Log::Error("The options overlay's scene failed: {0}", component.errorString().toStdString());
        // Covers both failures: nothing was made, where deleting null does nothing, or something
        // was made that is not an item and has no owner yet.
        delete made;
        return;
    }
    // Two different parents: the object parent ties the view's life to the overlay, while the
    // parent item decides where it is drawn. The high z puts it above siblings in the window with
    // a lower one.
    _view->setParent(this);
    _view->setParentItem(window->contentItem());
    _view->setZ(100);
}

OptionsOverlay* OptionsOverlay::Existing(QQuickWindow* window) {
    for (const QPointer<OptionsOverlay>& overlay : Overlays())
        if (overlay && overlay->_window == window)
            return overlay;
    return nullptr;
}

OptionsOverlay* OptionsOverlay::ForWindow(QQuickWindow* window) {
    if (!window)
        return nullptr;
    if (OptionsOverlay* overlay = Existing(window))
        return overlay;
    // Entries of closed windows are swept out just before one is added, which keeps the list from
    // growing as windows come and go.
    Overlays().removeAll(nullptr);
    auto* overlay = new OptionsOverlay(window);
    Overlays() << overlay;
    return overlay;
}

// Gives null for a number that is no section; callers use that as their range check. A new section
// needs a case here, a name in `SectionName` and a key in `Tabs`.
IOptionsSection* OptionsOverlay::SectionContent(int section) const {
    switch (section) {
    case Graphics: return _graphics;
    case Sound: return _sound;
    case Network: return _network;
    case Other: return _other;
    case GameServices: return _gameService;
    case GameLog: return _gameLog;
    default: return nullptr;
    }
}

void OptionsOverlay::Init(bool isGameInProgress, OptionsSection defaultSection) {
    _isGameInProgress = isGameInProgress;
    _initialSection = defaultSection;
    // Every flag is cleared first, since the same overlay serves both menus and games and would
    // otherwise keep tabs from its previous use.
    for (auto& section : _sections)
        section.Active = false;
    _sections[Graphics].Active = true;
    _sections[Sound].Active = true;
    _sections[Other].Active = true;
    _sections[GameServices].Active = true;
    _sections[GameLog].Active = isGameInProgress;
    // Signing in or out is for the menus: a game in progress keeps the account it started with.
    _sections[Network].Active = !isGameInProgress;

    Session* session = Session::Instance();
    // A tutorial cannot be resigned. With no session there is no tutorial to find, so the
    // game-in-progress flag alone decides.
    _resignShown = isGameInProgress && !(session && session->GameState().IsTutorial);
    _opaque = !isGameInProgress;
    // The section asked for gets its tab even where the rules above left it out: opening outside a
    // game at `GameLog` turns that tab back on. An unknown section falls back to `Graphics`.
    if (SectionContent(defaultSection))
        _sections[static_cast<std::size_t>(defaultSection)].Active = true;
    else
        _initialSection = Graphics;
    Open();
}

void OptionsOverlay::InitForSection(OptionsSection visibleSection, bool opaque) {
    Init(false, visibleSection);
    // Set after `Init`, which has just made the overlay opaque for a menu; the second signal is
    // needed because `Open` has already sent one with the old value.
    _opaque = opaque;
    emit Changed();
}

void OptionsOverlay::Open() {
    // A second opening while shown starts afresh from the sections' stored state.
    for (int i = 0; i < NumSections; ++i)
        if (_sections[static_cast<std::size_t>(i)].ContentActive)
            if (IOptionsSection* content = SectionContent(i))
                content->Hide();
    for (auto& section : _sections)
        section.ContentActive = false;
    _confirmResignShown = false;
    // The back key handler and the screen connection are made once per showing. Reopening while
    // shown skips this, so one key press does not run two handlers and the old token is not lost.
    if (!_showing) {
        _showing = true;
        if (AppManager* app = AppManager::Instance())
            _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
        // A screen that changes behind it (the game ended) closes it: its resign button and game log
        // belong to the screen it was opened on, and the next screen's back key must not hide under it.
        if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
            _screenChange =
                connect(wrangler, &ScreenWrangler::ActiveScreenChanged, this, [this] { OnCloseButton(); });
    }
    Log::Info(_started ? "Showing initial section {0}" : "Start: showing initial section {0}",
              SectionName(_initialSection));
    _started = true;
    _shown = _initialSection;
    auto& def = _sections[static_cast<std::size_t>(_initialSection)];
    if (IOptionsSection* content = SectionContent(_initialSection)) {
        // `Setup` must come before `Show`, whose work may depend on the game flag that `Setup`
        // stores; the sound section is one that does.
        content->Setup(_isGameInProgress);
        def.ContentActive = true;
        content->Show();
    }
    emit Changed();
}

QVariantList OptionsOverlay::Tabs() const {
    static constexpr std::array<const char*, NumSections> keys{"Opt-Tab-Graphics",     "Opt-Tab-Sound",
                                                               "Opt-Tab-Network",      "Opt-Tab-Other",
                                                               "Opt-Tab-GameServices", "Opt-Tab-GameLog"};
    QVariantList tabs;
    // Tabs carry the section's own number, not their place in the list: with `Network` left out,
    // `Other` is the third tab but still reports 3.
    for (int i = 0; i < NumSections; ++i) {
        if (!_sections[static_cast<std::size_t>(i)].Active)
            continue;
        QVariantMap tab;
        tab["section"] = i;
        tab["key"] = QString::fromLatin1(keys[static_cast<std::size_t>(i)]);
        tabs << tab;
    }
    return tabs;
}

void OptionsOverlay::OnSectionToggle(int section, bool on) {
    if (section < 0 || section >= NumSections)
        return;
    auto& def = _sections[static_cast<std::size_t>(section)];
    IOptionsSection* content = SectionContent(section);
    // Switching on an inactive section falls through to the other branch, which closes its content
    // if it is still open.
    if (on && def.Active && content) {
        content->Setup(_isGameInProgress);
        def.ContentActive = true;
        content->Show();
        _shown = section;
    } else if (def.ContentActive) {
        if (content)
            content->Hide();
        def.ContentActive = false;
        // -1 means that no section is shown. It is set only if the closed section was the current
        // one, so a late switch-off of another leaves `_shown` alone.
        if (_shown == section)
            _shown = -1;
    }
    emit Changed();
}

void OptionsOverlay::SelectSection(int section) {
    if (!_showing || section == _shown || section < 0 || section >= NumSections ||
        !_sections[static_cast<std::size_t>(section)].Active)
        return;
    // The old section is hidden before the new one is set up, so its clean-up, such as stopping
    // audio, cannot undo what the new one starts.
    if (_shown >= 0)
        OnSectionToggle(_shown, false);
    OnSectionToggle(section, true);
}

void OptionsOverlay::OnCloseButton() {
    // Makes closing repeatable: the close button, the back key and a screen change all lead here,
    // and a second call does nothing.
    if (!_showing)
        return;
    for (int i = 0; i < NumSections; ++i) {
        auto& def = _sections[static_cast<std::size_t>(i)];
        if (!def.ContentActive)
            continue;
        if (IOptionsSection* content = SectionContent(i))
            content->Hide();
        def.ContentActive = false;
    }
    _shown = -1;
    // A failed write is logged there; the overlay closes all the same.
    if (AppManager* app = AppManager::Instance())
        app->SaveOptions();
    Deactivate();
}

void OptionsOverlay::Deactivate() {
    // The connection is dropped so that screen changes after closing do not call back in; the next
    // `Open` makes a new one.
    disconnect(_screenChange);
    _showing = false;
    _confirmResignShown = false;
    // The report form goes with the overlay, whichever way it closes: left open it would hide,
    // keep the back key and come back at the next opening.
    _bugReport->OnCancelBugReport();
    // 0 stands for no handler registered, so a token is given back once and then forgotten.
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
    _backToken = 0;
    emit Changed();
}

void OptionsOverlay::BackButtonHandler() {
    // The innermost thing open takes the key: first the resign question, then a section that has
    // something of its own to close, and last the overlay itself.
    if (_confirmResignShown) {
        OnCancelResignGame();
        return;
    }
    for (int i = 0; i < NumSections; ++i)
        if (_sections[static_cast<std::size_t>(i)].ContentActive)
            if (IOptionsSection* content = SectionContent(i); content && content->HandleBackButton())
                return;
    OnCloseButton();
}

void OptionsOverlay::OnResignGame() {
    // This only raises the question; the game is given up in `OnConfirmResignGame`, which refuses
    // to run unless the question is up.
    if (!_resignShown)
        return;
    _confirmResignShown = true;
    emit Changed();
}

void OptionsOverlay::OnCancelResignGame() {
    _confirmResignShown = false;
    emit Changed();
}

void OptionsOverlay::OnConfirmResignGame() {
    if (!_confirmResignShown)
        return;
    // The message goes out before the overlay closes and the screen fades. Without a session or
    // bridge it is skipped, yet the player still leaves for the defeat screen.
    if (Session* session = Session::Instance())
        if (Bridge* bridge = session->Bridge())
            bridge->BroadcastMessage(std::make_shared<PlayerResigned>());
    _confirmResignShown = false;
    // Leaving by resigning is a way of closing too: what was changed before is kept.
    OnCloseButton();
    // Comes after closing, so the screen change it brings finds the overlay already down and
    // disconnected.
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::Defeat);
}

void OptionsOverlay::OnReportBug() {
    if (ReportBugShown())
        _bugReport->Open();
}

// The unnamed number plays no part in the lookup; a binding can pass a changing value, such as the
// text revision, to have its text fetched again.
QString OptionsOverlay::text(const QString& key, int) const {
    return MenuLookup::Ui(key.toStdString());
}

QString OptionsOverlay::Version() const {
    QString version = QCoreApplication::applicationVersion();
#ifdef ZELK_VERSION
    // The version built in stands in only when the application has not set one.
    if (version.isEmpty())
        version = QStringLiteral(ZELK_VERSION);
#endif
    return MenuLookup::Ui("Opt-Version").replace(QStringLiteral("{0}"), version);
}

void OptionsOverlay::Relocalize() {
    // Raised before the signal, so that whoever reads the revision in response sees the new
    // number.
    ++_textRevision;
    emit TextsChanged();
    // Every scene's own localized texts take the new language too.
    if (_window)
        for (LocalizedText* text : _window->contentItem()->findChildren<LocalizedText*>())
            text->Localize();
}

// ---- hooks ----

OptionsOverlay* OptionsOverlay::ForScreen() {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    // Without a wrangler or a current screen there is no window to open on; the caller gets null
    // and leaves it at that.
    QQuickItem* screen = wrangler ? wrangler->Screen() : nullptr;
    return screen ? ForWindow(screen->window()) : nullptr;
}

void RegisterOptionsOverlay() {
    // The play screen reaches the overlay through this hook. One call opens or closes it, and
    // opening passes true because it is used from a running game.
    PlayScreenManager::ToggleOptionsOverlay = [] {
        OptionsOverlay* overlay = OptionsOverlay::ForScreen();
        if (!overlay)
            return;
        if (overlay->Showing())
            overlay->OnCloseButton();
        else
            overlay->Init(true, OptionsOverlay::Graphics);
    };
}

} // namespace zelk

namespace zelk {

// Has to run before any of these scenes is loaded by name and before the play screen uses its
// options hook.
void RegisterOptionScenes() {
    const QString root = QStringLiteral("qrc:/qt/qml/Zelk/Screens/");
    SceneLoader::Register("Credits", QUrl(root + "manual/Credits.qml"));
    SceneLoader::Register("Manual", QUrl(root + "manual/Manual.qml"));
    SceneLoader::Register("Card Browser", QUrl(root + "browser/CardBrowser.qml"));
    RegisterOptionsOverlay();
}

} // namespace zelk
