// The set-up screen of a new game: game type, difficulty, book, seats and table talk, and for
// solitaire the protagonist (with his variants) and his two companions (with theirs). Every choice
// goes straight into the remembered set-up of the options, so the screen reopens as it was left.
// Onward draws a Random book, makes the game's session and leads on by game type: solitaire to
// play, hotseat to staging, LAN and direct to the direct host screen, online to the online one.
//
// Choices:
// - Remembered values that cannot be used (a game type, difficulty, protagonist, seat count or
//   table talk outside their ranges, a companion or variant that does not exist) are put right
//   before anything reads them.
// - The host screens edit the game's name, port, player name and password; this screen shows no
//   inputs for them and so copies none of them on Onward, which keeps what the host screens
//   remembered.
// - An online game is public or private: the screen offers the choice for online games and
//   remembers it where the online host screen reads it.
#pragma once

#include "book_deck_picker.h"
#include "character_deck_picker.h"
#include "model/enums.h"
#include "model/options.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelk {

class SetupGameScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(zelk::CharacterDeckPicker* characterPicker READ CharacterPicker CONSTANT)
    Q_PROPERTY(zelk::BookDeckPicker* bookPicker READ BookPicker CONSTANT)
    Q_PROPERTY(int gameType READ GameTypeValue NOTIFY Changed)
    Q_PROPERTY(int difficulty READ DifficultyValue NOTIFY Changed)
    Q_PROPERTY(int numberOfPlayers READ NumberOfPlayers NOTIFY Changed)
    Q_PROPERTY(int tableTalkMode READ TableTalkValue NOTIFY Changed)
    Q_PROPERTY(bool extraCard READ ExtraCard NOTIFY Changed)
    Q_PROPERTY(bool privateGame READ PrivateGame NOTIFY Changed)
    Q_PROPERTY(bool privateGameShown READ PrivateGameShown NOTIFY Changed)
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QStringList gameTypeNames READ GameTypeNames NOTIFY Changed)
    Q_PROPERTY(QString gameTypeInfo READ GameTypeInfo NOTIFY Changed)
    Q_PROPERTY(QStringList difficultyNames READ DifficultyNames NOTIFY Changed)
    Q_PROPERTY(QString difficultyInfo READ DifficultyInfo NOTIFY Changed)
    Q_PROPERTY(QStringList tableTalkNames READ TableTalkNames NOTIFY Changed)
    Q_PROPERTY(int bookId READ BookIdValue NOTIFY Changed)
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY Changed)
    Q_PROPERTY(QUrl bookArt READ BookArt NOTIFY Changed)
    Q_PROPERTY(QString bookCounts READ BookCounts NOTIFY Changed)
    Q_PROPERTY(QVariantList companions READ Companions NOTIFY Changed)
    Q_PROPERTY(QVariantList protagonists READ Protagonists NOTIFY Changed)
    Q_PROPERTY(int protagonistIndex READ ProtagonistIndex NOTIFY Changed)
    Q_PROPERTY(QVariantList protagonistVariants READ ProtagonistVariants NOTIFY Changed)
    Q_PROPERTY(bool startEnabled READ StartEnabled NOTIFY Changed)
    Q_PROPERTY(bool bookArtInitialized READ BookArtInitialized NOTIFY Changed)

public:
    explicit SetupGameScreen(QObject* parent = nullptr);
    ~SetupGameScreen() override;

    // ---- the player's choices (from the scene) ----
    Q_INVOKABLE void SetGameType(int type);
    Q_INVOKABLE void SetDifficulty(int difficulty);
    Q_INVOKABLE void SetNumberOfPlayers(int players);
    Q_INVOKABLE void SetTableTalk(int mode);
    Q_INVOKABLE void SetExtraCard(bool on);
    Q_INVOKABLE void SetPrivateGame(bool on);
    Q_INVOKABLE void SetProtagonist(int optionIndex);
    Q_INVOKABLE void OnProtagonistVariantToggled(int variant, bool on);
    Q_INVOKABLE void OnCharacterButton(int slot);
    Q_INVOKABLE void ShowBookPicker();
    Q_INVOKABLE void HideBookPicker();
    Q_INVOKABLE void OnOnwardButton();
    Q_INVOKABLE void OnBackButton();
    // The back key: closes the book picker, else leaves the screen.
    void BackButtonHandler();

    // ---- what the scene shows ----
    CharacterDeckPicker* CharacterPicker() const { return _characterPicker; }
    BookDeckPicker* BookPicker() const { return _bookPicker; }
    int GameTypeValue() const;
    int DifficultyValue() const;
    int NumberOfPlayers() const;
    int TableTalkValue() const;
    bool ExtraCard() const;
    bool PrivateGame() const;
    bool PrivateGameShown() const;
    QString Title() const;
    QStringList GameTypeNames() const { return _gameTypeNames; }
    QString GameTypeInfo() const;
    QStringList DifficultyNames() const { return _difficultyNames; }
    QString DifficultyInfo() const;
    QStringList TableTalkNames() const { return _tableTalkNames; }
    int BookIdValue() const;
    QString BookTitle() const;
    QUrl BookArt() const;
    // The chosen book's counts of card kinds, on one line.
    QString BookCounts() const;
    QVariantList Companions() const;
    QVariantList Protagonists() const;
    int ProtagonistIndex() const;
    QVariantList ProtagonistVariants() const;
    bool StartEnabled() const { return _startEnabled; }
    bool BookArtInitialized() const { return _bookArtInitialized; }

    // The companion picker's filters (slot being edited: `_characterSelectionSlot`).
    bool FilterSelectableCharacters(CharacterId id) const;
    bool FilterPresentableCharacters(CharacterId id) const;
    bool FilterSelectedVariants(CharacterId id, int variant) const;
    void OnCharacterSelected(int characterId, const QList<int>& variants);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void Changed();

private:
    void Initialize();
    void SanitizeOptions();
    void SanitizeVariants();
    void UpdateBookDisplay();
    void RefreshStartButtonState();
    void InitializeBookBacks();
    std::vector<CharacterId> ProtagonistChoices() const;
    SetupOptions& Setup() const;

    CharacterDeckPicker* _characterPicker;
    BookDeckPicker* _bookPicker;
    QStringList _gameTypeNames, _gameTypeInfo, _difficultyNames, _difficultyInfo, _tableTalkNames;
    int _suppressChangeEvents = 0;
    bool _bookArtInitialized = false;
    bool _startEnabled = false;
    bool _isInitialized = false;
    bool _holdsBookBacks = false;
    bool _holdsCharacterBacks = false;
    int _characterSelectionSlot = 0;
    int _backToken = 0;
    QMetaObject::Connection _pickerDone;
};

} // namespace zelk
