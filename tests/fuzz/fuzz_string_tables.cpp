// Feeds arbitrary text to the string-table reader, as a whole table and as single lines to the
// field splitter and the text rules.
#include "base/log.h"
#include "text/localization.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelk::Log::SetConsoleLevel(zelk::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& field : zelk::LocalizationManager::SplitFields(text))
        zelk::LocalizationManager::ProcessTags(field);

    zelk::MemoryTextResources resources;
    resources.Texts["Localization/UI - en_US"] = text;
    zelk::LocalizationManager manager(resources);
    manager.Initialize([] { return zelk::LocaleOptions{false, "en_US"}; }, "English");
    zelk::LocalizationManager::GetString(zelk::StringDomain::UI, "Play-Prompt");
    return 0;
}
