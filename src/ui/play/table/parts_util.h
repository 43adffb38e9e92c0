// Small shared reaches of the table's parts: the running game, the UI strings, sounds, portraits,
// the animation scale and the bridge. Each tolerates the missing service (a test without the app
// or without a session) by doing nothing or giving an empty value.
#pragma once

#include "app/sound_libraries.h"
#include "model/enums.h"

#include <QtCore/QString>

#include <memory>
#include <string_view>

namespace zelk {

class GameState;
struct Options;
class IPayload;
class Session;

namespace parts {

GameState* Game();
Session* CurrentSession();
QString UiString(std::string_view key);
QString CharacterString(std::string_view key);
QString BookString(std::string_view key);
void PlayFx(FxSound sound);
double AnimationScale();
QString CirclePortrait(CharacterId id);
QString SquarePortrait(CharacterId id);
// The character's name from its deck's strings.
QString CharacterName(CharacterId id);
// The short name the hero buttons show.
QString CharacterNickname(CharacterId id);
void Broadcast(std::shared_ptr<IPayload> payload);
// This device's options (the defaults without a session or without device options).
const Options& DeviceOptions();

} // namespace parts
} // namespace zelk
