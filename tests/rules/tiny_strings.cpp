/*
 * Feeds a few in-memory string tables to a LocalizationManager, quieting the console below errors
 * while it loads.
 */
#include "tiny_strings.h"

#include "base/log.h"
#include "text/localization.h"

namespace zelk::testing {

struct TinyStrings::Tables {
    // Declared before Manager, which is built from it and so must also be destroyed first.
    MemoryTextResources Resources;
    LocalizationManager Manager{Resources};
};

TinyStrings::TinyStrings() : _tables(std::make_unique<Tables>()) {
    _tables->Resources.Texts["Localization/UI - en_US"] = "Key,Platform,Value\n"
                                                          "GameLog-RollDice,,{0} rolls {1}\n"
                                                          "Showdown-Accidental-Singular,,{0} is out of fate\n"
                                                          "Showdown-Accidental-Plural,,{0} are out of fate\n";
    _tables->Resources.Texts["Localization/CharDeck - en_US"] = "Key,Platform,Value\n"
                                                                "TO-Nickname,,Tobrin\n"
                                                                "JO-Nickname,,Joral and Orsolva\n";
    Log::SetConsoleLevel(LogLevel::Error);
    _tables->Manager.Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
    // The level becomes Info whatever it was before.
    Log::SetConsoleLevel(LogLevel::Info);
}

// Defined here because unique_ptr needs the complete Tables type to delete it.
TinyStrings::~TinyStrings() = default;

} // namespace zelk::testing
