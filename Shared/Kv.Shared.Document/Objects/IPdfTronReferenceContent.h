#pragma once

#include "Kv.Shared.Document/Objects/IDocumentObject.h"

#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::Shared::Document::Objects {

// Page content an appearance places again, held by a document of its own.
class IPdfTronReferenceContent : public virtual IDocumentObject
{
public:
    virtual std::shared_ptr<IDocument> Document() const = 0;
};

} // namespace Kestrova::Shared::Document::Objects
