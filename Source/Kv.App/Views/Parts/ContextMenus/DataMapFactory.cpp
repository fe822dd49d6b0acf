#include "Kv.App/Views/Parts/ContextMenus/DataMapFactory.h"

#include "Kv.App/Views/Parts/ContextMenus/FreeTextMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"
#include "Kv.App/Views/Parts/ContextMenus/PathMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/RedactionPreviewMap.h"
#include "Kv.App/Views/Parts/ContextMenus/ShapeMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/UnsupportedAnnotationMap.h"

#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

namespace Kestrova {

namespace DataMapFactoryKinds = Shared::Document::Markup;

std::shared_ptr<IDataMap> DataMapFactory::CreateFor(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    using std::dynamic_pointer_cast;
    const auto annotation = dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
    if (!annotation)
        return std::make_shared<UnsupportedAnnotationMap>();
    const auto appearance = annotation->Appearance();
    // Stamps and pictures: their look is an image, not a style.
    if (appearance && appearance->ImageCount() != 0)
        return std::make_shared<UnsupportedAnnotationMap>();
    if (annotation->Type() == Shared::Document::Annotations::AnnotationType::SnapshotPreview)
        return std::make_shared<UnsupportedAnnotationMap>();
    if (auto path = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentPath>(annotation)) {
        if (appearance && appearance->UseHighlightMode())
            return std::make_shared<HighlightedPathMap>(std::move(path));
        return std::make_shared<PathMap>(std::move(path));
    }
    if (auto line = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentLine>(annotation))
        return std::make_shared<LineMap>(std::move(line));
    if (auto rectangle = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentRectangle>(annotation))
        return std::make_shared<RectangleMap>(std::move(rectangle));
    if (auto polygon = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentPolygon>(annotation))
        return std::make_shared<PolygonMap>(std::move(polygon));
    if (auto polyline = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentPolyline>(annotation))
        return std::make_shared<PolyLineMap>(std::move(polyline));
    if (auto ellipse = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentEllipse>(annotation))
        return std::make_shared<EllipseMap>(std::move(ellipse));
    // A callout is a text box too: it goes first.
    if (auto callout = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentFreeTextCallout>(annotation))
        return std::make_shared<FreeTextCalloutMap>(std::move(callout));
    if (auto text = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentFreeText>(annotation))
        return std::make_shared<FreeTextMap>(std::move(text));
    if (auto link = dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(annotation))
        return std::make_shared<LinkMap>(std::move(link));
    if (auto redaction = dynamic_pointer_cast<DataMapFactoryKinds::IDocumentRedactionPreview>(annotation))
        return std::make_shared<RedactionPreviewMap>(std::move(redaction));
    return std::make_shared<UnsupportedAnnotationMap>();
}

} // namespace Kestrova
