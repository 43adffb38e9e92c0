// The options overlay: the app's one settings window, opened over the start menu, the play screen
// and the end screens. A row of tabs shows one section at a time (display, sound, account,
// general, achievements, the running game's log); every control writes straight into the
// player's options and, where it matters at once, into the mixer or the localization. In a game it
// also offers resigning.
//
// Choices:
// - One overlay per window, made on first use and kept: `ForWindow` makes it and its scene.
// - There is one way to close it, `OnCloseButton`: it hides the shown section and writes the
//   options file. The close button, the back key, the play screen's options button (a second press)
//   and resigning all take it, so no closing path loses a changed setting.
// - The account section is offered outside a game only.
#pragma once

#include "base/signal.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace zelk {

class AppManager;
class BugReportDialog;
class OptionsSectionNetwork;

// What every section does when its tab goes on and off.
class IOptionsSection {
public:
    virtual ~IOptionsSection() = default;
    virtual void Setup(bool isGameInProgress) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // True when the section used the back key itself.
    virtual bool HandleBackButton() = 0;
};

// Animation speed, detailed cards and the feature cards on the table.
class OptionsSectionGraphics : public QObject, public IOptionsSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the options overlay")
    Q_PROPERTY(double animationSpeed READ AnimationSpeed NOTIFY Changed)
    Q_PROPERTY(bool detailCards READ DetailCards NOTIFY Changed)
    Q_PROPERTY(bool detailCardsUsable READ DetailCardsUsable NOTIFY Changed)
    Q_PROPERTY(bool featureCards READ FeatureCards NOTIFY Changed)
    Q_PROPERTY(double sliderMin READ SliderMin CONSTANT)
    Q_PROPERTY(double sliderMax READ SliderMax CONSTANT)

public:
    // The slider runs the other way from the scale: further right is faster.
    static constexpr double MinSpeed = 0.5, MaxSpeed = 1.5;

    using QObject::QObject;
    void Setup(bool isGameInProgress) override;
    void Show() override;
    void Hide() override {}
    bool HandleBackButton() override { return false; }

    Q_INVOKABLE void OnAnimationSpeedSliderChange(double value);
    Q_INVOKABLE void OnDetailCardsChange(bool on);
    Q_INVOKABLE void OnShowFeatureCardsChange(bool on);

    double AnimationSpeed() const { return _animationSpeed; }
    bool DetailCards() const { return _detailCards; }
    bool DetailCardsUsable() const { return !_isGameInProgress; }
    bool FeatureCards() const { return _featureCards; }
    double SliderMin() const { return MinSpeed; }
    double SliderMax() const { return MaxSpeed; }

signals:
    void Changed();

private:
    bool _isGameInProgress = false;
    double _animationSpeed = 1;
    bool _detailCards = false;
    bool _featureCards = true;
};

// Sound on and off, the four volumes and the town sounds' cycle (off, this book, shuffle).
class OptionsSectionSound : public QObject, public IOptionsSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the options overlay")
    Q_PROPERTY(bool soundOn READ SoundOn NOTIFY Changed)
    Q_PROPERTY(double masterVolume READ MasterVolume NOTIFY Changed)
    Q_PROPERTY(double musicVolume READ MusicVolume NOTIFY Changed)
    Q_PROPERTY(double ambienceVolume READ AmbienceVolume NOTIFY Changed)
    Q_PROPERTY(double effectsVolume READ EffectsVolume NOTIFY Changed)
    Q_PROPERTY(bool masterUsable READ MasterUsable NOTIFY Changed)
    Q_PROPERTY(bool musicUsable READ MusicUsable NOTIFY Changed)
    Q_PROPERTY(bool effectsUsable READ EffectsUsable NOTIFY Changed)
    Q_PROPERTY(int ambientState READ AmbientState NOTIFY Changed)

public:
    using QObject::QObject;
    void Setup(bool isGameInProgress) override;
    void Show() override;
    void Hide() override;
    bool HandleBackButton() override { return false; }

    Q_INVOKABLE void OnSoundToggleChange(bool on);
    Q_INVOKABLE void OnMasterVolumeChange(double value);
    Q_INVOKABLE void OnMusicVolumeChange(double value);
    Q_INVOKABLE void OnAmbienceVolumeChange(double value);
    Q_INVOKABLE void OnEffectsVolumeChange(double value);
    Q_INVOKABLE void OnMusicToggleChange(bool on);
    Q_INVOKABLE void OnEffectsToggleChange(bool on);
    // 0 off, 1 the book's track, 2 shuffled (the scene's cycle button steps through them).
    Q_INVOKABLE void OnAmbientAudioChanged(int value);

    bool SoundOn() const { return _soundOn; }
    double MasterVolume() const { return _master; }
    double MusicVolume() const { return _music; }
    double AmbienceVolume() const { return _ambience; }
    double EffectsVolume() const { return _effects; }
    bool MasterUsable() const { return _masterUsable; }
    bool MusicUsable() const { return _musicUsable; }
    bool EffectsUsable() const { return _effectsUsable; }
    int AmbientState() const { return _ambientState; }

signals:
    void Changed();

private:
    void EnableSound();
    void DisableSound();
    void EnableMusic();
    void DisableMusic();
    void EnableEffects();
    void DisableEffects();
    void ReadAmbientState();

    bool _isGameInProgress = false;
    bool _suppressEvents = false;
    bool _soundOn = true;
    double _master = 0, _music = 0, _ambience = 0, _effects = 0;
    bool _masterUsable = true, _musicUsable = true, _effectsUsable = true;
    int _ambientState = 0;
};

// The language and the five confirmations.
class OptionsSectionOther : public QObject, public IOptionsSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the options overlay")
    Q_PROPERTY(bool autoLanguage READ AutoLanguage NOTIFY Changed)
    Q_PROPERTY(bool autoLanguageUsable READ AutoLanguageUsable NOTIFY Changed)
    Q_PROPERTY(QStringList languages READ Languages NOTIFY Changed)
    Q_PROPERTY(int languageIndex READ LanguageIndex NOTIFY Changed)
    Q_PROPERTY(bool languageUsable READ LanguageUsable NOTIFY Changed)
    Q_PROPERTY(QVariantList switches READ Switches NOTIFY Changed)

public:
    explicit OptionsSectionOther(std::function<void()> relocalize, QObject* parent = nullptr)
        : QObject(parent), _relocalize(std::move(relocalize)) {}
    void Setup(bool isGameInProgress) override;
    void Show() override;
    void Hide() override {}
    bool HandleBackButton() override { return false; }

    Q_INVOKABLE void OnAutoLanguageChange(bool on);
    Q_INVOKABLE void OnLanguageChange(int index);
    // The five switches, in the order of `switches`: planning notice, own play reports, waiting
    // on each report, asking before a discard, asking before a stunt.
    Q_INVOKABLE void OnSwitchChange(int index, bool on);

    bool AutoLanguage() const { return _autoLanguage; }
    bool AutoLanguageUsable() const { return !_isGameInProgress; }
    QStringList Languages() const { return _languages; }
    int LanguageIndex() const { return _languageIndex; }
    bool LanguageUsable() const { return !_isGameInProgress && !_autoLanguage; }
    QVariantList Switches() const;

signals:
    void Changed();

private:
    void ReadLanguage();

    std::function<void()> _relocalize;
    bool _isGameInProgress = false;
    bool _suppressEvents = false;
    bool _languageSetup = false;
    bool _autoLanguage = true;
    QStringList _languages;
    QStringList _locales;
    int _languageIndex = 0;
};

// The device's game service: signing in and out, and the list of the 24 achievements.
class OptionsGameService : public QObject, public IOptionsSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the options overlay")
    Q_PROPERTY(bool signedIn READ SignedIn NOTIFY Changed)
    Q_PROPERTY(bool signingIn READ SigningIn NOTIFY Changed)
    Q_PROPERTY(QString userName READ UserName NOTIFY Changed)
    Q_PROPERTY(QString signInOutKey READ SignInOutKey NOTIFY Changed)
    Q_PROPERTY(bool achievementsUsable READ AchievementsUsable NOTIFY Changed)
    Q_PROPERTY(bool achievementsShown READ AchievementsShown NOTIFY Changed)
    Q_PROPERTY(QVariantList achievements READ AchievementList NOTIFY Changed)

public:
    explicit OptionsGameService(QObject* parent = nullptr);
    void Setup(bool) override {}
    void Show() override;
    void Hide() override;
    // The achievements list closes first.
    bool HandleBackButton() override;

    Q_INVOKABLE void OnSignInOut();
    Q_INVOKABLE void OnViewAchievements();
    Q_INVOKABLE void CloseAchievements();

    bool SignedIn() const;
    bool SigningIn() const { return _signingIn; }
    QString UserName() const;
    QString SignInOutKey() const;
    bool AchievementsUsable() const { return SignedIn() && !_signingIn; }
    bool AchievementsShown() const { return _achievementsShown; }
    QVariantList AchievementList() const { return _achievements; }

signals:
    void Changed();

private:
    void OnAuthenticated(bool result);

    bool _signingIn = false;
    bool _achievementsShown = false;
    QVariantList _achievements;
    int _request = 0; // answers to an older request are dropped
};

// The running game's log, kept up to date while shown.
class OptionsSectionGameLog : public QObject, public IOptionsSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the options overlay")
    Q_PROPERTY(QStringList lines READ Lines NOTIFY Changed)

public:
    using QObject::QObject;
    void Setup(bool) override {}
    void Show() override;
    void Hide() override;
    bool HandleBackButton() override { return false; }
    QStringList Lines() const { return _lines; }

signals:
    void Changed();

private:
    QStringList _lines;
    Connection _listening;
};

class OptionsOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ForWindow")
    Q_PROPERTY(bool showing READ Showing NOTIFY Changed)
    Q_PROPERTY(bool opaque READ Opaque NOTIFY Changed)
    Q_PROPERTY(bool isGameInProgress READ IsGameInProgress NOTIFY Changed)
    Q_PROPERTY(int section READ Section NOTIFY Changed)
    Q_PROPERTY(QVariantList tabs READ Tabs NOTIFY Changed)
    Q_PROPERTY(bool resignShown READ ResignShown NOTIFY Changed)
    Q_PROPERTY(bool confirmResignShown READ ConfirmResignShown NOTIFY Changed)
    Q_PROPERTY(bool reportBugShown READ ReportBugShown NOTIFY Changed)
    Q_PROPERTY(zelk::BugReportDialog* bugReport READ BugReport CONSTANT)
    Q_PROPERTY(QString version READ Version CONSTANT)
    // Rises at every change of language: texts that depend on it look up their words again.
    Q_PROPERTY(int textRevision READ TextRevision NOTIFY TextsChanged)
    Q_PROPERTY(zelk::OptionsSectionGraphics* graphics READ GraphicsSection CONSTANT)
    Q_PROPERTY(zelk::OptionsSectionSound* sound READ SoundSection CONSTANT)
    Q_PROPERTY(zelk::OptionsSectionOther* other READ OtherSection CONSTANT)
    Q_PROPERTY(zelk::OptionsSectionNetwork* network READ NetworkSection CONSTANT)
    Q_PROPERTY(zelk::OptionsGameService* gameService READ GameServiceSection CONSTANT)
    Q_PROPERTY(zelk::OptionsSectionGameLog* gameLog READ GameLogSection CONSTANT)

public:
    enum OptionsSection { Graphics = 0, Sound, Network, Other, GameServices, GameLog, NumSections };
    Q_ENUM(OptionsSection)

    // The overlay of `window`, made with its scene on first use and kept as long as the window.
    static OptionsOverlay* ForWindow(QQuickWindow* window);
    // The one made for `window`, if any.
    static OptionsOverlay* Existing(QQuickWindow* window);
    // The overlay of the window that shows the current screen.
    static OptionsOverlay* ForScreen();

    // Opens the overlay, in a game or not, on `defaultSection`.
    void Init(bool isGameInProgress, OptionsSection defaultSection);
    // Opens it outside a game on `visibleSection`, over an opaque cover or a clear one.
    void InitForSection(OptionsSection visibleSection, bool opaque);

    Q_INVOKABLE void OnCloseButton();
    Q_INVOKABLE void OnSectionToggle(int section, bool on);
    // A tab pressed: its section replaces the one shown.
    Q_INVOKABLE void SelectSection(int section);
    Q_INVOKABLE void OnResignGame();
    Q_INVOKABLE void OnCancelResignGame();
    Q_INVOKABLE void OnConfirmResignGame();
    // The report-a-problem button of a game: opens the bug report form over the overlay.
    Q_INVOKABLE void OnReportBug();
    void BackButtonHandler();
    // A UI text by key, looked up anew after a change of language.
    Q_INVOKABLE QString text(const QString& key, int revision = 0) const;

    bool Showing() const { return _showing; }
    bool Opaque() const { return _opaque; }
    bool IsGameInProgress() const { return _isGameInProgress; }
    int Section() const { return _shown; }
    QVariantList Tabs() const;
    bool ResignShown() const { return _resignShown; }
    bool ConfirmResignShown() const { return _confirmResignShown; }
    bool ReportBugShown() const { return _showing && _isGameInProgress; }
    BugReportDialog* BugReport() const { return _bugReport; }
    QString Version() const;
    int TextRevision() const { return _textRevision; }
    OptionsSectionGraphics* GraphicsSection() const { return _graphics; }
    OptionsSectionSound* SoundSection() const { return _sound; }
    OptionsSectionOther* OtherSection() const { return _other; }
    OptionsSectionNetwork* NetworkSection() const { return _network; }
    OptionsGameService* GameServiceSection() const { return _gameService; }
    OptionsSectionGameLog* GameLogSection() const { return _gameLog; }
    IOptionsSection* SectionContent(int section) const;

signals:
    void Changed();
    void TextsChanged();

private:
    explicit OptionsOverlay(QQuickWindow* window);
    void Open();
    void Deactivate();
    void Relocalize();

    struct SectionDef {
        bool Active = false;
        bool ContentActive = false;
    };

    QPointer<QQuickWindow> _window;
    QQuickItem* _view = nullptr;
    OptionsSectionGraphics* _graphics;
    OptionsSectionSound* _sound;
    OptionsSectionOther* _other;
    OptionsSectionNetwork* _network;
    OptionsGameService* _gameService;
    OptionsSectionGameLog* _gameLog;
    BugReportDialog* _bugReport;
    std::array<SectionDef, NumSections> _sections{};
    bool _showing = false;
    bool _opaque = true;
    bool _started = false;
    bool _isGameInProgress = false;
    bool _resignShown = false;
    bool _confirmResignShown = false;
    int _initialSection = Graphics;
    int _shown = -1;
    int _backToken = 0;
    QMetaObject::Connection _screenChange;
    int _textRevision = 0;
};

// Hooks the overlay into the screens that open it (the play screen's options button).
void RegisterOptionsOverlay();

// The scenes of the options and the extra screens of the start menu, with the overlay's hooks.
void RegisterOptionScenes();

} // namespace zelk
