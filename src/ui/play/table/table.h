// `Table`: the play screen's table, and the presentation interface of the view nodes.
//
// The view nodes call its operations to focus a hand card, light the targets the rules rated, show
// prompts with their instruction banners and buttons, and arrange the hero buttons, the fire-talent
// controls and the showdown layout. It turns the user's picks of hand cards, the focus shade and the
// prompt buttons into local intents for the view sequencer; the target board raises the target
// picks itself. The table never decides what a pick means: the current view node does.
//
// Its parts are scene objects that Table.qml builds and hands over through properties; they are
// the table's own children and live exactly as long as it does, so plain pointers hold them.
// The highlight colours are scene data with defaults from the theme; a lit card also gets its
// focused flag and is lifted above the shade, so colour is never the only sign of a valid target.
//
// The table is the parts' `TablePartsHost` while it lives.
#pragma once

#include "flow/state.h"
#include "model/enums.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/parts_host.h"
#include "ui/play/table/target_board.h"
#include "ui/widgets/splash_message.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

class ActionCard;
class ActionCardOptions;
class ActionCardView;
class AllyBar;
class BenvarraDistributor;
class CardView;
class DoubleHeroButton;
class FateDisplay;
class FateWarning;
class GameState;
class FireTalentButton;
class FocusLayer;
class HandView;
class HeroButton;
class SplashMessage;
class TableFeatureCardsDisplay;
class TargetBoard;
class TargetCardView;
struct TargetState;
struct Turn;

class Table : public QQuickItem, public TablePartsHost {
    Q_OBJECT
    QML_ELEMENT

    // ---- parts (set by the scene) ----
    Q_PROPERTY(zelk::FateDisplay* fateDisplay MEMBER _fateDisplay NOTIFY PartsChanged)
    Q_PROPERTY(zelk::AllyBar* allyBar MEMBER _allyBar NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* defeatedFoeCounter MEMBER _defeatedFoeCounter NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* solvedCaseCounter MEMBER _solvedCaseCounter NOTIFY PartsChanged)
    Q_PROPERTY(zelk::TargetBoard* targetBoard MEMBER _targetBoard NOTIFY PartsChanged)
    Q_PROPERTY(zelk::HeroButton* localHeroButton MEMBER _localHeroButton NOTIFY PartsChanged)
    Q_PROPERTY(
        zelk::DoubleHeroButton* doubleLocalHeroButton MEMBER _doubleLocalHeroButton NOTIFY PartsChanged)
    Q_PROPERTY(zelk::TableFeatureCardsDisplay* localHeroFeatureCards MEMBER _localHeroFeatureCards NOTIFY
                   PartsChanged)
    Q_PROPERTY(QQuickItem* localHeroSwapFeatureCardsButton MEMBER _localHeroSwapFeatureCardsButton NOTIFY
                   PartsChanged)
    Q_PROPERTY(QQuickItem* upperTargetStart MEMBER _upperTargetStart NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* lowerTargetStart MEMBER _lowerTargetStart NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* drawCardStart MEMBER _drawCardStart NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* miscDiscardSlot MEMBER _miscDiscardSlot NOTIFY PartsChanged)
    Q_PROPERTY(zelk::FocusLayer* focusLayer MEMBER _focusLayer NOTIFY PartsChanged)
    Q_PROPERTY(zelk::SplashMessage* bottomSplashText MEMBER _bottomSplashText NOTIFY PartsChanged)
    Q_PROPERTY(zelk::SplashMessage* middleSplashText MEMBER _middleSplashText NOTIFY PartsChanged)
    Q_PROPERTY(zelk::SplashMessage* topInstructionSplash MEMBER _topInstructionSplash NOTIFY PartsChanged)
    Q_PROPERTY(zelk::FateWarning* fateWarning MEMBER _fateWarning NOTIFY PartsChanged)
    Q_PROPERTY(zelk::HandView* handView MEMBER _handView NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* startPlayButton MEMBER _startPlayButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* passButton MEMBER _passButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* middleButton MEMBER _middleButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* showdownButton MEMBER _showdownButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* middleBottomButton MEMBER _middleBottomButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* topButton MEMBER _topButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* lowerPlacementBar MEMBER _lowerPlacementBar NOTIFY PartsChanged)
    Q_PROPERTY(zelk::ActionCardOptions* actionCardOptions MEMBER _actionCardOptions NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* caedmarTalentHolder MEMBER _caedmarTalentHolder NOTIFY PartsChanged)
    Q_PROPERTY(zelk::FireTalentButton* caedmarTalentButton MEMBER _caedmarTalentButton NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* lunessaTalentHolder MEMBER _lunessaTalentHolder NOTIFY PartsChanged)
    Q_PROPERTY(zelk::FireTalentButton* lunessaTalentButton MEMBER _lunessaTalentButton NOTIFY PartsChanged)
    Q_PROPERTY(QQmlComponent* fateMarkerPrefab MEMBER _fateMarkerPrefab NOTIFY PartsChanged)
    // The spinner the hit distributor puts on each card it spreads points over.
    Q_PROPERTY(QQmlComponent* numberSpinnerPrefab READ NumberSpinnerPrefab WRITE SetNumberSpinnerPrefab NOTIFY
                   PartsChanged)

    // ---- highlight colours (scene data) ----
    Q_PROPERTY(QColor inRangeColor MEMBER _inRangeColor NOTIFY PartsChanged)
    Q_PROPERTY(QColor rollDependentRangeColor MEMBER _rollDependentRangeColor NOTIFY PartsChanged)
    Q_PROPERTY(QColor noFateInRangeColor MEMBER _noFateInRangeColor NOTIFY PartsChanged)
    Q_PROPERTY(QColor noFateRollDependentRangeColor MEMBER _noFateRollDependentRangeColor NOTIFY PartsChanged)
    Q_PROPERTY(QColor genericValidTargetColor MEMBER _genericValidTargetColor NOTIFY PartsChanged)
    Q_PROPERTY(QColor genericRelevantCardColor MEMBER _genericRelevantCardColor NOTIFY PartsChanged)

    // ---- what the scene binds to ----
    Q_PROPERTY(bool canPass READ CanPass WRITE SetCanPass NOTIFY StateChanged)
    Q_PROPERTY(bool startPlayVisible READ StartPlayVisible NOTIFY StateChanged)
    Q_PROPERTY(QString topButtonText READ TopButtonText NOTIFY StateChanged)
    Q_PROPERTY(QString middleButtonText READ MiddleButtonText NOTIFY StateChanged)
    Q_PROPERTY(QString middleBottomButtonText READ MiddleBottomButtonText NOTIFY StateChanged)
    Q_PROPERTY(bool topButtonVisible READ TopButtonVisible NOTIFY StateChanged)
    Q_PROPERTY(bool middleButtonVisible READ MiddleButtonVisible NOTIFY StateChanged)
    Q_PROPERTY(bool middleBottomButtonVisible READ MiddleBottomButtonVisible NOTIFY StateChanged)
    Q_PROPERTY(bool caedmarTalentVisible READ CaedmarTalentVisible NOTIFY StateChanged)
    Q_PROPERTY(bool lunessaTalentVisible READ LunessaTalentVisible NOTIFY StateChanged)
    Q_PROPERTY(QString showdownTitle READ ShowdownTitle NOTIFY StateChanged)
    Q_PROPERTY(bool inShowdownLayout READ InShowdownLayout NOTIFY StateChanged)
    Q_PROPERTY(bool showFeatureCards READ ShowFeatureCards NOTIFY StateChanged)
    Q_PROPERTY(bool swapFeatureCardsVisible READ SwapFeatureCardsVisible NOTIFY StateChanged)
    Q_PROPERTY(QString defeatedFoeText READ DefeatedFoeText NOTIFY StateChanged)
    Q_PROPERTY(QString solvedCaseText READ SolvedCaseText NOTIFY StateChanged)

public:
    enum class CloseButtonType { Cancel = 0, SkipOptional = 1, Done = 2, None = 3 };
    enum class PromptButtonPosition { Undefined = 0, Top = 1, Middle = 2, Bottom = 3 };
    using TargetCheck = std::function<TargetValidity(const TargetState&)>;
    using TargetFilter = std::function<bool(const TargetState&)>;

    // Public tuning value; nothing reads it.
    double RawDeterminationTime = 0.5;

    explicit Table(QQuickItem* parent = nullptr);
    ~Table() override;

    // The table of the loaded play screen, or none.
    static Table* Instance() { return _instance; }

    // ---- parts ----
    zelk::FateDisplay* FateDisplay() const { return _fateDisplay; }
    zelk::AllyBar* AllyBar() const { return _allyBar; }
    QQuickItem* DefeatedFoeCounter() const { return _defeatedFoeCounter; }
    QQuickItem* SolvedCaseCounter() const { return _solvedCaseCounter; }
    zelk::TargetBoard* TargetBoard() override { return _targetBoard; }
    zelk::TargetBoard* GetTargetBoard() const { return _targetBoard; }
    HeroButton* LocalHeroButton() const { return _localHeroButton; }
    DoubleHeroButton* DoubleLocalHeroButton() const { return _doubleLocalHeroButton; }
    TableFeatureCardsDisplay* LocalHeroFeatureCards() const { return _localHeroFeatureCards; }
    QQuickItem* UpperTargetStart() const { return _upperTargetStart; }
    QQuickItem* LowerTargetStart() const { return _lowerTargetStart; }
    QQuickItem* DrawCardStart() override { return _drawCardStart; }
    QQuickItem* MiscDiscardSlot() const { return _miscDiscardSlot; }
    zelk::FocusLayer* FocusLayer() override { return _focusLayer; }
    SplashMessage* BottomSplashText() const { return _bottomSplashText; }
    SplashMessage* MiddleSplashText() const { return _middleSplashText; }
    SplashMessage* TopInstructionSplash() const { return _topInstructionSplash; }
    zelk::FateWarning* FateWarning() const { return _fateWarning; }
    zelk::HandView* HandView() const { return _handView; }
    QQuickItem* StartPlayButton() const { return _startPlayButton; }
    QQuickItem* PassButton() const { return _passButton; }
    QQuickItem* MiddleButton() const { return _middleButton; }
    QString MiddleButtonText() const { return _buttonText[1]; }
    QQuickItem* MiddleBottomButton() const { return _middleBottomButton; }
    QString MiddleBottomButtonText() const { return _buttonText[2]; }
    QQuickItem* TopButton() const { return _topButton; }
    QString TopButtonText() const { return _buttonText[0]; }
    zelk::BenvarraDistributor* BenvarraDistributor() const { return _benvarraDistributor.get(); }
    QQmlComponent* NumberSpinnerPrefab() const { return _numberSpinnerPrefab; }
    void SetNumberSpinnerPrefab(QQmlComponent* prefab);

    // ---- hand-card picks (from the hand view and the focus shade) ----
    void OnSelectHandCard(ActionCardView* card, bool playTime) override;
    void OnDeselectHandCard(ActionCardView* card) override;
    void OnFocusLayerClick() override;

    // ---- focus ----
    void FocusHandCard(CharacterId deckId, int cardId, bool skipFateRolls);
    void ReFocusHandCard(CharacterId deckId, int cardId, bool skipFateRolls);
    void UpdateValidTargetsAfterRolls(CharacterId deckId, int cardId, bool skipFateRolls);
    void UnfocusHandCard();
    void AttachCardOptions();
    void AttachLockedCardOptions();
    void ReleaseCardOptions() override;
    void ShowActionCardDiceRolls(bool ignoreFate);
    void HighlightValidTargets(bool ignoreFate);
    // Lights the targets by a given rating (see `LightByRating` for the count).
    void HighlightValidTargets(std::function<TargetValidity(const TargetState&)> check,
                               bool insufficientFate) override;
    // The same, returning how many cards are Guaranteed or Provisional.
    int LightByRating(const TargetCheck& validTargetCheck, bool insufficientFate);
    void HighlightSpecificRelevantTarget(TargetRow row, int slot);
    void ClearRelevantCardHighlight(TargetRow row, int slot);
    void HighlightActionModifiers(const ActionCard& card);
    void SetAssignedTargetDamage(TargetRow row, int slot, int damage);
    void WarnInsufficientFate();
    void WarnMustRoll();
    void WarnOtherPlayerTurn();
    // The focused hand card, or none.
    ActionCardView* SelectedCard() const { return _selectedCard; }
    // The focused card's option buttons, or none.
    ActionCardOptions* CardOptions() const { return _actionCardOptions; }
    // The focused card's lowest and highest fate cost, as the rules reckon them.
    int LowestCardCost() const { return _lowestCardCost; }
    int HighestCardCost() const { return _highestCardCost; }
    bool FateIsSufficient() const { return _fateIsSufficient; }
    // The colour a lit card of this validity gets, with fate or short of it.
    QColor HighlightColorFor(TargetValidity validity, bool fateIsEnough) const;

    // ---- prompt buttons and the instruction banner ----
    void ShowPromptButton(const std::string& stringKey, std::shared_ptr<const IMessage> message,
                          PromptButtonPosition position);
    void ShowPromptButton(CloseButtonType closeStyle, PromptButtonPosition position);
    void HidePromptButton() override;
    Q_INVOKABLE void OnDeclineButton();
    void ShowDonePromptButton() override;
    void ShowInstructionsWithString(const QString& text) override;
    void ShowInstructionsWithKey(const std::string& key);
    void HideInstructions() override;
    void BounceInstructions();

    // ---- discard prompts ----
    void PromptDiscardOneCard(ActionType type, bool canCancel, const std::string& splashText);
    void EndPromptDiscardOneCard();
    void PromptDiscardHandCard(const std::function<bool(const PlayerCardId&)>& validCheck);
    void EndPromptDiscardHandCard();

    // ---- target prompts ----
    void PromptForATargetWithKey(const std::string& instructionsKey, const TargetCheck& validTargetCheck,
                                 CloseButtonType closeStyle);
    void PromptForATargetWithString(const QString& instructions, const TargetCheck& validTargetCheck,
                                    CloseButtonType closeStyle);
    // Returns how many cards were lit.
    int PromptForATarget(const TargetCheck& validTargetCheck);
    void EndPromptForATarget() override;
    void ShowTobrinTalentTargets();
    void SelectTobrinTalentSwapCard(TargetRow row, int slot);
    void DeselectTobrinTalentSwapCard();
    void EndTobrinTalentPrompt();
    void ShowMoveCardTargets(TargetType moveCardType, const TargetFilter& filter);
    void SelectTargetMoveDestinationInRow(TargetRow row, int slot, int range);
    void SelectTargetMoveDestination(TargetRow sourceRow, int sourceSlot, const TargetCheck& validTarget,
                                     CloseButtonType closeStyle);
    void DeselectMoveTargetSwapCard(const TargetFilter& filter);
    void EndMoveCardPrompt();
    void SelectTalentTarget(const QString& message, int upperCardId, int lowerCardId);
    void SelectTalentTargetFromList(const QString& message, const std::vector<int>& talentTargetIds);
    void EndSelectTalentTargetPrompt();
    // Clears every target highlight and hides the middle banner.
    void ClearHighlightedTargets();

    // ---- fate markers ----
    void ShowRawDetermination(const std::vector<int>& upperSlots, const std::vector<int>& lowerSlots,
                              std::function<void()> callback);
    void FlyFateMarkerTo(TargetRow row, int slot, QPointF scenePosition, double time);

    // ---- who goes first, pass ----
    Q_INVOKABLE void OnStartPlay();
    void FirstTurnSelected(const std::vector<Turn>& turns);
    bool CanPass() const { return _canPass; }
    void SetCanPass(bool canPass);
    bool StartPlayVisible() const { return _startPlayVisible; }
    void SetStartPlayVisible(bool visible);
    Q_INVOKABLE void OnPassButton();
    // The showdown button: asks the current node for the showdown (`RequestShowdown`).
    Q_INVOKABLE void OnShowdownButton();
    // A UI text by key, for the scene's labels.
    Q_INVOKABLE QString Text(const QString& key) const;

    // ---- hero buttons ----
    // Also remembered: buttons the ally bar makes later are given the same assignment.
    void AssignHeroButtons(int currentLocalPlayerIdx, int currentLocalCharacterIdx);
    void HighlightLocalPlayer();
    void UnhighlightLocalPlayer();
    void HighlightRemotePlayer(int playerIdx);
    HeroButton* FindPlayerButton(CharacterId charId, bool checkLocal) const;
    void WaitForTalent(CharacterId characterId, const std::string& message);
    void EndWaitForTalent();

    // ---- fire talents ----
    void EnableTalentArmedIcon(CharacterId characterId, bool enable, bool firstTime,
                               const std::function<void()>& finish);
    void DisableAnyFireTalentButton();
    void EnableFireTalent(CharacterId characterId, std::function<void()> fireCallback);
    void DisableFireTalent(CharacterId characterId);
    Q_INVOKABLE void OnCaedmarTalentButtonClick();
    Q_INVOKABLE void OnLunessaTalentButtonClick();
    void OnFireTalentButtonClick(CharacterId characterId);
    bool CaedmarTalentReady() const { return _caedmarTalentReady; }
    bool LunessaTalentReady() const { return _lunessaTalentReady; }
    bool CaedmarTalentVisible() const { return _caedmarTalentShown; }
    bool LunessaTalentVisible() const { return _lunessaTalentShown; }

    // ---- showdown layout ----
    void SetupShowdown();
    QString ShowdownTitle() const { return _showdownTitle; }
    bool InShowdownLayout() const { return _inShowdownLayout; }

    // ---- counters, feature cards ----
    void SetDefeatedFoeCount(int count);
    void SetSolvedCaseCount(int count);
    QString DefeatedFoeText() const { return _defeatedFoeText; }
    QString SolvedCaseText() const { return _solvedCaseText; }
    bool ShowFeatureCards() const { return _showFeatureCards; }
    bool SwapFeatureCardsVisible() const { return _swapFeatureCardsVisible; }

    // ---- restore ----
    // Shows the back of every board card whose target is face down (a resumed game builds the board
    // face up first).
    void RestoreCardBacks();

    // Prompt-button state, for tests and the tutorial.
    bool TopButtonVisible() const { return _buttonShown[0]; }
    bool MiddleButtonVisible() const { return _buttonShown[1]; }
    bool MiddleBottomButtonVisible() const { return _buttonShown[2]; }
    const IMessage* PromptButtonMessage() const { return _promptButtonMessage.get(); }

signals:
    void PartsChanged();
    void StateChanged();

protected:
    void componentComplete() override;

private:
    void CalculateBaseCardCost();
    void ShowFateWarning();
    bool CanPaySelectedCard(const GameState& game, bool ignoreFate) const;
    ActionCardView* FindHandCard(CharacterId deckId, int cardId) const;
    void Highlight(CardView* card, const QColor& color);
    void Clear(CardView* card);
    void LiftSelectedCardFurniture(bool skipFateRolls);
    void SetButton(int index, const QString& text, bool shown);
    void PlayInvalid();
    // Runs `each` over the board's cards with their row and slot, upper row first.
    void ForEachBoardCard(const std::function<void(TargetRow, int, TargetCardView*)>& each) const;
    void Pulse(QQuickItem* item, double scale, double seconds);
    void RegisterTutorialElements(bool on);

    static inline Table* _instance = nullptr;

    zelk::FateDisplay* _fateDisplay = nullptr;
    zelk::AllyBar* _allyBar = nullptr;
    QQuickItem* _defeatedFoeCounter = nullptr;
    QQuickItem* _solvedCaseCounter = nullptr;
    zelk::TargetBoard* _targetBoard = nullptr;
    HeroButton* _localHeroButton = nullptr;
    DoubleHeroButton* _doubleLocalHeroButton = nullptr;
    TableFeatureCardsDisplay* _localHeroFeatureCards = nullptr;
    QQuickItem* _localHeroSwapFeatureCardsButton = nullptr;
    QQuickItem* _upperTargetStart = nullptr;
    QQuickItem* _lowerTargetStart = nullptr;
    QQuickItem* _drawCardStart = nullptr;
    QQuickItem* _miscDiscardSlot = nullptr;
    zelk::FocusLayer* _focusLayer = nullptr;
    SplashMessage* _bottomSplashText = nullptr;
    SplashMessage* _middleSplashText = nullptr;
    SplashMessage* _topInstructionSplash = nullptr;
    zelk::FateWarning* _fateWarning = nullptr;
    zelk::HandView* _handView = nullptr;
    QQuickItem* _startPlayButton = nullptr;
    QQuickItem* _passButton = nullptr;
    QQuickItem* _middleButton = nullptr;
    QQuickItem* _showdownButton = nullptr;
    QQuickItem* _middleBottomButton = nullptr;
    QQuickItem* _topButton = nullptr;
    QQuickItem* _lowerPlacementBar = nullptr;
    ActionCardOptions* _actionCardOptions = nullptr;
    QQuickItem* _caedmarTalentHolder = nullptr;
    FireTalentButton* _caedmarTalentButton = nullptr;
    QQuickItem* _lunessaTalentHolder = nullptr;
    FireTalentButton* _lunessaTalentButton = nullptr;
    QQmlComponent* _fateMarkerPrefab = nullptr;
    QQmlComponent* _numberSpinnerPrefab = nullptr;

    QColor _inRangeColor, _rollDependentRangeColor, _noFateInRangeColor, _noFateRollDependentRangeColor;
    QColor _genericValidTargetColor, _genericRelevantCardColor;

    std::unique_ptr<zelk::BenvarraDistributor> _benvarraDistributor;
    QPointer<ActionCardView> _selectedCard;
    const ActionCard* _selectedCardData = nullptr;
    QPointer<TargetCardView> _selectedTargetCard;
    int _lowestCardCost = 0;
    int _highestCardCost = 0;
    bool _fateIsSufficient = false;
    std::array<QColor, 3> _targetHighlightColors{};
    static constexpr std::array<bool, 3> _targetEnabled{false, true, true};
    bool _caedmarTalentReady = false, _lunessaTalentReady = false;
    bool _caedmarTalentArmed = false, _lunessaTalentArmed = false;
    bool _caedmarTalentShown = false, _lunessaTalentShown = false;
    std::function<void()> _lunessaTalentFiredCallback;
    std::shared_ptr<const IMessage> _promptButtonMessage;
    TargetType _currentMoveCardTargetType = TargetType::Any;

    bool _canPass = false;
    bool _startPlayVisible = false;
    std::array<QString, 3> _buttonText;
    std::array<bool, 3> _buttonShown{};
    QString _showdownTitle;
    bool _inShowdownLayout = false;
    bool _showFeatureCards = false;
    // The last hero-button assignment, made again for ally buttons made after it.
    bool _heroesAssigned = false;
    int _heroesPlayerIdx = -1;
    int _heroesCharacterIdx = -1;
    bool _swapFeatureCardsVisible = false;
    QString _defeatedFoeText = QStringLiteral("0");
    QString _solvedCaseText = QStringLiteral("0");
};

} // namespace zelk
