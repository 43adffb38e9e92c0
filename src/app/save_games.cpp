#include "app/save_games.h"

#include <stdexcept>

#if __has_include("session/game_serializer.h")
#include "session/game_serializer.h"
#define ZELK_HAVE_GAME_SERIALIZER 1
#endif

namespace zelk {

namespace {

class SerializerFormat : public SaveGameFormat {
public:
    std::string Write() override {
#ifdef ZELK_HAVE_GAME_SERIALIZER
        std::string text = GameSerializer::WriteString();
        if (text.empty())
            throw std::runtime_error("there is no game to save");
        return text;
#else
        throw std::runtime_error("this build has no save-game format");
#endif
    }

    void Read(std::string_view text) override {
#ifdef ZELK_HAVE_GAME_SERIALIZER
        GameSerializer::ReadString(text);
#else
        (void)text;
        throw std::runtime_error("this build has no save-game format");
#endif
    }
};

} // namespace

std::unique_ptr<SaveGameFormat> MakeGameSerializerFormat() {
    return std::make_unique<SerializerFormat>();
}

} // namespace zelk
