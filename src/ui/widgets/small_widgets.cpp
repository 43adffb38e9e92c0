#include "ui/widgets/small_widgets.h"

#include "ui/widgets/localized_text.h"

namespace zelk {

void DisableOnClick::SetButton(QObject* button) {
    disconnect(_click);
    _button = button;
    if (_button && _button->metaObject()->indexOfSignal("clicked()") >= 0)
        _click = connect(_button, SIGNAL(clicked()), this, SLOT(OnClick()));
    emit Changed();
}

void DisableOnClick::OnClick() {
    if (_button)
        _button->setProperty("enabled", false);
}

void DisableOnClick::componentComplete() {
    if (!_button && parent())
        SetButton(parent());
}

} // namespace zelk
