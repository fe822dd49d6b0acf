#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <memory>

namespace Kestrova::Shared::Document::EditArgs {
class PdfShapeBaseEditArgs;
}

namespace Kestrova {

// The thickness, dash and border rules the shape maps share.
class StrokeStylableExtensions
{
public:
    using ShapeArgs = std::shared_ptr<Shared::Document::EditArgs::PdfShapeBaseEditArgs>;

    static double GetShapeSize(const IDocumentShapeStyleable& source);
    // Sets the thickness when it differs by 0.001 or more; a size that is
    // no finite number changes nothing.
    static ShapeArgs CreateShapeSizeChangeArgs(const IDocumentShapeStyleable& source, double size);
    static StrokeStyles GetShapeStrokeStyle(const IDocumentShapeStyleable& source);
    // Sets the dash list when the style differs from the shape's.
    static ShapeArgs CreateShapeStrokeStyleChangeArgs(const IDocumentShapeStyleable& source, StrokeStyles style);
    // Sets the border only when it changes. The straight style (Undefined)
    // makes a cloudy border plain (None): Undefined itself reads as "no
    // change" in a record.
    static ShapeArgs CreateShapeBorderStyleChangeArgs(const IDocumentShapeStyleable& source,
                                                      Shared::Types::Geometry::Enumerations::BorderStyle style);
};

} // namespace Kestrova
