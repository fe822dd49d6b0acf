#pragma once

namespace Kestrova::Services {

// What a document build left for the tab it produced; its banner reads it.
class IDocBuilderReceipt
{
public:
    virtual ~IDocBuilderReceipt() = default;
};

} // namespace Kestrova::Services
