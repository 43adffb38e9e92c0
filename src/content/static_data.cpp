// The entry point of the content tables: one slot for every character, book and achievement, each
// with its id. The books' and decks' own tables fill their slots as they are written.
#include "model/static_data.h"

namespace zelk {

std::unique_ptr<StaticData> StaticData::Build() {
    auto data = std::make_unique<StaticData>();
    data->CharacterDecks.resize(CountOf<CharacterId>());
    for (int id = 0; id < CountOf<CharacterId>(); ++id)
        data->CharacterDecks[id].Id = static_cast<CharacterId>(id);
    data->BookDecks.resize(CountOf<BookId>());
    for (int id = 0; id < CountOf<BookId>(); ++id)
        data->BookDecks[id].Id = static_cast<BookId>(id);
    data->Achievements.resize(CountOf<AchievementId>());
    for (int id = 0; id < CountOf<AchievementId>(); ++id)
        data->Achievements[id].Id = static_cast<AchievementId>(id);
    return data;
}

} // namespace zelk
