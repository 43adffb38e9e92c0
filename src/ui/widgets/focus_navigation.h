// Keyboard focus and drag helpers of the screens.
//
// `TabNavigator` moves the focus through an ordered list of controls with Tab and Shift+Tab (with
// wrap-around unless switched off); Tab when none of them has focus does nothing. `DragThreshold`
// makes the distance a pointer must move before a drag starts the same physical length on every
// screen (0.5 cm unless a scene says otherwise). Sizes that fit their content are Qt Quick's implicit
// sizes (capped with Math.min in the scene), so there is no separate fitter component.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace zelk {

class TabNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QQuickItem*> tabOrder READ TabOrder WRITE SetTabOrder NOTIFY Changed)
    Q_PROPERTY(bool wrap MEMBER _wrap NOTIFY Changed)
    Q_PROPERTY(bool selectFirstOnEnable MEMBER _selectFirstOnEnable NOTIFY Changed)

public:
    explicit TabNavigator(QObject* parent = nullptr);
    ~TabNavigator() override;

    QList<QQuickItem*> TabOrder() const;
    void SetTabOrder(const QList<QQuickItem*>& order);
    // Selects the first control when asked to on enabling.
    Q_INVOKABLE void Enable();
    // Moves the focus one step; what a released Tab (with or without Shift) does.
    void Step(bool backwards);

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QQuickItem>> _tabOrder;
    bool _wrap = true;
    bool _selectFirstOnEnable = false;
};

struct DragThreshold {
    static constexpr double InchToCm = 2.54;
    // Pixels for `centimetres` at `dotsPerInch`, truncated (0.5 cm at 320 dpi: 62).
    static int Pixels(double centimetres, double dotsPerInch);
    // Sets the application's drag distance from the primary screen's density.
    static void Apply(double centimetres = 0.5);
};

} // namespace zelk
