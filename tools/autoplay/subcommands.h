// The subcommands of zelk-autoplay: each lives in its own file of this folder and has one line in
// the table of subcommands.cpp. A subcommand gets the arguments after its name, runs the game
// through a `Harness` and returns the process's exit code (0: no failure). Its last line of
// standard output is its JSON summary, so that `RunWorkers` can sum the summaries of workers.
#pragma once

#include <QtCore/QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace zelk::autoplay {

struct Subcommand {
    const char* Name;
    const char* Summary; // one line for the list that `zelk-autoplay --help` prints
    int (*Run)(const QStringList& arguments);
};

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& Subcommands();

// Runs this program `jobs` times at once as worker processes, worker `i` with `arguments(i)`
// (a subcommand and its arguments; each worker gets a data folder of its own), and gives back each
// worker's last line of standard output read as JSON (null for a worker that printed none).
// Standard error of the workers passes through. Every worker is bounded by `timeoutSeconds`.
std::vector<nlohmann::ordered_json> RunWorkers(int jobs, const std::function<QStringList(int)>& arguments,
                                               int timeoutSeconds);

} // namespace zelk::autoplay
