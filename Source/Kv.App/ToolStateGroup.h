#pragma once

#include "Kv.App/GroupBase.h"
#include "Kv.App/ToolState.h"

#include <memory>

namespace Kestrova {

// A group of tool states.
class ToolStateGroup : public GroupBase<std::shared_ptr<ToolState>>
{
public:
    ToolStateGroup() = default;
};

} // namespace Kestrova
