#pragma once

namespace Kestrova::Shared::Document::Cloud {

// Marks annotations that live in the cloud document.
class IOnlineAnnotation
{
public:
    virtual ~IOnlineAnnotation() = default;
};

} // namespace Kestrova::Shared::Document::Cloud
