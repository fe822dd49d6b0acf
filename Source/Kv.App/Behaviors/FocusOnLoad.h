#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>

#include <cstdint>

namespace Kestrova::Behaviors {

// Focuses the control once it has loaded, a UI turn between tries, until
// it takes focus or MaxTries + 2 calls have failed.
class FocusOnLoad : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(uint maxTries READ MaxTries WRITE SetMaxTries)

public:
    using Behavior::Behavior;
    uint32_t MaxTries() const { return _maxTries; }
    void SetMaxTries(uint32_t value) { _maxTries = value; }
    // Calls made by the latest load.
    int Calls() const { return _calls; }

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    QCoro::Task<void> OnLoaded(QPointer<QQuickItem> control);

    uint32_t _maxTries = 25;
    int _calls = 0;
    LoadTracker _loading;
};

} // namespace Kestrova::Behaviors
