// The developer's hot key: Ctrl+F3 shows the dice tester panel over everything, and hides it
// again. The panel is made once, from the scene's template, on first use, and reused.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace zelk {

class DebugTools : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The panel's template; it is switched to its simple layout (`consumerMode`) when made.
    Q_PROPERTY(QUrl panel MEMBER _panelTemplate NOTIFY PanelChanged)
    Q_PROPERTY(bool panelShown READ PanelShown NOTIFY PanelShownChanged)

public:
    explicit DebugTools(QQuickItem* parent = nullptr);
    ~DebugTools() override;
    static DebugTools* Instance();

    bool PanelShown() const { return _panel && _panel->isVisible(); }
    // What Ctrl+F3 does.
    Q_INVOKABLE void TogglePanel();

signals:
    void PanelChanged();
    void PanelShownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QUrl _panelTemplate;
    QPointer<QQuickItem> _panel;
    QPointer<QQuickWindow> _watched;
};

} // namespace zelk
