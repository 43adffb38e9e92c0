// Whole files: read at once, and written so that a crash leaves the old file or the new one,
// never a mixture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The file's bytes, or none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes a sibling temporary file, flushes it to the disk and renames it over `path`. On failure the
// old file is untouched and `error` (when given) says why.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Moves a damaged file out of the way as "<name>.bad", replacing an older one; true when moved.
bool SetAside(const std::filesystem::path& path);

} // namespace zelk
