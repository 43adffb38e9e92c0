/*
 * Collects the state of the running program into one JSON object and writes it to disk on request.
 * The constructor hooks a listener into the log, which fills a bounded list of lines.
 * GenerateReport joins that list with what the callbacks in Sources, the current session, the save
 * format and the application options supply; ExportReport saves the result. Sources and Format are
 * read only while a report is made, so they can be set after construction.
 */
#include "app/bug_reporter.h"

#include "app/app_manager.h"
#include "app/save_games.h"
#include "base/file.h"
#include "base/json.h"
#include "base/log.h"
#include "session/session.h"
#include "text/game_log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>

#include <exception>

namespace zelk {

namespace {

BugReporter* TheReporter = nullptr;

// Calling an empty std::function throws, so an unset source gives the fallback instead: without a
// TutorialStep source the report holds -1.
template <class T, class F>
T From(const F& source, T fallback = {}) {
    return source ? source() : fallback;
}

} // namespace

BugReporter::BugReporter(QString dataFolder) : _dataFolder(std::move(dataFolder)) {
    // A second reporter is logged yet still takes over as the instance. The error goes out before
    // the listener is added, so this reporter's own list does not hold it.
    if (TheReporter)
        Log::Error("Multiple BugReporter instances detected!");
    TheReporter = this;
    _listener = Log::AddListener([this](LogLevel level, const std::string& line) {
        const char* type = level == LogLevel::Error     ? "Error: "
                           : level == LogLevel::Warning ? "Warning: "
                                                        : "Log: ";
        if (_errorLog.size() == ErrorLogLines)
            _errorLog.pop_front();
        _errorLog.push_back(type + line);
    });
}

BugReporter::~BugReporter() {
    // The listener captures this, so it has to go before the members it writes to are destroyed.
    Log::RemoveListener(_listener);
    // A reporter that was replaced must leave the pointer to its successor alone.
    if (TheReporter == this)
        TheReporter = nullptr;
}

BugReporter* BugReporter::Instance() {
    return TheReporter;
}

std::string BugReporter::GenerateReport(const std::string& description,
                                        const std::string& contactInfo) const {
    Session* session = Session::Instance();
    JsonWriter out;
    out.BeginObject();
    auto text = [&](const char* key, const std::string& value) {
        out.Key(key);
        out.String(value);
    };
    auto list = [&](const char* key, const std::vector<std::string>& values) {
        out.Key(key);
        WriteJson(out, values);
    };
    text("Description", description);
    text("Version", QCoreApplication::applicationVersion().toStdString());
    text("Platform", QSysInfo::kernelType().toStdString());
    text("DeviceModel", QSysInfo::currentCpuArchitecture().toStdString());
    text("OSVersion", QSysInfo::prettyProductName().toStdString());
    text("Contact", contactInfo);
    text("Social", From<std::string>(Sources.Social));
    text("User", From<std::string>(Sources.User));
    out.Key("Fullscreen");
    out.Bool(From<bool>(Sources.Fullscreen, false));
    text("Resolution", From<std::string>(Sources.Resolution));
    out.Key("ViewLocks");
    out.Int(From<int>(Sources.ViewLocks, 0));
    list("LockReasons", From<std::vector<std::string>>(Sources.LockReasons));
    out.Key("PlayState");
    WriteJson(out, From<SequencerData>(Sources.PlayState));
    out.Key("ViewState");
    WriteJson(out, From<SequencerData>(Sources.ViewState));
    list("Messages", From<std::vector<std::string>>(Sources.Messages));
    out.Key("Game");
    if (session)
        WriteJson(out, session->GameState()); // its password is an UnsavedText: written ""
    else
        out.Null();
    BugReportSessionInfo info;
    if (session) {
        info.CurrentLocalPlayerIdx = session->CurrentLocalPlayerIdx;
        info.CurrentLocalCharacterIdx = session->CurrentLocalCharacterIdx;
        info.CurrentLocalCharacterId = session->CurrentLocalCharacterId();
        info.ActivePlayerIsLocal = session->ActivePlayerIsLocal();
    }
    out.Key("SessionInfo");
    WriteJson(out, info);
    // The game log is reached through its own instance, not the session, so the check keeps any
    // messages it still holds out of a report without a game.
    list("GameLog", session ? GameLog::Instance().Messages() : std::vector<std::string>{});
    list("ErrorLog", {_errorLog.begin(), _errorLog.end()});
    out.Key("TutorialStep");
    out.Int(From<int>(Sources.TutorialStep, -1));
    list("ActiveTutorialElements", From<std::vector<std::string>>(Sources.ActiveTutorialElements));
    std::string saved;
    if (session && Format) {
        // A game that cannot be written must not cost the whole report: the exception ends here,
        // SavedState becomes empty and the remaining fields follow.
        try {
            saved = Format->Write().value_or(""); // the save format writes the game's password empty
        } catch (const std::exception& error) {
            saved.clear();
            Log::Warning("Bug report without the save text: {0}", error.what());
        }
    }
    text("SavedState", saved);
    out.Key("Options");
    if (AppManager* app = AppManager::Instance())
        WriteJson(out, app->GetOptions()); // every password is an UnsavedText
    else
        WriteJson(out, Options{});
    out.EndObject();
    return out.Take();
}

QString BugReporter::ExportFileName(const QDateTime& utc) {
    // Any time zone is converted first: 14:05:09 in a zone two hours ahead of UTC gives a name
    // ending in 12-05-09.
    return QStringLiteral("bug_%1.json").arg(utc.toUTC().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")));
}

QString BugReporter::ExportReport(std::string* error, const QDateTime& now) const {
    QString path = _dataFolder + "/" + ExportFileName(now);
    std::string reason;
    if (!WriteWholeFile(std::filesystem::path(path.toStdString()), GenerateReport("", ""), &reason)) {
        Log::Error("Failed to export the bug report: {0}", reason);
        if (error)
            *error = reason;
        return {};
    }
    return path;
}

} // namespace zelk
