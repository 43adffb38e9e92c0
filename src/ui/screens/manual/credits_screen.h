// The credits: a fixed series of sections paged with previous and next; the old section shrinks
// away and the new one grows in (0.25 s each), and a press during that change is ignored. Links in
// the texts open in the system's browser when they are web addresses. Back leads to the start menu.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class CreditsScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ Count NOTIFY Loaded)
    Q_PROPERTY(int currentSection READ CurrentSection NOTIFY Changed)
    Q_PROPERTY(bool inTransition READ InTransition NOTIFY Changed)
    Q_PROPERTY(bool prevUsable READ PrevUsable NOTIFY Changed)
    Q_PROPERTY(bool nextUsable READ NextUsable NOTIFY Changed)
    // Per section, by index: the texts (fixed), whether it is active and its scale (moving).
    Q_PROPERTY(QStringList titles READ Titles CONSTANT)
    Q_PROPERTY(QStringList bodies READ Bodies CONSTANT)
    Q_PROPERTY(QVariantList actives READ Actives NOTIFY Changed)
    Q_PROPERTY(QVariantList scales READ Scales NOTIFY Changed)

public:
    static constexpr double HalfChange = 0.25;

    explicit CreditsScreen(QObject* parent = nullptr);
    ~CreditsScreen() override;
    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void ShowSection(int section);
    Q_INVOKABLE void OnNextSection() { ShowSection(_currentSection + 1); }
    Q_INVOKABLE void OnPreviousSection() { ShowSection(_currentSection - 1); }
    Q_INVOKABLE void OnClickLink(const QString& link);
    Q_INVOKABLE void BackButton();

    int Count() const { return static_cast<int>(_titles.size()); }
    int CurrentSection() const { return _currentSection; }
    bool InTransition() const { return _inTransition; }
    bool PrevUsable() const { return _currentSection > 0; }
    bool NextUsable() const { return _currentSection < Count() - 1; }
    QStringList Titles() const { return _titles; }
    QStringList Bodies() const { return _bodies; }
    QVariantList Actives() const;
    QVariantList Scales() const;

signals:
    void Changed();
    void Loaded();

private:
    QStringList _titles, _bodies;
    QList<bool> _active;
    QList<double> _scales;
    int _currentSection = 0;
    bool _inTransition = false;
    bool _leaving = false;
    int _backToken = 0;
};

} // namespace zelk
