#pragma once

#include "Kv.Shared.Document/DocumentPageDetails.h"

#include <cstdint>

namespace Kestrova::Shared::Document {

// What the two local documents add: the cloud document has neither.
class IPdfDocument
{
public:
    virtual ~IPdfDocument() = default;

    // Gives every annotation a new id and forms its groups again, under
    // the write lock (before an upload).
    virtual void CleanUpAnnotationIds() = 0;
    // As IDocument's.
    virtual DocumentPageDetails GetPageDetails(std::int32_t pageNumber) = 0;
};

} // namespace Kestrova::Shared::Document
