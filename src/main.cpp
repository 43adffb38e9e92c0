// The game's entry: the command line, the checks that must come before a window, and the window.
#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <ctime>

#include "app/app_frame.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "game_app.h"

namespace {

// Whether the windowing system Qt will pick has a display to talk to. Qt itself would stop the
// process with a fatal error; this says what is wrong and lets main exit normally.
bool HaveDisplay(const QStringList& arguments) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    qsizetype index = arguments.indexOf("-platform");
    if (index >= 0 && index + 1 < arguments.size())
        platform = arguments[index + 1];
    bool desktop = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return !desktop || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// With ZELK_REPORT_FIRST_FRAME set, the game prints "first-frame <nanoseconds>" on standard output
// once it has drawn the first frame of the start menu's fade-in, the time read from the monotonic
// clock: a tool that starts the game (zelk-autoplay bench) times its start-up so.
void ReportFirstMenuFrame(QQuickWindow* window) {
    auto* connection = new QMetaObject::Connection;
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection] {
        auto* wrangler = zelk::ScreenWrangler::Instance();
        if (!wrangler || wrangler->ActiveScreen() != zelk::GameScreen::Id::StartMenu || !wrangler->Screen())
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QObject::disconnect(*connection);
        delete connection;
    });
}

} // namespace

int main(int argc, char** argv) {
    zelk::GameApp::NameApplication();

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
    zelk::GameApp::PrepareProcess();
    zelk::GameApp game;
    if (!game.Open(QSize(width, height), parser.isSet(fullScreen)))
        return 1;
    QQuickWindow* window = game.Window();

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

    if (qEnvironmentVariableIsSet("ZELK_REPORT_FIRST_FRAME"))
        ReportFirstMenuFrame(window);

    // SIGTERM and SIGINT end this loop as closing the window does. Only here: a tool that drives
    // the game runs loops of its own, which a quit would not end, and must die of the signal.
    zelk::AppFrame::QuitOnSignals();

    return QGuiApplication::exec();
}
