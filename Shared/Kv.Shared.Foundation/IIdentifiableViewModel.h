#pragma once

namespace Kestrova::Shared::Foundation {

// The kind of a view model (a ViewType number), not the instance.
class IIdentifiableViewModel
{
public:
    virtual ~IIdentifiableViewModel() = default;

    virtual int Id() const = 0;
};

} // namespace Kestrova::Shared::Foundation
