/*
 * Holds one callback and runs it on demand; registering again replaces the earlier one, and a call
 * before any registration does nothing.
 */
#pragma once

#include "Kv.App/Services/IToolbarOperationService.h"

namespace Kestrova::Services {

class ToolbarOperationService final : public IToolbarOperationService
{
public:
    void RegisterOperationApplyDefaultState(std::function<void()> action) override
    {
        _applyDefaultState = std::move(action);
    }

    void ApplyDefaultState() override
    {
        if (_applyDefaultState)
            _applyDefaultState();
    }

private:
    std::function<void()> _applyDefaultState;
};

} // namespace Kestrova::Services
