/*
 * Computes the box for a callout preview and puts a callout record's drawn elements on a preview
 * layer.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/CalloutPreview.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

namespace Kestrova::Controls::CalloutPreview {

using Shared::Types::Geometry::Rectangle2D;

// The result is a strip of height/2 along the displayed top edge, whatever the box's own size
// there. For (10, 20)-(110, 60) and height 40, rotation 0 gives y 40 to 60 and rotation 90 gives x
// 10 to 30.
Rectangle2D GrowFromTop(const Rectangle2D& box, double height, int rotation)
{
    const double h = height / 2;
    switch (rotation) {
    case 90:
        return Rectangle2D(box.MinX(), box.MinY(), box.MinX() + h, box.MaxY());
    case 180:
        return Rectangle2D(box.MinX(), box.MinY(), box.MaxX(), box.MinY() + h);
    case 270:
        return Rectangle2D(box.MaxX() - h, box.MinY(), box.MaxX(), box.MaxY());
    default:
        return Rectangle2D(box.MinX(), box.MaxY() - h, box.MaxX(), box.MaxY());
    }
}

void Show(IShapePreviewLayer* layer, const Shared::Document::Data::DataFreeTextCallout& record)
{
    if (!layer)
        return;
    // Without an appearance the layer is still updated, with an empty list.
    QList<ElementPtr> elements;
    if (const auto& appearance = record.Appearance()) {
        for (const auto& path : appearance->Paths())
            elements.append(ElementPtr(path));
        for (const auto& text : appearance->Text())
            elements.append(ElementPtr(text));
    }
    layer->Update(elements, record.Bounds());
    layer->Invalidate();
}

} // namespace Kestrova::Controls::CalloutPreview
