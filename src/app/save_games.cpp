#include "app/save_games.h"

#include "base/file.h"

#include "session/game_serializer.h"

#include <stdexcept>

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
    std::optional<std::string> Write() override { return GameSerializer::WriteString(); }
    void Read(std::string_view text) override { GameSerializer::ReadString(text); }
    // The serializer's own: it lets the play sequencer settle on the node a move led to first.
    bool WriteFile(const std::filesystem::path& path) override { return GameSerializer::WriteFile(path); }
};

} // namespace

std::unique_ptr<SaveGameFormat> MakeGameSerializerFormat() {
    return std::make_unique<SerializerFormat>();
}

} // namespace zelk
