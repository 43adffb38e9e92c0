// The statistics panel: the player's wins and games played with each book and with each
// character, from the achievements record (games of the tutorial do not count). Book rows show
// the book's card back, so the panel holds the book backs while it is open; it shows the
// character rows at once and the book rows once the backs are there.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class StatsDisplay : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Open while the panel shows; closing drops the rows and lets the backs go.
    Q_PROPERTY(bool open READ Open WRITE SetOpen NOTIFY OpenChanged)
    Q_PROPERTY(bool showBooks READ ShowBooks NOTIFY Changed)
    Q_PROPERTY(QVariantList bookRows READ BookRows NOTIFY Changed)
    Q_PROPERTY(QVariantList characterRows READ CharacterRows NOTIFY Changed)

public:
    explicit StatsDisplay(QObject* parent = nullptr);
    ~StatsDisplay() override;

    bool Open() const { return _open; }
    void SetOpen(bool open);
    bool ShowBooks() const { return _showBooks; }
    QVariantList BookRows() const { return _bookRows; }
    QVariantList CharacterRows() const { return _characterRows; }
    bool BookArtInitialized() const { return _bookArtInitialized; }

    // The two toggles: each shows its list exactly when on.
    Q_INVOKABLE void OnToggleBookStats(bool isOn);
    Q_INVOKABLE void OnToggleCharacterStats(bool isOn);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void OpenChanged();
    void Changed();

private:
    void Initialize();
    void Close();
    void InitializeBookBacks();
    void SetupBookStats();
    void SetupCharacterStats();

    bool _open = true;
    bool _complete = false;
    bool _initializing = false;
    bool _bookArtInitialized = false;
    bool _waitingForBacks = false;
    bool _showBooks = true;
    QVariantList _bookRows, _characterRows;
};

} // namespace zelk
