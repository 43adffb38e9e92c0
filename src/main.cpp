// The game's entry: the command line, the checks that must come before a window, and the window.
#include <QtCore/QCommandLineParser>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <cstdio>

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
#include "platform/audio_output.h"
#include "platform/local_game_service.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "ui/lobby/lobby_scenes.h"
#include "ui/play/play_scene.h"
#include "ui/screens/start/menu_scenes.h"
#include "ui/widgets/app_window.h"
#include "ui/widgets/theme.h"

namespace {

// Whether the windowing system Qt will pick has a display to talk to. Qt itself would stop the
// process with a fatal error; this says what is wrong and lets main exit normally.
bool HaveDisplay(const QStringList& arguments) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    int index = arguments.indexOf("-platform");
    if (index >= 0 && index + 1 < arguments.size())
        platform = arguments[index + 1];
    bool desktop = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return !desktop || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("zelk");
    QCoreApplication::setApplicationVersion(ZELK_VERSION);
    QGuiApplication::setApplicationDisplayName("Zelk");

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription("Zelk, a cooperative card game for one to five players.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption fullScreen("full-screen", "Fill the screen instead of opening a window.");
    QCommandLineOption size("size", "Open the window at <width>x<height> pixels.", "size");
    QCommandLineOption screenshot(
        "screenshot", "Save a picture of the window to <file> once the first screen shows, then quit.",
        "file");
    QCommandLineOption screen(
        "screen", "Start at the screen whose scene is named <name> (\"Setup Game\" ...).", "name");
    parser.addOptions({fullScreen, size, screenshot, screen});
    // Qt's own options (-platform, -display ...) pass through to the application object.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments)) {
        static const QStringList qtOwn = {"platform",        "platformpluginpath",
                                          "platformtheme",   "plugin",
                                          "qwindowgeometry", "qwindowtitle",
                                          "qwindowicon",     "display",
                                          "geometry",        "reverse",
                                          "qmljsdebugger",   "style",
                                          "session",         "name",
                                          "title",           "visual",
                                          "dialogs",         "fontengine",
                                          "nograb",          "dograb"};
        for (const QString& name : parser.unknownOptionNames())
            if (!qtOwn.contains(name)) {
                std::fprintf(stderr, "zelk: %s\nTry zelk --help.\n", qPrintable(parser.errorText()));
                return 2;
            }
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText().replace("<executable_name>", "zelk")), stdout);
        return 0;
    }
    if (parser.isSet("version")) {
        std::printf("zelk %s\n", ZELK_VERSION);
        return 0;
    }
    int width = 1280, height = 720;
    if (parser.isSet(size)) {
        QStringList parts = parser.value(size).split('x');
        bool wide = false, high = false;
        if (parts.size() == 2) {
            width = parts[0].toInt(&wide);
            height = parts[1].toInt(&high);
        }
        if (!wide || !high || width < 320 || height < 240) {
            std::fprintf(stderr, "zelk: --size wants <width>x<height>, at least 320x240\n");
            return 2;
        }
    }
    if (parser.isSet(screen)) {
        zelk::GameScreen::Id start = zelk::GameScreen::GetId(parser.value(screen));
        if (start == zelk::GameScreen::Id::None) {
            std::fprintf(stderr, "zelk: there is no screen named \"%s\"\n", qPrintable(parser.value(screen)));
            return 2;
        }
        zelk::ScreenWrangler::OverrideStartScreen(start);
    }
    if (!HaveDisplay(arguments)) {
        std::fprintf(stderr, "zelk: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                             "unset).\nStart it from a desktop session, or under xvfb-run.\n");
        return 1;
    }

    QGuiApplication application(argc, argv);
    zelk::Log::Info("Zelk {0}; data folder {1}", ZELK_VERSION, zelk::DataFolder().toStdString());
    zelk::ChooseRenderer();
    QQuickStyle::setStyle("Basic");
    zelk::Theme::LoadFonts();
    QGuiApplication::setFont(QFont(zelk::Theme::ControlFamily()));
    zelk::AppFrame::QuitOnSignals();
    // The long-lived services, in the order they depend on one another; they outlive the window.
    zelk::BugReporter bugReporter(zelk::DataFolder()); // first, so that it hears every later line
    zelk::AppManager app(zelk::DataFolder(), zelk::Secrets::Instance());
    zelk::QtTextResources texts;
    app.Wake(texts, QLocale::languageToString(QLocale::system().language()).toStdString());
    bugReporter.Format = &app.Format();
    QString assets = zelk::AssetsFolder();
    app.LoadPortraits(assets + "/AssetBundles/portraits.rcc");

    // Without a device the game plays silently; the log says which.
    zelk::AudioDevice& output = zelk::AudioDevice::Output();
    zelk::AudioManager mixer(output, &zelk::Settings::Instance());
    zelk::ClipStore clips(output, assets);
    zelk::TrackLists tracks;
    if (!tracks.FromJson(zelk::ReadWholeFile((assets + "/Sounds/tracks.json").toStdString()).value_or("")))
        zelk::Log::Error("No track list in {0}/Sounds", assets.toStdString());
    zelk::SoundLibrary sounds(mixer, clips);
    zelk::MusicLibrary music(mixer, clips, tracks.Music);
    zelk::AmbientAudioLibrary ambience(mixer, clips, tracks.Ambient);
    zelk::AssetBundleWrangler bundles(assets + "/AssetBundles");
    zelk::GameServiceAchievements achievements(zelk::Achievements::Instance(),
                                               zelk::LocalGameService::Instance());
    achievements.Start();
    QObject::connect(&zelk::AppFrame::Instance(), &zelk::AppFrame::BackPressed, &app,
                     &zelk::AppManager::HandleBackKey);

    QQmlApplicationEngine engine;
    engine.addImageProvider(QStringLiteral("bundle"), new zelk::BundleImageProvider);
    zelk::RegisterMenuScenes();
    zelk::RegisterPlayScene();
    zelk::RegisterLobbyScenes();
    QQuickWindow* window = zelk::OpenAppWindow(engine);
    if (!window)
        return 1;
    app.Start(); // every service is there: the sound options go to the mixer
    window->resize(width, height);
    if (parser.isSet(fullScreen))
        window->showFullScreen();

    if (parser.isSet(screenshot)) {
        // Once the first screen is in and its animations have run a moment.
        QString file = parser.value(screenshot);
        auto take = [window, file] {
            QTimer::singleShot(1500, window, [window, file] {
                bool saved = window->grabWindow().save(file);
                if (!saved)
                    zelk::Log::Error("Cannot save the picture {0}", file.toStdString());
                QCoreApplication::exit(saved ? 0 : 1);
            });
        };
        if (auto* wrangler = zelk::ScreenWrangler::Instance())
            wrangler->WhenSettled(take);
        else
            take();
    }

    int result = QGuiApplication::exec();
    // The window goes with the engine: that is the end of the game, not a pause.
    zelk::AppFrame::Instance().Attach(nullptr);
    zelk::Settings::Instance().Sync();
    zelk::Log::Info("Zelk ends");
    return result;
}
