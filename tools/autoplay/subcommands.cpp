/*
 * Holds the table that maps subcommand names to their entry functions, and the helper that lets
 * one subcommand run others in parallel child processes of the same executable. Workers report
 * back through the last line of their standard output.
 */
#include "subcommands.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <memory>

namespace zelk::autoplay {

// Declared here so that the table can take their addresses; each needs a definition in this same
// namespace or the program does not link.
int RunPlay(const QStringList& arguments);
int RunTutorial(const QStringList& arguments);
int RunNet(const QStringList& arguments);
int RunNetWorker(const QStringList& arguments);
int RunHost(const QStringList& arguments);
int RunShots(const QStringList& arguments);
int RunBench(const QStringList& arguments);

const std::vector<Subcommand>& Subcommands() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<Subcommand> table = {
        {"play", "plays solitaire and hotseat games from the start menu to their end screens", RunPlay},
        {"tutorial",
         "plays the tutorial from the start menu to victory, with stray taps, and with --skip again "
         "through its skip to the showdown",
         RunTutorial},
        {"net", "plays LAN and direct games between processes, one a device, by taps", RunNet},
        {"net-device", "one device of a `net` game (run by `net`)", RunNetWorker},
        {"host", "hosts one direct game for guests from outside and plays its own seat", RunHost},
        {"shots", "pictures every screen and dialog of the game at one window size", RunShots},
        {"bench", "measures start-up, loading, frame times, memory and idle load on the real clock",
         RunBench},
    };
    return table;
}

std::vector<nlohmann::ordered_json> RunWorkers(int jobs, const std::function<QStringList(int)>& arguments,
                                               int timeoutSeconds) {
    // QProcess can be neither copied nor moved, hence the pointers.
    std::vector<std::unique_ptr<QProcess>> workers;
    // All workers start before the first wait; waiting inside this loop would run them one after
    // another.
    for (int i = 0; i < jobs; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(), arguments(i));
        workers.push_back(std::move(worker));
    }
    std::vector<nlohmann::ordered_json> results;
    // Collected in start order, whichever ends first, so results[i] belongs to worker i.
    for (auto& worker : workers) {
        if (!worker->waitForFinished(timeoutSeconds * 1000)) {
            worker->kill();
            worker->waitForFinished(5000);
        }
        // Trimming drops the final newline, which would otherwise leave an empty last line:
        // "a\nb\n{}\n" gives three lines, of which the third is parsed and the first two are
        // printed.
        QList<QByteArray> lines = worker->readAllStandardOutput().trimmed().split('\n');
        nlohmann::ordered_json result =
            nlohmann::ordered_json::parse(lines.value(lines.size() - 1).toStdString(), nullptr, false);
        // With exceptions off, a failed parse gives a discarded value; it becomes null, which
        // callers can test for.
        results.push_back(result.is_discarded() ? nlohmann::ordered_json() : result);
        // The other lines say what went wrong: pass them on.
        for (qsizetype l = 0; l + 1 < lines.size(); ++l)
            std::printf("%s\n", lines[l].constData());
    }
    return results;
}

} // namespace zelk::autoplay
