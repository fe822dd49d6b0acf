#pragma once

#include <functional>

namespace Kestrova::Services {

// Lets the toolbar offer its "apply the default state" operation to the
// workspace without either knowing the other.
class IToolbarOperationService
{
public:
    virtual ~IToolbarOperationService() = default;

    // Replaces any operation registered before.
    virtual void RegisterOperationApplyDefaultState(std::function<void()> action) = 0;
    // Runs the registered operation; nothing when there is none.
    virtual void ApplyDefaultState() = 0;
};

} // namespace Kestrova::Services
