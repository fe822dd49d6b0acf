/*
 * Specialises the shape edit for rectangles, with a starting border style.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"

namespace Kestrova::Shared::Document::EditArgs {

// Edits a rectangle.
class PdfRectangleEditArgs final : public PdfShapeBaseEditArgs
{
public:
    // A borderStyle other than Undefined makes the inherited HasChanges true from the start.
    PdfRectangleEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id,
        Types::Geometry::Enumerations::BorderStyle borderStyle = Types::Geometry::Enumerations::BorderStyle::Undefined)
        : PdfShapeBaseEditArgs(pageNumber, index, std::move(id), borderStyle)
    {
    }
};

} // namespace Kestrova::Shared::Document::EditArgs
