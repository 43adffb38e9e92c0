/*
 * Tries the existing file first, moves it away when it cannot be read or `parse` refuses it, and
 * only then writes `fresh()`; the return value tells which step ended the work.
 */
#include "app/user_files.h"

#include "base/file.h"
#include "base/log.h"

#include <system_error>

namespace zelk {

UserFileLoad LoadUserFile(const std::filesystem::path& path, std::string_view what,
                          const std::function<bool(std::string_view text)>& parse,
                          const std::function<std::string()>& fresh) {
    std::error_code error;
    bool exists = std::filesystem::exists(path, error);
    UserFileLoad outcome = UserFileLoad::Created;
    if (exists) {
        if (std::optional<std::string> text = ReadWholeFile(path); text && parse(*text))
            return UserFileLoad::Read;
        // Has to come before the write below, which renames over `path` and would destroy the old
        // data.
        if (!SetAside(path)) {
            Log::Error("The {0} {1} is damaged and cannot be set aside; it is left as it is", what,
                       path.string());
            return UserFileLoad::LeftAlone;
        }
        Log::Warning("The {0} was damaged; it is kept as {1}.bad", what, path.string());
        // Returned only if the write succeeds: a failed one gives WriteFailed even after the move.
        outcome = UserFileLoad::SetAside;
    }
    std::string reason;
    if (!WriteWholeFile(path, fresh(), &reason)) {
        Log::Error("Failed to create {0}: {1}", what, reason);
        return UserFileLoad::WriteFailed;
    }
    return outcome;
}

} // namespace zelk
