#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Services {

// The application's data folders; all null until Initialise has run.
class ICommonFolders
{
public:
    virtual ~ICommonFolders() = default;

    virtual uint32_t CurrentVersionVFolder() const = 0;
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const = 0;
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const = 0;
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const = 0;
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const = 0;
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const = 0;
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const = 0;
};

} // namespace Kestrova::Services
