/*
 * Sorts a document element into a kind and builds the property editor's adapter for that kind
 * around it. CreateFor and HasMap both narrow the element to an annotation and pass it to
 * Classify, so they judge it by the same tests. Classify looks at the individual object first and
 * then at its class, whose kind is remembered per thread. CreateFor turns the kind into a map
 * through Make.
 */
#include "Kv.App/Views/Parts/ContextMenus/DataMapFactory.h"

#include "Kv.App/Views/Parts/ContextMenus/FreeTextMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"
#include "Kv.App/Views/Parts/ContextMenus/PathMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/RedactionPreviewMap.h"
#include "Kv.App/Views/Parts/ContextMenus/ShapeMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/UnsupportedAnnotationMap.h"

#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace Kestrova {

namespace DataMapFactoryKinds = Shared::Document::Markup;

namespace {

namespace Annotations = Shared::Document::Annotations;

// The outcome of classification. None covers a null annotation, one with images, a snapshot
// preview and a class with none of the listed interfaces.
enum class MapKind
{
    // A highlighted path has no kind of its own: highlighting is read from the appearance, while a
    // kind worked out in KindOf must hold for every object of the class.
    Path,
    Line,
    Rectangle,
    Polygon,
    Polyline,
    Ellipse,
    Callout,
    FreeText,
    Link,
    RedactionPreview,
    None,
};

// The first interface of the list the annotation has, in the order the
// maps are chosen. A callout is a text box too: it goes first.
MapKind KindOf(const Annotations::IDocumentAnnotation& annotation)
{
    // The casts below work on a pointer because a failed pointer cast gives null and lets the next
    // test run, where a reference cast would throw.
    const auto* a = &annotation;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentPath*>(a))
        return MapKind::Path;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentLine*>(a))
        return MapKind::Line;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentRectangle*>(a))
        return MapKind::Rectangle;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentPolygon*>(a))
        return MapKind::Polygon;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentPolyline*>(a))
        return MapKind::Polyline;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentEllipse*>(a))
        return MapKind::Ellipse;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentFreeTextCallout*>(a))
        return MapKind::Callout;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentFreeText*>(a))
        return MapKind::FreeText;
    if (dynamic_cast<const Annotations::IDocumentLink*>(a))
        return MapKind::Link;
    if (dynamic_cast<const DataMapFactoryKinds::IDocumentRedactionPreview*>(a))
        return MapKind::RedactionPreview;
    return MapKind::None;
}

// The kind depends on the annotation's class alone: each class is worked
// out once per thread, so a large selection does not try every interface
// on every annotation. Classes are told apart by their type_info's
// address; one seen under two addresses is only worked out twice.
MapKind CachedKindOf(const Annotations::IDocumentAnnotation& annotation)
{
    // Being per thread, the list needs no lock. It gains an entry only for a class not found in
    // it, so the linear search stays short.
    thread_local std::vector<std::pair<const std::type_info*, MapKind>> known;
    // Applied to a reference to a polymorphic object, typeid gives the class of the actual object,
    // not IDocumentAnnotation.
    const std::type_info* type = &typeid(annotation);
    for (const auto& [seen, kind] : known) {
        if (seen == type)
            return kind;
    }
    const MapKind kind = KindOf(annotation);
    // None is remembered as well, so a class without a map does not go through all the casts
    // again.
    known.emplace_back(type, kind);
    return kind;
}

// The annotation's kind, or None when no map edits it.
MapKind Classify(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation,
                 const std::shared_ptr<Shared::Document::Elements::IDocumentAppearance>& appearance)
{
    if (!annotation)
        return MapKind::None;
    // Stamps and pictures: their look is an image, not a style.
    if (appearance && appearance->ImageCount() != 0)
        return MapKind::None;
    if (annotation->Type() == Annotations::AnnotationType::SnapshotPreview)
        return MapKind::None;
    // Only this step may use the cache. The tests above ask the single object, and two objects of
    // one class can answer them differently, so moving them behind the cache would give one
    // object's answer to the other.
    return CachedKindOf(*annotation);
}

// Builds a Map that shares ownership of the annotation, seen as a Kind. Kind must be the interface
// KindOf tested for the same MapKind.
template <typename Map, typename Kind>
std::shared_ptr<IDataMap> Make(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation)
{
    auto typed = std::dynamic_pointer_cast<Kind>(annotation);
    // A failed cast ends in the unsupported map, because DataMapBase throws when its source is
    // null.
    if (!typed)
        return std::make_shared<UnsupportedAnnotationMap>();
    return std::make_shared<Map>(std::move(typed));
}

} // namespace

std::shared_ptr<IDataMap> DataMapFactory::CreateFor(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    // A null element and an element that is no annotation both give null here, which Classify
    // turns into None.
    const auto annotation = std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(element);
    const auto appearance = annotation ? annotation->Appearance() : nullptr;
    switch (Classify(annotation, appearance)) {
    case MapKind::Path:
        // Read anew on each call, so a path whose highlight mode has changed gets the other map
        // next time. Without an appearance it counts as a plain path.
        if (appearance && appearance->UseHighlightMode())
            return Make<HighlightedPathMap, DataMapFactoryKinds::IDocumentPath>(annotation);
        return Make<PathMap, DataMapFactoryKinds::IDocumentPath>(annotation);
    case MapKind::Line:
        return Make<LineMap, DataMapFactoryKinds::IDocumentLine>(annotation);
    case MapKind::Rectangle:
        return Make<RectangleMap, DataMapFactoryKinds::IDocumentRectangle>(annotation);
    case MapKind::Polygon:
        return Make<PolygonMap, DataMapFactoryKinds::IDocumentPolygon>(annotation);
    case MapKind::Polyline:
        return Make<PolyLineMap, DataMapFactoryKinds::IDocumentPolyline>(annotation);
    case MapKind::Ellipse:
        return Make<EllipseMap, DataMapFactoryKinds::IDocumentEllipse>(annotation);
    case MapKind::Callout:
        return Make<FreeTextCalloutMap, DataMapFactoryKinds::IDocumentFreeTextCallout>(annotation);
    case MapKind::FreeText:
        return Make<FreeTextMap, DataMapFactoryKinds::IDocumentFreeText>(annotation);
    case MapKind::Link:
        return Make<LinkMap, Annotations::IDocumentLink>(annotation);
    case MapKind::RedactionPreview:
        return Make<RedactionPreviewMap, DataMapFactoryKinds::IDocumentRedactionPreview>(annotation);
    case MapKind::None:
        break;
    }
    // Reached for None, so the caller gets a map object even for a null element.
    return std::make_shared<UnsupportedAnnotationMap>();
}

bool DataMapFactory::HasMap(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    const auto annotation = std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(element);
    return Classify(annotation, annotation ? annotation->Appearance() : nullptr) != MapKind::None;
}

} // namespace Kestrova
