/*
 * Narrows the shape edit to ink, where colour decides whether there is a change.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"

namespace Kestrova::Shared::Document::EditArgs {

// Edits ink: only the colour counts.
class PdfPathEditArgs final : public PdfShapeBaseEditArgs
{
public:
    PdfPathEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : PdfShapeBaseEditArgs(pageNumber, index, std::move(id))
    {
    }

    // Replaces the base test: Thickness of 2.0 alone gives false.
    bool HasChanges() const override { return Color.has_value(); }
};

} // namespace Kestrova::Shared::Document::EditArgs
