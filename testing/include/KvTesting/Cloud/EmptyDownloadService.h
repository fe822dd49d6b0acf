/*
 * Answers a registration with a new default-constructed DownloadRegistration and ignores the
 * resource, so the awaiting caller gets a non-null object while nothing is fetched here.
 */
#pragma once

#include "Kv.Cloud/Services/IDownloadService.h"

namespace Kestrova::Cloud::Testing {

// Keeps nothing current: every registration is empty.
class EmptyDownloadService final : public ::Kestrova::Cloud::Services::IDownloadService
{
public:
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Cloud::Services::DownloadRegistration>>
    Register(::Kestrova::Cloud::Services::CloudResource) override
    {
        co_return std::make_shared<::Kestrova::Cloud::Services::DownloadRegistration>();
    }
};

} // namespace Kestrova::Cloud::Testing
