/*
 * Turns the running game into one text and back: the game record, the current play node, the
 * staged and queued nodes, and the newest log lines. Each variable part follows a zero-padded
 * decimal length or count, and lengths are in UTF-16 units while the shared read position counts
 * bytes. Writing builds the whole text in memory before a file is touched. Reading parses
 * everything into a separate holder first, so a bad save throws before the live game changes. The
 * append and extract functions are pairs, and a change to one side's widths or order must be made
 * on the other.
 */
#include "session/game_serializer.h"

#include "base/file.h"
#include "base/json.h"
#include "base/log.h"
#include "model/enums.h"
#include "model/game_state.h"
#include "play/node_registry.h"
#include "play/play_sequencer.h"
#include "session/session.h"
#include "text/game_log.h"
#include "text/localization.h"

#include <boost/core/demangle.hpp>
#include <utf8.h>

#include <iterator>
#include <system_error>
#include <typeinfo>
#include <vector>

namespace zelk {

namespace {

using Nodes = PlaySequencer::Nodes;

// The nodes after which a game has been decided: nothing of it is worth resuming.
constexpr std::string_view EndNodeNames[] = {"EndGameVictory", "EndGameDefeat"};
constexpr std::string_view WintersWrathName = "SetupWintersWrath";

Session* LiveSession(const char* error) {
    Session* session = Session::Instance();
    if (!session || !session->PlaySequencerPublished()) {
        Log::Error("{0}", error);
        return nullptr;
    }
    return session;
}

// Pads on the left: 42 in 4 digits is "0042". A value with more digits is written whole and would
// shift the fields after it, so callers check their limits first.
void AppendNumber(std::string& out, std::size_t value, int digits) {
    std::string number = std::to_string(value);
    if (number.size() < static_cast<std::size_t>(digits))
        out.append(static_cast<std::size_t>(digits) - number.size(), '0');
    out += number;
}

[[noreturn]] void Fail(std::string what, std::size_t position) {
    throw SaveGameError(std::move(what) + " at byte " + std::to_string(position));
}

bool IsEndNode(const PlayStateNode& node) {
    const NodeType* type = NodeRegistry::Find(node);
    // A class the registry doesn't know is judged by its state name. The match is by prefix, so a
    // name that goes on after "EndGameVictory" counts too.
    std::string name = type ? std::string(type->Name) : node.StateName();
    for (std::string_view end : EndNodeNames)
        if (name.starts_with(end))
            return true;
    return false;
}

// Decided: the last showdown pass, or a card or a lost seat, has put an end node in line.
bool GameHasEnded(const Session& session, PlaySequencer& sequencer) {
    const GameState& state = session.GameState();
    if (state.InShowdown && !state.InProgress)
        return true;
    if (sequencer.CurrentState() && IsEndNode(*sequencer.CurrentState()))
        return true;
    for (const Nodes& nodes : {sequencer.GetStagedStates(), sequencer.GetSequenceStates()})
        for (const auto& node : nodes)
            if (IsEndNode(*node))
                return true;
    return false;
}

// The count takes two digits, and a longer list is an error, not cut short, since a resumed game
// would lack the dropped nodes.
void AppendNodes(std::string& out, const Nodes& nodes, const char* what) {
    if (nodes.size() > GameSerializer::MaxNodes)
        throw SaveGameError(
            Format("{0} {1} nodes; the format holds {2}", nodes.size(), what, GameSerializer::MaxNodes));
    AppendNumber(out, nodes.size(), 2);
    for (const auto& node : nodes)
        GameSerializer::AppendPlayState(out, *node);
}

Nodes ExtractNodes(std::string_view text, std::size_t& position, const char* what) {
    std::size_t count = GameSerializer::ExtractNumber(text, position, 2);
    Log::Info("{0}{1}", what, count);
    Nodes nodes;
    for (std::size_t i = 0; i < count; ++i)
        nodes.push_back(GameSerializer::ExtractPlayState(text, position));
    return nodes;
}

// Everything a save holds, read and checked before any of it is applied.
struct ParsedSave {
    GameState State;
    std::shared_ptr<PlayStateNode> Current;
    Nodes Staged;
    Nodes Queued;
    std::vector<std::string> LogLines;
};

// Fills its own copy and leaves `live` alone. The UTF-8 check covers the whole text first, so its
// error names the first bad byte wherever it lies.
ParsedSave Parse(std::string_view text, const GameState& live) {
    auto invalid = utf8::find_invalid(text.begin(), text.end());
    if (invalid != text.end())
        Fail("The save is not UTF-8 text", static_cast<std::size_t>(invalid - text.begin()));

    ParsedSave save;
    std::size_t position = 0;

    // Fields the JSON lacks keep the live record's values.
    save.State = live;
    std::size_t start = position;
    std::size_t units = GameSerializer::ExtractNumber(text, position, 4);
    std::string_view json = GameSerializer::ExtractString(text, position, units);
    ReadErrors errors = ReadGameState(json, save.State);
    if (!errors.Empty())
        Fail("Bad game record: " + errors.Text(), start);

    save.Current = GameSerializer::ExtractPlayState(text, position);
    save.Staged = ExtractNodes(text, position, "Staging Stack Size: ");
    save.Queued = ExtractNodes(text, position, "Sequence Size: ");

    // The log part may be missing: a text that ends after the queued nodes is accepted with no
    // lines. If it is present, it has to end the text.
    if (position < text.size()) {
        std::size_t lines = GameSerializer::ExtractNumber(text, position, 4);
        save.LogLines.reserve(lines);
        for (std::size_t i = 0; i < lines; ++i)
            save.LogLines.push_back(GameSerializer::ExtractLogMessage(text, position));
        if (position < text.size())
            Fail("Unexpected text after the game log", position);
    }
    return save;
}

} // namespace

// ---- files ----

bool GameSerializer::CheckFile(const std::filesystem::path& path) {
    // With an error code the test doesn't throw; a missing or unreadable path gives false.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// False means there was no live game or nothing to save, while a broken format limit or a failed
// write throws SaveGameError. A caller has to deal with both.
bool GameSerializer::WriteFile(const std::filesystem::path& path) {
    Session* session =
        LiveSession("GameState and PlaySequencer must exist before GameSerializer can write a game file.");
    if (!session)
        return false;
    PlaySequencer& sequencer = session->PlaySequencer();
    // Between a move and the next frame no node is current yet; the one the move leads to is due.
    if (session->PlayStarted())
        sequencer.AdvanceIfReady();
    if (!sequencer.CurrentState()) {
        Log::Info("No play node is current; the game is not saved");
        return false;
    }
    if (GameHasEnded(*session, sequencer)) {
        Log::Info("The game has ended; it is not saved");
        return false;
    }
    // Format limits are met here, before the path is opened, so a game that can't be written
    // leaves an earlier file as it was.
    std::optional<std::string> text = WriteString();
    if (!text)
        return false;
    std::string error;
    if (!WriteWholeFile(path, *text, &error))
        throw SaveGameError(error);
    return true;
}

void GameSerializer::ReadFile(const std::filesystem::path& path) {
    if (!LiveSession("GameState and PlaySequencer must exist before GameSerializer can read a game file."))
        return;
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        throw SaveGameError("Cannot read " + path.string());
    ReadString(*text);
}

void GameSerializer::ReadResource(const TextResources& resources, std::string_view name) {
    if (!LiveSession("GameState and PlaySequencer must exist before GameSerializer can read a game file."))
        return;
    std::optional<std::string> text = resources.Read(name);
    if (!text)
        throw SaveGameError("No built-in text named " + std::string(name));
    ReadString(*text);
}

void GameSerializer::DeleteFile(const std::filesystem::path& path) {
    // Throws on a file system failure; a file that is already missing is no error.
    std::filesystem::remove(path);
}

// ---- the whole text ----

std::optional<std::string> GameSerializer::WriteString() {
    Session* session =
        LiveSession("GameState and PlaySequencer must exist before GameSerializer can serialize a game.");
    if (!session)
        return std::nullopt;
    PlaySequencer& sequencer = session->PlaySequencer();
    // Unlike WriteFile this doesn't advance the sequencer, so a call between two nodes writes
    // nothing.
    if (!sequencer.CurrentState()) {
        Log::Warning("No play node is current; there is no game to write");
        return std::nullopt;
    }

    std::string out;
    std::string record = ToJson(session->GameState()); // the password is written empty
    // Lengths are counted in UTF-16 units: a character up to U+FFFF is 1 and a higher one 2,
    // whatever its bytes in UTF-8.
    std::size_t units = Utf16Length(record);
    if (units > MaxRecordUnits)
        throw SaveGameError(
            Format("The game record is {0} units long; the format holds {1}", units, MaxRecordUnits));
    AppendNumber(out, units, 4);
    out += record;

    // Parse reads the parts in just this order, and nothing in the text marks which part is which.
    AppendPlayState(out, *sequencer.CurrentState());
    AppendNodes(out, sequencer.GetStagedStates(), "staged");
    AppendNodes(out, sequencer.GetSequenceStates(), "queued");

    // The newest lines matter most to a player who resumes.
    const std::vector<std::string>& lines = GameLog::Instance().Messages();
    // With five lines over the limit `first` is 5, and the five oldest are left out; below the
    // limit it is 0. The test comes before the subtraction because sizes are unsigned.
    std::size_t first = lines.size() > MaxLogLines ? lines.size() - MaxLogLines : 0;
    AppendNumber(out, lines.size() - first, 4);
    for (std::size_t i = first; i < lines.size(); ++i)
        AppendLogMessage(out, lines[i]);
    return out;
}

void GameSerializer::ReadString(std::string_view text) {
    Session* session =
        LiveSession("GameState and PlaySequencer must exist before GameSerializer can deserialize a game.");
    if (!session)
        return;
    PlaySequencer& sequencer = session->PlaySequencer();

    // Parse can throw, and so can the lookup below, so both run before the session is touched.
    ParsedSave save = Parse(text, session->GameState());
    std::shared_ptr<PlayStateNode> wintersWrath;
    if (save.State.BookId == BookId::Oddments && save.State.InProgress) {
        // A row that a winter's-wrath card disabled is disabled again before the saved node resumes.
        const NodeType* type = NodeRegistry::Find(WintersWrathName);
        if (!type)
            throw SaveGameError("The node table has no SetupWintersWrath to resume an Oddments game with");
        wintersWrath = type->Make();
    }

    // Nothing below fails.
    session->GameState() = std::move(save.State);
    session->GameState().RegisterObstacles();
    Log::Info("Loaded GameState");

    save.Current->SetSequencer(&sequencer);
    save.Current->SetRequiresRestart(true);
    const PlayStateNode& current = *save.Current;
    Log::Info("CurrentState: {0}", LogUtil::GetShortName(typeid(current)));
    if (wintersWrath) {
        // The saved node steps back to the front of the staged list, and SetupWintersWrath becomes
        // current in its place. The list is handed to the sequencer further down, so the insertion
        // has to happen first.
        save.Staged.insert(save.Staged.begin(), save.Current);
        wintersWrath->SetSequencer(&sequencer);
        sequencer.SetCurrentState(wintersWrath);
    } else {
        sequencer.SetCurrentState(save.Current);
    }
    sequencer.SetStagedStates(save.Staged);
    sequencer.SetSequenceStates(save.Queued);

    GameLog& log = GameLog::Instance();
    // Clearing first keeps lines logged before the load out of the restored game.
    log.Clear();
    log.Restore(save.LogLines);
}

// ---- records ----

void GameSerializer::AppendPlayState(std::string& out, const PlayStateNode& node) {
    // A node is a 2-digit name length, the name, a 3-digit length and the JSON: SetupWintersWrath
    // with no fields would be 17SetupWintersWrath002{}. Both limits are checked before anything is
    // appended.
    const NodeType* type = NodeRegistry::Find(node);
    if (!type)
        throw SaveGameError(node.StateName() + " cannot be saved: its class is not in the node table");
    std::string json = type->Write(node);
    std::size_t nameUnits = Utf16Length(type->Name);
    std::size_t jsonUnits = Utf16Length(json);
    if (nameUnits > MaxNameUnits)
        throw SaveGameError(Format("The class name {0} is longer than {1} units", type->Name, MaxNameUnits));
    if (jsonUnits > MaxNodeUnits)
        throw SaveGameError(Format("The fields of {0} are {1} units long; the format holds {2}",
                                   node.StateName(), jsonUnits, MaxNodeUnits));
    AppendNumber(out, nameUnits, 2);
    out += type->Name;
    AppendNumber(out, jsonUnits, 3);
    out += json;
}

std::shared_ptr<PlayStateNode> GameSerializer::ExtractPlayState(std::string_view text,
                                                                std::size_t& position) {
    std::size_t start = position;
    // ExtractNumber runs while the arguments are evaluated, and `position` goes in by reference,
    // so ExtractString starts behind the digits.
    std::string_view name = ExtractString(text, position, ExtractNumber(text, position, 2));
    std::size_t bodyStart = position;
    std::string_view body = ExtractString(text, position, ExtractNumber(text, position, 3));
    const NodeType* type = NodeRegistry::Find(name);
    if (!type)
        Fail("No play node class is named \"" + std::string(name) + "\"", start);
    std::shared_ptr<PlayStateNode> node = type->Make();
    const PlayStateNode& made = *node;
    Log::Info("NAME: {0}", boost::core::demangle(typeid(made).name()));
    Log::Info("BODY: {0}", body);
    JsonDocument document(body);
    if (!document.IsValid())
        Fail("Bad fields of " + std::string(name) + ": " + document.Error(), bodyStart);
    if (!document.Root().IsObject())
        Fail("The fields of " + std::string(name) + " are not an object", bodyStart);
    ReadErrors errors = type->Read(document.Root(), *node);
    if (!errors.Empty())
        Fail("Bad fields of " + std::string(name) + ": " + errors.Text(), bodyStart);
    return node;
}

void GameSerializer::AppendLogMessage(std::string& out, std::string_view line) {
    std::string valid;
    // One invalid byte left in would make Parse refuse the whole save.
    utf8::replace_invalid(line.begin(), line.end(), std::back_inserter(valid));
    // Cut at the last whole character that fits.
    std::size_t units = 0;
    auto it = valid.begin();
    while (it != valid.end()) {
        auto next = it;
        std::uint32_t codePoint = utf8::unchecked::next(next);
        std::size_t width = codePoint > 0xFFFF ? 2 : 1;
        // With one unit left, a character above U+FFFF ends the loop, so its pair is never split
        // and `units` matches the text appended.
        if (units + width > MaxLineUnits)
            break;
        units += width;
        it = next;
    }
    AppendNumber(out, units, 3);
    out.append(valid.begin(), it);
}

std::string GameSerializer::ExtractLogMessage(std::string_view text, std::size_t& position) {
    return std::string(ExtractString(text, position, ExtractNumber(text, position, 3)));
}

// Steps through whole characters until `units` are read. An "a" and a character above U+FFFF are 3
// units but 5 bytes, so `position` moves by 5. Asked for 2 units there, the count goes from 1 to 3
// and the field is refused. The result is a view into `text` and lives no longer than it;
// `position` changes only on success.
std::string_view GameSerializer::ExtractString(std::string_view text, std::size_t& position,
                                               std::size_t units) {
    std::size_t start = position;
    std::size_t end = position;
    std::size_t read = 0;
    while (read < units) {
        if (end >= text.size())
            Fail(Format("The text ends inside a field of {0} units that starts", units), start);
        auto it = text.begin() + static_cast<std::ptrdiff_t>(end);
        std::uint32_t codePoint = 0;
        try {
            codePoint = utf8::next(it, text.end());
        } catch (const utf8::exception&) {
            Fail("Text that is not UTF-8", end);
        }
        read += codePoint > 0xFFFF ? 2 : 1;
        end = static_cast<std::size_t>(it - text.begin());
    }
    if (read != units)
        Fail(Format("A field of {0} units would split a character", units), start);
    position = end;
    return text.substr(start, end - start);
}

// Reads exactly `digits` decimal digits: "0042" gives 42, while a sign or a space is refused.
// `position` moves once all have been read, so an error reports where the number starts.
std::size_t GameSerializer::ExtractNumber(std::string_view text, std::size_t& position, int digits) {
    std::size_t value = 0;
    for (int i = 0; i < digits; ++i) {
        std::size_t at = position + static_cast<std::size_t>(i);
        if (at >= text.size())
            Fail(Format("The text ends inside a {0}-digit number", digits), position);
        char c = text[at];
        if (c < '0' || c > '9')
            Fail(Format("Expected a {0}-digit number", digits), position);
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    position += static_cast<std::size_t>(digits);
    return value;
}

// Throws on invalid UTF-8 before counting, which is what lets the loop use the unchecked decoder.
std::size_t GameSerializer::Utf16Length(std::string_view text) {
    auto invalid = utf8::find_invalid(text.begin(), text.end());
    if (invalid != text.end())
        throw SaveGameError(Format("Text that is not UTF-8 at byte {0}", invalid - text.begin()));
    std::size_t units = 0;
    for (auto it = text.begin(); it != text.end();)
        units += utf8::unchecked::next(it) > 0xFFFF ? 2 : 1;
    return units;
}

} // namespace zelk
