// zelk-autoplay: development tool that runs the real game offscreen on the stepped clock and plays
// it only through synthetic input at window coordinates. `zelk-autoplay <subcommand> --help` tells
// each subcommand's options.
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstring>

#include "game_app.h"
#include "harness.h"
#include "subcommands.h"

namespace {

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "Usage: zelk-autoplay <subcommand> [options]\n\nSubcommands:\n");
    for (const zelk::autoplay::Subcommand& command : zelk::autoplay::Subcommands())
        std::fprintf(to, "  %-10s %s\n", command.Name, command.Summary);
    std::fprintf(to, "\nzelk-autoplay <subcommand> --help lists its options. --data <folder> keeps the "
                     "game's files there (default: a new temporary folder).\n");
}

} // namespace

int main(int argc, char** argv) {
    // Help that was asked for goes to standard output with exit code 0; a missing subcommand is a
    // usage error, on standard error with 2.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const zelk::autoplay::Subcommand* command = nullptr;
    // `command` points into the list after the loop ends, so `Subcommands()` has to return storage
    // that outlives it.
    for (const zelk::autoplay::Subcommand& each : zelk::autoplay::Subcommands())
        if (std::strcmp(each.Name, argv[1]) == 0)
            command = &each;
    if (!command) {
        std::fprintf(stderr, "zelk-autoplay: no subcommand \"%s\"\n\n", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    QStringList arguments;
    QString data;
    // `--data` and its value are taken out wherever they stand: `net --data d --games 3` passes on
    // `--games 3`. A trailing `--data` without a value goes to the subcommand.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = QString::fromLocal8Bit(argv[++i]);
        else
            arguments << QString::fromLocal8Bit(argv[i]);
    }

    zelk::autoplay::Harness::PrepareEnvironment(data);
    zelk::GameApp::NameApplication();
    // Qt sees the program name alone, so it cannot consume a subcommand's options. It keeps a
    // reference to this count, which must therefore outlive `application`.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    zelk::GameApp::PrepareProcess();
    return command->Run(arguments);
}
