#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <memory>

namespace Kestrova {

// One entry of a context menu as menus see it.
class IMenuItem
{
public:
    virtual ~IMenuItem() = default;

    virtual Enumerations::MenuMode Mode() const = 0;
    virtual Enumerations::CommandType Type() const = 0;
    virtual std::shared_ptr<Shared::Foundation::ICommand> Command() const = 0;
    virtual Shared::Types::Collections::ObservableCollectionX<std::shared_ptr<IMenuItem>>& Children() = 0;
};

} // namespace Kestrova
