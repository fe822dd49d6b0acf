/*
 * Gives redaction marks their own shape edit type, using the inherited fields and HasChanges
 * unchanged.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"

namespace Kestrova::Shared::Document::EditArgs {

// Edits a redaction mark.
class PdfRedactionPreviewEditArgs final : public PdfShapeBaseEditArgs
{
public:
    PdfRedactionPreviewEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : PdfShapeBaseEditArgs(pageNumber, index, std::move(id))
    {
    }
};

} // namespace Kestrova::Shared::Document::EditArgs
