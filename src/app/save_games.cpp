#include "app/save_games.h"

#include "base/file.h"

#include <stdexcept>

#if __has_include("session/game_serializer.h")
#include "session/game_serializer.h"
#define ZELK_HAVE_GAME_SERIALIZER 1
#endif

namespace zelk {

bool SaveGameFormat::WriteFile(const std::filesystem::path& path) {
    std::optional<std::string> text = Write();
    if (!text)
        return false;
    std::string reason;
    if (!WriteWholeFile(path, *text, &reason))
        throw std::runtime_error(reason);
    return true;
}

namespace {

class SerializerFormat : public SaveGameFormat {
public:
#ifdef ZELK_HAVE_GAME_SERIALIZER
    std::optional<std::string> Write() override {
        return GameSerializer::WriteString();
    }
    void Read(std::string_view text) override {
        GameSerializer::ReadString(text);
    }
    // The serializer's own: it lets the play sequencer settle on the node a move led to first.
    bool WriteFile(const std::filesystem::path& path) override {
        return GameSerializer::WriteFile(path);
    }
#else
    std::optional<std::string> Write() override {
        throw std::runtime_error("this build has no save-game format");
    }
    void Read(std::string_view) override {
        throw std::runtime_error("this build has no save-game format");
    }
#endif
};

} // namespace

std::unique_ptr<SaveGameFormat> MakeGameSerializerFormat() {
    return std::make_unique<SerializerFormat>();
}

} // namespace zelk
