#include "model/game_state.h"

#include "base/text_format.h"

namespace zelk {

std::string GameState::CheckContent() const {
    if (BookId == BookId::Reserved0 || BookId == BookId::Reserved1)
        return Format("BookId: {0} is no book", ToInt(BookId));
    return {};
}

} // namespace zelk
