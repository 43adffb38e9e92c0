// Bug reports: one JSON record of everything a developer needs to replay a problem (device and app
// facts, the player's words, both sequencers, the message history, the game record and its save
// text, the game log, the latest developer-log lines and the options), exported to the data
// folder. Sending it to the game service comes with the service client.
// The reporter lives for the whole process, so it keeps only the newest `ErrorLogLines` lines of the
// developer log: what led up to the problem, while a long session can neither grow the copy without
// end nor push the report past what the service takes in one upload.
//
// No password is ever in a report: every password of the game record and of the options, and the
// one inside the save text, is written empty (they are `UnsavedText`), and the developer log
// never holds one. A report without a game has the game's fields empty: `Game` is null,
// `SavedState` "", the sequencer records, lists and `SessionInfo` at their defaults.
// The parts that the play screen, the view flow, the tutorial and the service client own are
// handed in as `BugReportSources`; an unset source leaves its field empty.
#pragma once

#include "base/record.h"
#include "model/enums.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zelk {

class SaveGameFormat;

// What the sequencer observer keeps of one sequencer.
struct SequencerData {
    std::string ActiveState;
    std::vector<std::string> Queue;   // front first
    std::vector<std::string> Stack;   // last staged first
    std::vector<std::string> History; // one line per node start, oldest first
};
BOOST_DESCRIBE_STRUCT(SequencerData, (), (ActiveState, Queue, Stack, History))

struct BugReportSessionInfo {
    int CurrentLocalPlayerIdx = -1;
    int CurrentLocalCharacterIdx = -1;
    zelk::CharacterId CurrentLocalCharacterId = CharacterId::Undefined;
    bool ActivePlayerIsLocal = false;
};
BOOST_DESCRIBE_STRUCT(BugReportSessionInfo, (),
                      (CurrentLocalPlayerIdx, CurrentLocalCharacterIdx, CurrentLocalCharacterId,
                       ActivePlayerIsLocal))

struct BugReportSources {
    std::function<int()> ViewLocks;
    std::function<std::vector<std::string>()> LockReasons;
    std::function<SequencerData()> PlayState;
    std::function<SequencerData()> ViewState;
    std::function<std::vector<std::string>()> Messages;
    std::function<std::string()> Social;
    std::function<std::string()> User;
    std::function<int()> TutorialStep;
    std::function<std::vector<std::string>()> ActiveTutorialElements;
    std::function<bool()> Fullscreen;
    std::function<std::string()> Resolution;
};

class BugReporter {
public:
    // The developer-log lines kept: as many as the sequencer histories start with room for, a few
    // megabytes of ordinary lines, well inside the upload limit of the service.
    static constexpr std::size_t ErrorLogLines = 16384;

    // Keeps a copy of the developer-log lines from now on; becomes the instance.
    explicit BugReporter(QString dataFolder);
    ~BugReporter();
    BugReporter(const BugReporter&) = delete;
    BugReporter& operator=(const BugReporter&) = delete;
    static BugReporter* Instance();

    BugReportSources Sources;
    // The save text of the running game; none leaves `SavedState` empty.
    SaveGameFormat* Format = nullptr;

    // The report's JSON text.
    std::string GenerateReport(const std::string& description, const std::string& contactInfo) const;
    // Writes a report without description or contact to "bug_<yyyy-MM-dd-HH-mm-ss>.json" (UTC, 24-hour
    // clock) in the data folder; the file's path, or empty with `error` set when it cannot.
    QString ExportReport(std::string* error = nullptr,
                         const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
    static QString ExportFileName(const QDateTime& utc);

    const std::deque<std::string>& ErrorLog() const { return _errorLog; }

private:
    QString _dataFolder;
    std::deque<std::string> _errorLog;
    int _listener = 0;
};

} // namespace zelk
