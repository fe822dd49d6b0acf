#pragma once

#include "Kv.Shared.Document/Objects/Enums.h"

namespace Kestrova::Shared::Document::Objects {

// Everything a document hands out. Live objects are held by shared_ptr and
// told apart with dynamic_pointer_cast; the interfaces derive virtually, so
// an implementation may inherit a kind and its base implementation at once.
class IDocumentObject
{
public:
    virtual ~IDocumentObject() = default;

    virtual DocumentObjectType ObjectType() const = 0;

protected:
    IDocumentObject() = default;
    IDocumentObject(const IDocumentObject&) = delete;
    IDocumentObject& operator=(const IDocumentObject&) = delete;
};

} // namespace Kestrova::Shared::Document::Objects
