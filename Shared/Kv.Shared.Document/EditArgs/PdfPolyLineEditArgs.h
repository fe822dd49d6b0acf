/*
 * Carries shape edit values for a polyline, plus its points and line pattern.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

namespace Kestrova::Shared::Document::EditArgs {

// Fill and border style do not count for a polyline.
class PdfPolyLineEditArgs final : public PdfShapeBaseEditArgs
{
public:
    PdfPolyLineEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : PdfShapeBaseEditArgs(pageNumber, index, std::move(id))
    {
    }

    std::optional<QList<Types::Geometry::Point2D>> Vertices;
    std::optional<Enumerations::LinePattern> LinePattern;

    // Lists its fields instead of calling the base test, so a new field in the base must be added
    // here to count.
    bool HasChanges() const override { return Color || Thickness || Vertices || DashedPattern || LinePattern; }
};

} // namespace Kestrova::Shared::Document::EditArgs
