// The save-game text of the running game, as the autosave and the bug report hold it.
//
// The application frame does the file work itself (atomic writes, the built-in tutorial
// showdown); the text comes from the session layer's save-game format, which writes the current
// session's game and reads one onto it. Tests hand in a format of their own.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

class SaveGameFormat {
public:
    virtual ~SaveGameFormat() = default;
    // The text of the current session's game; none when there is nothing to save (before play, or
    // once it is decided). Throws `std::exception` when the game cannot be written.
    virtual std::optional<std::string> Write() = 0;
    // Restores the current session's game from `text`; throws `std::exception` when it cannot.
    virtual void Read(std::string_view text) = 0;
    // Saves the game over `path` atomically; false, the old file kept, when there is nothing to
    // save. Throws when it cannot be written (the old file is kept then too).
    virtual bool WriteFile(const std::filesystem::path& path);
};

// The session layer's format (`GameSerializer`).
std::unique_ptr<SaveGameFormat> MakeGameSerializerFormat();

} // namespace zelk
