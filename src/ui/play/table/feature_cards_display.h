// `TableFeatureCardsDisplay`: the local character's talent and stunt cards beside the hand. A pick
// on the stunt card (after an optional confirmation) raises the `RequestUseStunt` intent; a pick on
// a readied talent card runs the fire action the table registered for that character. In
// two-player games `OnSwapCharacter` switches between the player's two characters.
//
// The display is itself the strip that zooms its two cards; its two slots are child items.
#pragma once

#include "model/enums.h"
#include "view/cards/card_collection_view.h"
#include "view/cards/feature_cards.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>

namespace zelk {

class TalentCardView;
class StuntCardView;

class TableFeatureCardsDisplay : public zelk::AbstractCardCollectionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int characterId READ CharacterIdValue WRITE SetCharacterIdValue NOTIFY DisplayChanged)
    Q_PROPERTY(bool enableStunt READ EnableStunt WRITE SetEnableStunt NOTIFY DisplayChanged)
    Q_PROPERTY(QQuickItem* talentSlot READ TalentSlot CONSTANT)
    Q_PROPERTY(QQuickItem* stuntSlot READ StuntSlot CONSTANT)

public:
    explicit TableFeatureCardsDisplay(QQuickItem* parent = nullptr);
    ~TableFeatureCardsDisplay() override;

    zelk::CharacterId CharacterId() const { return _characterId; }
    void SetCharacterId(zelk::CharacterId id);
    int CharacterIdValue() const { return static_cast<int>(_characterId); }
    void SetCharacterIdValue(int id) { SetCharacterId(static_cast<zelk::CharacterId>(id)); }
    bool EnableStunt() const { return _enableStunt; }
    void SetEnableStunt(bool enable);
    void ReEnableStunt();
    void FlipStuntCard(bool toBack);
    void FlipTalentCard(bool showBack);
    void SetTalentCounter(int count);
    void EnableFireTalent(zelk::CharacterId characterId, std::function<void()> callback);
    void DisableFireTalent(zelk::CharacterId characterId);
    Q_INVOKABLE void OnSwapCharacter();
    void OnUseStunt(CardView* cardView);
    void OnUseTalent(CardView* cardView);

    TalentCardView* TalentCard() const { return _talentCard; }
    StuntCardView* StuntCard() const { return _stuntCard; }
    QQuickItem* TalentSlot() const { return _talentSlot; }
    QQuickItem* StuntSlot() const { return _stuntSlot; }
    bool CanActivateStunt() const { return _canActivateStunt; }
    bool IsStuntRegistered() const { return _isStuntRegistered; }
    bool IsTalentRegistered() const { return _isTalentRegistered; }

    // The stunt confirmation (the overlay manager's); none: no confirmation is asked.
    static inline std::function<void(zelk::CharacterId actor, zelk::CharacterId character,
                                     std::function<void()> confirm)>
        ShowConfirmStuntDialog;

signals:
    void DisplayChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Build();
    void ClearCards();
    void SetupTalent();
    void SetupStunt();
    void DoStuntUse();
    void RegisterStunt(bool on);
    void RegisterTalent(bool on);
    void LayoutSlots();

    QQuickItem* _talentSlot;
    QQuickItem* _stuntSlot;
    bool _ready = false;
    bool _initialized = false;
    bool _canActivateStunt = false;
    bool _isStuntRegistered = false;
    bool _isTalentRegistered = false;
    bool _shouldFlipStunt = false, _shouldFlipTalent = false;
    QPointer<TalentCardView> _talentCard;
    QPointer<StuntCardView> _stuntCard;
    std::map<zelk::CharacterId, std::function<void()>> _fireTalentActions;
    zelk::CharacterId _characterId = zelk::CharacterId::Undefined;
    bool _enableStunt = false;
    QMetaObject::Connection _stuntPick, _talentPick;
};

} // namespace zelk
