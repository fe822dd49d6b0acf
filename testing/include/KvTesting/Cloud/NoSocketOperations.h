/*
 * Turns down any resource in CanHandle and lets start and stop finish without work, so code that
 * calls them anyway gets a completed task and not an error.
 */
#pragma once

#include "Kv.Cloud/Services/ISocketOperations.h"

namespace Kestrova::Cloud::Testing {

// No notification connection: every resource is polled.
class NoSocketOperations final : public ::Kestrova::Cloud::Services::ISocketOperations
{
public:
    bool CanHandle(const ::Kestrova::Cloud::Services::CloudResource&) const override { return false; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> StartResource(::Kestrova::Cloud::Services::CloudResource) override
    {
        co_return;
    }
    ::Kestrova::Shared::Types::Async::SharedTask<void> StopResource(::Kestrova::Cloud::Services::CloudResource) override
    {
        co_return;
    }
};

} // namespace Kestrova::Cloud::Testing
