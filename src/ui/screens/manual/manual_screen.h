// The rules manual: fourteen sections chosen by a row of tabs, each with its text and the real
// cards it talks about beside it. Only the decks of the section on show are held. Back leads to the
// start menu.
#pragma once

#include "model/enums.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <vector>

namespace zelk {

class CardView;

class ManualScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Per section: id, tab, title, body, active.
    Q_PROPERTY(QVariantList sections READ Sections NOTIFY Changed)
    Q_PROPERTY(int currentSection READ CurrentSection NOTIFY Changed)
    // Where the section's cards are laid; the scene sets it.
    Q_PROPERTY(QQuickItem* cardHolder MEMBER _cardHolder NOTIFY Changed)
    // The captions of the cards shown, in their order.
    Q_PROPERTY(QStringList captions READ Captions NOTIFY Changed)

public:
    enum ManualSection {
        Overview = 0,
        GameRules,
        GameStart,
        CardNotation,
        TurnSequence,
        CardActions,
        RemovingCards,
        ExampleOfPlay,
        Showdown,
        Scoring,
        DuoPlayer,
        SinglePlayer,
        GameType,
        Setup,
        NumSections
    };
    Q_ENUM(ManualSection)

    // A card a section shows.
    struct Picture {
        bool Book = false;
        int Deck = 0; // character or book id
        int Card = 0; // action or target card index
        QString CaptionKey;
    };

    explicit ManualScreen(QObject* parent = nullptr);
    ~ManualScreen() override;
    void classBegin() override {}
    void componentComplete() override;

    // A tab switched on or off: the section shows exactly while its tab is on and it is active.
    Q_INVOKABLE void OnSectionToggle(int sectionIndex, bool on);
    // A tab pressed: its section replaces the one on show.
    Q_INVOKABLE void SelectSection(int sectionIndex);
    Q_INVOKABLE void BackButton();
    void SetActive(int sectionIndex, bool active);

    QVariantList Sections() const;
    int CurrentSection() const { return _current; }
    QStringList Captions() const { return _captions; }
    int CardsShown() const { return static_cast<int>(_cards.size()); }

    // The section names in order, as the texts and the picture list name them.
    static const QStringList& SectionNames();
    // The picture list ("pictures.json"), by section; sections it does not name show no cards.
    static std::vector<std::vector<Picture>> ReadPictures(const QByteArray& json);

signals:
    void Changed();

private:
    void ShowCards(int section);
    void ClearCards();
    void PlaceCards();

    std::vector<bool> _active;
    std::vector<std::vector<Picture>> _pictures;
    int _current = -1;
    QPointer<QQuickItem> _cardHolder;
    std::vector<QPointer<CardView>> _cards;
    std::vector<QPointer<QQuickItem>> _cells;
    QStringList _captions;
    std::vector<CharacterId> _heldCharacters;
    std::vector<BookId> _heldBooks;
    int _request = 0;
    bool _leaving = false;
    int _backToken = 0;
};

} // namespace zelk
