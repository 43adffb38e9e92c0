// The sound effects for QML: a control plays its click or hover sound through this singleton
// (`onClicked: AppSounds.PlayUi(AppSounds.Click)`). It forwards to the game's `SoundLibrary`;
// with none (a test of a screen), it plays nothing.
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class AppSounds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The values of `UiSound`.
    enum Ui { Click = 1, Back = 2, Pop = 3, Hover = 4 };
    Q_ENUM(Ui)

    explicit AppSounds(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void PlayUi(int sound) const;
    // A control's hover sound, given its `hovered` as it changes: heard when the pointer comes on.
    Q_INVOKABLE void PlayHover(bool hovered) const;
    // The values of `FxSound` and `Fanfare`.
    Q_INVOKABLE void PlayFx(int sound) const;
    Q_INVOKABLE void PlayFanfare(int fanfare) const;
};

} // namespace zelk
