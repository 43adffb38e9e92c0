/*
 * Passes the integers that QML hands over to the sound library as its enums, and looks the library
 * up anew on each call, so it may come or go between two sounds.
 */
#include "app/app_sounds.h"

#include "app/sound_libraries.h"

namespace zelk {

void AppSounds::PlayUi(int sound) const {
    if (SoundLibrary* library = SoundLibrary::Instance())
        library->PlayUiSound(static_cast<UiSound>(sound));
}

void AppSounds::PlayHover(bool hovered) const {
    if (hovered)
        PlayUi(Hover);
}

void AppSounds::PlayFx(int sound) const {
    if (SoundLibrary* library = SoundLibrary::Instance())
        library->PlayFxSound(static_cast<FxSound>(sound));
}

void AppSounds::PlayFanfare(int fanfare) const {
    if (SoundLibrary* library = SoundLibrary::Instance())
        library->PlayFanfare(static_cast<Fanfare>(fanfare));
}

} // namespace zelk
