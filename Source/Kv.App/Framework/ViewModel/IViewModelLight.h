#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Framework::ViewModel {

// A light view model that its view loads and unloads.
class IViewModelLight
{
public:
    virtual ~IViewModelLight() = default;

    virtual Shared::Types::Async::SharedTask<void> Load() = 0;
    virtual Shared::Types::Async::SharedTask<void> Unload() = 0;
    virtual Shared::Types::Async::SharedTask<void> DisposeAsync() = 0;
};

} // namespace Kestrova::Framework::ViewModel
