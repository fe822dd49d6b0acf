/*
 * Adds line ends and a line pattern to the common shape edit values.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

namespace Kestrova::Shared::Document::EditArgs {

// Edits a line; the constructor leaves BorderStyle Undefined, so a new argument reports no change.
class PdfLineEditArgs final : public PdfShapeBaseEditArgs
{
public:
    PdfLineEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : PdfShapeBaseEditArgs(pageNumber, index, std::move(id))
    {
    }

    std::optional<Types::Geometry::Enumerations::LineEndStyle> StartLineEndStyle;
    std::optional<Types::Geometry::Enumerations::LineEndStyle> EndLineEndStyle;
    std::optional<Enumerations::LinePattern> LinePattern;

    // Extends the base test, so Fill and BorderStyle count here too, unlike for a polyline.
    bool HasChanges() const override
    {
        return PdfShapeBaseEditArgs::HasChanges() || StartLineEndStyle || EndLineEndStyle || LinePattern;
    }
};

} // namespace Kestrova::Shared::Document::EditArgs
