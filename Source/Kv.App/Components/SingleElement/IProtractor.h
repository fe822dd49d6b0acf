#pragma once

#include "Kv.Shared.Foundation/ObservableReadOnly.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Components {

// The protractor as its toggle sees it.
class IProtractor
{
public:
    using ActiveObservable = Shared::Foundation::ObservableReadOnly<IProtractor*, bool>;

    virtual ~IProtractor() = default;

    // Whether the protractor shows; written by the protractor only.
    virtual ActiveObservable& IsProtactorActive() = 0;
    virtual bool IsProtractorPrecise() const = 0;
    // Radians, not wrapped.
    virtual double ProtractorAngle() const = 0;
    // Answers whether it shows now.
    virtual Shared::Types::Async::SharedTask<bool> ActivateProtractor() = 0;
    virtual void DeactivateProtractor() = 0;
};

} // namespace Kestrova::Components
