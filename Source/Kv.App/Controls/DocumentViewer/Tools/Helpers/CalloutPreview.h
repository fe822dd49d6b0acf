#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

namespace Kestrova::Controls::CalloutPreview {

// box grown by height/2 from its top edge as the page is displayed.
Shared::Types::Geometry::Rectangle2D GrowFromTop(const Shared::Types::Geometry::Rectangle2D& box, double height,
                                                 int rotation);
// Shows the record's drawn elements (leader line, box and text) on layer.
void Show(IShapePreviewLayer* layer, const Shared::Document::Data::DataFreeTextCallout& record);

} // namespace Kestrova::Controls::CalloutPreview
