// The victory and defeat screens, twins that differ in their fanfare and in the result they
// record: the book's card back, the portraits of the companions who played (the protagonist is
// everyone's and is not shown), the foes remaining and the cases solved, the game log and the way
// back to the start menu. The session stays alive here until the player leaves.
//
// The result is recorded, the autosave deleted and the counters written the moment the screen
// starts: none of it waits for the card art, so leaving at once loses nothing.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class EndScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool victory MEMBER _victory NOTIFY Changed)
    Q_PROPERTY(QVariantList portraits READ Portraits NOTIFY Changed)
    Q_PROPERTY(int foesRemaining READ FoesRemaining NOTIFY Changed)
    Q_PROPERTY(int casesSolved READ CasesSolved NOTIFY Changed)
    Q_PROPERTY(QUrl bookArt READ BookArt NOTIFY Changed)
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY Changed)
    Q_PROPERTY(bool artReady READ ArtReady NOTIFY Changed)
    Q_PROPERTY(bool gameLogShown READ GameLogShown NOTIFY Changed)
    Q_PROPERTY(QStringList gameLog READ GameLog NOTIFY Changed)

public:
    explicit EndScreen(QObject* parent = nullptr);
    ~EndScreen() override;

    Q_INVOKABLE void OnMenu();
    Q_INVOKABLE void OnGameLogButton();
    Q_INVOKABLE void HideGameLog();
    Q_INVOKABLE void OnShowCasesSolved() {}
    Q_INVOKABLE void OnShowFoesRemaining() {}
    void BackButtonHandler();

    QVariantList Portraits() const { return _portraits; }
    int FoesRemaining() const { return _foesRemaining; }
    int CasesSolved() const { return _casesSolved; }
    QUrl BookArt() const { return _bookArt; }
    QString BookTitle() const { return _bookTitle; }
    bool ArtReady() const { return _artReady; }
    bool GameLogShown() const { return _gameLogShown; }
    QStringList GameLog() const;
    bool Recorded() const { return _recorded; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void Changed();

private:
    void Ready();

    bool _victory = true;
    bool _recorded = false;
    bool _holdsBookBacks = false;
    bool _artReady = false;
    bool _gameLogShown = false;
    bool _leaving = false;
    QVariantList _portraits;
    int _foesRemaining = 0;
    int _casesSolved = 0;
    QUrl _bookArt;
    QString _bookTitle;
    int _backToken = 0;
};

} // namespace zelk
