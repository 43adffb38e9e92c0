// The player's own files in the data folder (options, achievement progress): how they are read
// at start and what happens when one is missing or damaged.
//
// A missing file is created from the defaults. A file that is there but cannot be read or parsed
// is never overwritten: it is set aside as "<name>.bad" (so the player's data can still be
// recovered) and a fresh file takes its place. When it cannot even be set aside, it is left alone
// and the game runs on the defaults without writing over it. Every write is atomic.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zelk {

enum class UserFileLoad {
    Read,       // the file was there and `parse` took it
    Created,    // there was none: a fresh one was written
    SetAside,   // it was damaged: it is now "<name>.bad", and a fresh one was written
    LeftAlone,  // damaged and could not be moved: untouched, the defaults are in use
    WriteFailed // there was none (or it was set aside) and a fresh one could not be written
};

// Reads `path` with `parse` (false: the text is damaged); otherwise writes `fresh()` as described
// above. `what` names the file in the developer log ("options file").
UserFileLoad LoadUserFile(const std::filesystem::path& path, std::string_view what,
                          const std::function<bool(std::string_view text)>& parse,
                          const std::function<std::string()>& fresh);

} // namespace zelk
