#include "game_app.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <malloc.h>

#include "app/achievement_tracker.h"
#include "app/app_frame.h"
#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/audio_manager.h"
#include "app/bug_reporter.h"
#include "app/screen_wrangler.h"
#include "app/sound_libraries.h"
#include "app/text_resources.h"
#include "base/file.h"
#include "base/log.h"
#include "net/game_server.h"
#include "net/online_services.h"
#include "platform/audio_output.h"
#include "platform/local_game_service.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "ui/lobby/lobby_scenes.h"
#include "ui/play/play_scene.h"
#include "ui/screens/start/menu_scenes.h"
#include "ui/widgets/app_window.h"
#include "ui/widgets/focus_navigation.h"
#include "ui/widgets/theme.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_art.h"
#include "view/cards/card_view.h"
#include "view/cards/card_view_factory.h"

namespace zelk {

// Declared in the order they depend on one another: they are destroyed the other way round, the
// engine (and with it the window) first.
struct GameApp::Services {
    BugReporter Reporter{DataFolder()}; // first, so that it hears every later line
    AppManager App{DataFolder(), Secrets::Instance()};
    // Covers, notices and zoomed cards close at the player's first touch through it.
    AnyInputCatcher InputCatcher;
    QtTextResources Texts;
    AudioDevice& Output = AudioDevice::Output();
    std::unique_ptr<AudioManager> Mixer;
    std::unique_ptr<ClipStore> Clips;
    TrackLists Tracks;
    std::unique_ptr<SoundLibrary> Sounds;
    std::unique_ptr<MusicLibrary> Music;
    std::unique_ptr<AmbientAudioLibrary> Ambience;
    std::unique_ptr<AssetBundleWrangler> Bundles;
    BundleCardArt CardArt; // the card views' pictures, from what the bundles hold
    std::unique_ptr<GameServiceAchievements> Achievements;
    // The game service: its configuration and a saved sign-in are fetched in the background, so
    // without a service the game starts as fast and plays offline. Its frames run on a timer of
    // their own rather than the game clock, which would keep the window drawing while idle.
    std::unique_ptr<GameServer> Service;
    std::unique_ptr<InternetDiscovery> GameSearch;
    QTimer ServiceFrames;
    QElapsedTimer SinceServiceFrame;
    std::unique_ptr<QQmlApplicationEngine> Engine;
    QMetaObject::Connection BackKey;
};

void GameApp::NameApplication() {
    QCoreApplication::setApplicationName("zelk");
    QCoreApplication::setApplicationVersion(ZELK_VERSION);
    QGuiApplication::setApplicationDisplayName("Zelk");
}

void GameApp::PrepareProcess() {
    Log::Info("Zelk {0}; data folder {1}", ZELK_VERSION, DataFolder().toStdString());
#ifdef __GLIBC__
    // Blocks from 128 kB up (decoded pictures, sound clips, the window's back buffer) are mapped
    // from the system and handed back when freed. Left to itself, glibc raises that threshold to
    // the size of each larger block freed, and from then on carves such blocks from the heap of
    // the thread that asked: the picture loader's and the worker pool's heaps then keep what they
    // freed resident, and the process grew by some 3 MB with every game played.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    ChooseRenderer();
    QQuickStyle::setStyle("Basic");
    Theme::LoadFonts();
    QGuiApplication::setFont(QFont(Theme::ControlFamily()));
    DragThreshold::Apply();
}

GameApp::GameApp() : _services(std::make_unique<Services>()) {
    Services& s = *_services;
    s.App.Wake(s.Texts, QLocale::languageToString(QLocale::system().language()).toStdString());
    s.Reporter.Format = &s.App.Format();
    QString assets = AssetsFolder();
    s.App.LoadPortraits(assets + "/AssetBundles/portraits.rcc");

    // Without a device the game plays silently; the log says which.
    s.Mixer = std::make_unique<AudioManager>(s.Output, &Settings::Instance());
    s.Clips = std::make_unique<ClipStore>(s.Output, assets);
    if (!s.Tracks.FromJson(ReadWholeFile((assets + "/Sounds/tracks.json").toStdString()).value_or("")))
        Log::Error("No track list in {0}/Sounds", assets.toStdString());
    s.Sounds = std::make_unique<SoundLibrary>(*s.Mixer, *s.Clips);
    s.Music = std::make_unique<MusicLibrary>(*s.Mixer, *s.Clips, s.Tracks.Music);
    s.Ambience = std::make_unique<AmbientAudioLibrary>(*s.Mixer, *s.Clips, s.Tracks.Ambient);
    s.Bundles = std::make_unique<AssetBundleWrangler>(assets + "/AssetBundles");
    CardArtSource::Install(&s.CardArt);
    CardViewSettings::Follow(s.App);
    // The backs of every book and deck are shown on most screens: they stay loaded while the game runs.
    s.Bundles->LoadBookBacks([](const BookBackAssets&) {});
    s.Bundles->LoadCharacterBacks([](const CharacterBackAssets&) {});
    s.Achievements =
        std::make_unique<GameServiceAchievements>(Achievements::Instance(), LocalGameService::Instance());
    s.Achievements->Start();
    s.Service = std::make_unique<GameServer>();
    s.GameSearch = std::make_unique<InternetDiscovery>(*s.Service);
    s.SinceServiceFrame.start();
    QObject::connect(&s.ServiceFrames, &QTimer::timeout, [&s] {
        const double seconds = static_cast<double>(s.SinceServiceFrame.restart()) / 1000.0;
        s.Service->Update(seconds);
        s.GameSearch->Update(seconds);
    });
    s.ServiceFrames.start(33);
    s.Service->Start();
    s.BackKey =
        QObject::connect(&AppFrame::Instance(), &AppFrame::BackPressed, &s.App, &AppManager::HandleBackKey);
}

GameApp::~GameApp() {
    // The window goes with the engine: that is the end of the game, not a pause.
    AppFrame::Instance().Attach(nullptr);
    QObject::disconnect(_services->BackKey);
    _services->Engine.reset();
    _window = nullptr;
    CardArtSource::Install(nullptr);
    CardViewSettings::Reset();
    Settings::Instance().Sync();
    Log::Info("Zelk ends");
}

bool GameApp::Open(QSize size, bool fullScreen) {
    Services& s = *_services;
    s.Engine = std::make_unique<QQmlApplicationEngine>();
    s.Engine->addImageProvider(QStringLiteral("bundle"), new BundleImageProvider);
    RegisterMenuScenes();
    RegisterPlayScene();
    RegisterLobbyScenes();
    _window = OpenAppWindow(*s.Engine);
    if (!_window)
        return false;
    // Between screens, the card views a gone screen left behind go too (and the pictures with them).
    if (ScreenWrangler* screens = ScreenWrangler::Instance())
        QObject::connect(screens, &ScreenWrangler::ReleasingAssets, [] { CardViewFactory::FreeOrphans(); });
    s.App.Start(); // every service is there: the sound options go to the mixer
    _window->resize(size);
    if (fullScreen)
        _window->showFullScreen();
    return true;
}

QQmlApplicationEngine* GameApp::Engine() const {
    return _services->Engine.get();
}

AppManager& GameApp::Manager() {
    return _services->App;
}

} // namespace zelk
