#pragma once

namespace Kestrova::AppData::UI {

// The toolbar's state; its owner declares its members.
class IToolbarState
{
public:
    virtual ~IToolbarState() = default;
};

} // namespace Kestrova::AppData::UI
