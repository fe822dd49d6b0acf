#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

#include <optional>

namespace Kestrova::Services {

// One fixed file holding the unique id of a document, or none.
class ICacheService2
{
public:
    virtual ~ICacheService2() = default;

    virtual Shared::Types::Async::SharedTask<std::optional<QUuid>> Load() = 0;
    virtual Shared::Types::Async::SharedTask<void> Save(std::optional<QUuid> uniqueDocId) = 0;
};

} // namespace Kestrova::Services
