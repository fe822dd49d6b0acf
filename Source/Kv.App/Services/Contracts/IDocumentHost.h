#pragma once

namespace Kestrova::Services {

// One open document of a window's tab strip. Its owner declares the members.
class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;
};

} // namespace Kestrova::Services
