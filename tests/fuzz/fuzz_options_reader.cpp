// Feeds arbitrary text to the options reader: it must take what it can without crashing, and what
// it took must write and read back unchanged.
//
// Run with ZELK_FUZZ_SEED=<folder> once to write the default options file there as a starting corpus.
#include "base/file.h"
#include "base/log.h"
#include "base/record.h"
#include "model/options.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelk::Log::SetConsoleLevel(zelk::LogLevel::Error);
    if (const char* folder = std::getenv("ZELK_FUZZ_SEED")) {
        std::filesystem::create_directories(folder);
        zelk::WriteWholeFile(std::filesystem::path(folder) / "seed", zelk::ToJson(zelk::Options()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zelk::Options options;
    zelk::ReadOptions(text, options);
    std::string written = zelk::ToJson(options);
    zelk::Options again;
    zelk::ReadErrors errors = zelk::ReadOptions(written, again);
    if (!errors.Empty() || zelk::ToJson(again) != written)
        std::abort();
    return 0;
}
