// Builds the content tables, once, in a fixed order: the achievements, the books, the character
// decks, the tutorial script, then the tables indexed by id. The two reserved book slots keep an
// empty, disabled record with their id.
#include "model/static_data.h"

#include "base/log.h"
#include "content/tables.h"

namespace zelk {

std::unique_ptr<StaticData> StaticData::Build() {
    using namespace content;
    auto data = std::make_unique<StaticData>();

    std::vector<Achievement> achievements = content::Achievements();

    std::vector<BookDeck> books = {Amberfall(),  Glassmire(), Thornveil(),   Sunhollow(),
                                   Ashvessel(),  Redmarrow(), Coldlantern(), Grimlatch(),
                                   Palewatch(),  Quietdebt(), Doublecloak(), Shiftwater(),
                                   Mistrecall(), Frosthold(), Vaultbreak(),  Oddments()};
    std::vector<CharacterDeck> decks = {
        TobrinOstrevan(),     IdrelleVantosk(),   CaedmarDunmoral(), PerrisaValcazar(), JoralAndOrsolva(),
        KesrielVornay(),      PellamDrummet(),    Ilvaro(),          LunessaDunmoral(), TesmirOquendal(),
        SeralindBenvarra(),   Grumbold(),         Azurak(),          HaldisStalbrand(), UlbrechtHarrowfen(),
        WinterKnightTobrin(), WinterLadyLunessa()};

    data->TutorialSteps = content::TutorialSteps();

    data->BookDecks.resize(CountOf<BookId>());
    for (int id = 0; id < CountOf<BookId>(); ++id)
        data->BookDecks[id].Id = static_cast<BookId>(id);
    for (BookDeck& book : books)
        data->BookDecks[ToInt(book.Id)] = std::move(book);

    data->CharacterDecks.resize(CountOf<CharacterId>());
    for (CharacterDeck& deck : decks)
        data->CharacterDecks[ToInt(deck.Id)] = std::move(deck);

    data->Achievements.resize(CountOf<AchievementId>());
    for (Achievement& achievement : achievements)
        data->Achievements[ToInt(achievement.Id)] = std::move(achievement);

    if (std::string problem = data->CheckTables(); !problem.empty())
        Log::Error("Content tables: {0}", problem);
    return data;
}

} // namespace zelk
