// The save-game text: the running game's record, its play nodes and its game log as one string.
//
// The text is a concatenation without separators, every number a fixed count of decimal digits
// (zero-padded) and every length counted in UTF-16 units of the text that follows (a character
// outside the basic plane counts two); on disk it is UTF-8.
//
//   game record   4-digit length, the GameState JSON (its password always written empty)
//   current node  one node record
//   staged nodes  2-digit count, the node records in the order they will run
//   queued nodes  2-digit count, the node records front first
//   game log      4-digit count, each line a 3-digit length and its text (may be absent)
//
// A node record is a 2-digit length, the node's short class name, a 3-digit length and the JSON of
// its saved fields. The classes and their fields come from the node table (`NodeRegistry`).
//
// Choices made here:
// - Saving advances the play sequencer first, so that a save between a move and the next frame
//   holds the node that the move led to. With no node current then (before play, after the end)
//   or once the game has been decided, nothing is written and the old file stays.
// - What the digits cannot hold fails the save (a record or node JSON too long, too many nodes),
//   except the log: its oldest lines are dropped and an over-long line is cut.
// - Reading parses and checks the whole text, node fields included, before it changes anything, so
//   a damaged save leaves the session as it was. A successful read replaces the game log by the
//   saved lines.
//
// Format and file errors are thrown (`SaveGameError`, and the file system's own) to the caller,
// which logs them; a missing session or sequencer is a developer error and changes nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelk {

class PlayStateNode;
class TextResources;

// A save that cannot be written, or a text that is no valid save; the message says what and where.
class SaveGameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameSerializer {
public:
    // What the digit counts allow.
    static constexpr std::size_t MaxRecordUnits = 9999;
    static constexpr std::size_t MaxNodes = 99;
    static constexpr std::size_t MaxNameUnits = 99;
    static constexpr std::size_t MaxNodeUnits = 999;
    static constexpr std::size_t MaxLogLines = 9999;
    static constexpr std::size_t MaxLineUnits = 999;

    static bool CheckFile(const std::filesystem::path& path);
    // Saves the running game over `path` (atomically). False, with the old file kept, when there is
    // nothing to save. Throws when the game does not fit the format or the file cannot be written;
    // the old file is kept then too.
    static bool WriteFile(const std::filesystem::path& path);
    // Reads the file onto the current session. Throws when it cannot be read or is no valid save.
    static void ReadFile(const std::filesystem::path& path);
    // The same for a built-in text.
    static void ReadResource(const TextResources& resources, std::string_view name);
    // Throws the file system's error when the file exists and cannot be removed.
    static void DeleteFile(const std::filesystem::path& path);

    // The save text of the running game as it stands (the sequencer is not advanced); none without a
    // current node. Throws `SaveGameError` when the game does not fit the format.
    static std::optional<std::string> WriteString();
    // Restores the game from `text` onto the current session and play sequencer; nothing starts by
    // itself (the session's `StartGame` resumes). Throws `SaveGameError`, changing nothing.
    static void ReadString(std::string_view text);

    // ---- the records (readers move `position`, a byte offset, past what they read) ----
    // Throws `SaveGameError` for a node that is not in the node table or does not fit.
    static void AppendPlayState(std::string& out, const PlayStateNode& node);
    // A new node of the named class with its saved fields read; throws on any problem.
    static std::shared_ptr<PlayStateNode> ExtractPlayState(std::string_view text, std::size_t& position);
    // Cuts a line that is too long (never inside a character); invalid UTF-8 is replaced.
    static void AppendLogMessage(std::string& out, std::string_view line);
    static std::string ExtractLogMessage(std::string_view text, std::size_t& position);
    // The next `units` UTF-16 units of `text`; throws when the text ends first or a character would
    // be split, or at text that is not UTF-8.
    static std::string_view ExtractString(std::string_view text, std::size_t& position, std::size_t units);
    // A decimal number of exactly `digits` digits.
    static std::size_t ExtractNumber(std::string_view text, std::size_t& position, int digits);

    // The length of valid UTF-8 text in UTF-16 units; throws for text that is not valid UTF-8.
    static std::size_t Utf16Length(std::string_view text);
};

} // namespace zelk
