// `BenvarraDistributor`: spreads a number of points (hits on foes, clues on cases) over several
// target cards. It puts a number spinner on each eligible card, keeps the books of what is placed
// and what remains, shows the instructions with the points still to place and offers Done once the
// placement is complete. The view node that asked for it reads `EligibleTargets` when Done arrives
// and sends the move; the distributor sends nothing.
//
// Done is never offered when there is nowhere to put a point: an empty placement would spend the
// card and its fate for nothing. The fate check takes the lowest cost the card can have on this
// table (its fate dice and the board's cost modifiers). In required mode with fewer points than
// eligible targets, each point goes on its own target: one point each, on up to that many.
#pragma once

#include "model/enums.h"
#include "model/records.h"
#include "ui/widgets/value_selectors.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <set>
#include <vector>

class QQmlComponent;
class QQuickItem;

namespace zelk {

class NumberSpinner;
class TargetCard;

class BenvarraDistributor : public QObject {
    Q_OBJECT

public:
    struct EligibleTarget {
        zelk::TargetState TargetState;
        const zelk::TargetCard* TargetCard = nullptr;
        int HardMin = 0;
        int HardMax = 0;
        int Threshold = 1;
        bool UseThreshold = false;
        QPointer<QQuickItem> SpinnerItem;
        QPointer<zelk::NumberSpinner> NumberSpinner;
        int Allocation = 0;
    };

    // `numberSpinnerPrefab` makes the spinner shown on a card: an item with a `spinner` property
    // holding its `NumberSpinner`.
    explicit BenvarraDistributor(QQmlComponent* numberSpinnerPrefab = nullptr, QObject* parent = nullptr);
    ~BenvarraDistributor() override;
    void SetNumberSpinnerPrefab(QQmlComponent* prefab) { _numberSpinnerPrefab = prefab; }

    void Activate(CharacterId characterId, int actionCardId, int points, TargetType targetType,
                  bool requirePoints, bool ignoreFate);
    void Deactivate();
    const std::vector<EligibleTarget>& EligibleTargets() const { return _eligibleTargets; }
    // Every target with points, in list order.
    std::vector<TargetAndDamage> Placement() const;
    TargetValidity IsValidTarget(const TargetState& targetState) const;

    // The spinner moved (its events call these; tests call them too).
    void OnSpinnerIncrement(std::size_t target, int newValue);
    void OnSpinnerDecrement(std::size_t target, int newValue);

    int PointsRemaining() const { return _pointsRemaining; }
    int FlexPointsRemaining() const { return _flexPointsRemaining; }
    bool AssignmentsDone() const { return _assignmentsDone; }
    bool InsufficientFate() const { return _insufficientFate; }
    QString Instructions() const;

private:
    void UpdateSpinners();
    void UpdateInstructions();
    int CapFor(const EligibleTarget& target) const;

    QPointer<QQmlComponent> _numberSpinnerPrefab;
    std::vector<EligibleTarget> _eligibleTargets;
    std::set<int> _targetSet;
    TargetType _targetType = TargetType::Foe;
    int _pointsRemaining = 0;
    bool _requirePoints = false;
    // Required mode with fewer points than targets: one point each on up to that many.
    bool _onePointEach = false;
    int _flexPoints = 0;
    int _flexPointsRemaining = 0;
    bool _assignmentsDone = false;
    bool _insufficientFate = false;
    QString _instructionsTemplate;
};

} // namespace zelk
