#include "Kv.App/Views/Parts/ContextMenus/ShapeMaps.h"

namespace Kestrova {

namespace ShapeMapMarkup = Shared::Document::Markup;

RectangleMap::RectangleMap(std::shared_ptr<ShapeMapMarkup::IDocumentRectangle> source) : BorderedShapeMapBase(std::move(source)) {}

PolygonMap::PolygonMap(std::shared_ptr<ShapeMapMarkup::IDocumentPolygon> source) : BorderedShapeMapBase(std::move(source)) {}

EllipseMap::EllipseMap(std::shared_ptr<ShapeMapMarkup::IDocumentEllipse> source) : FilledShapeMapBase(std::move(source)) {}

LineMap::LineMap(std::shared_ptr<ShapeMapMarkup::IDocumentLine> source) : ShapeMapBase(std::move(source)) {}

LineMap::LineEndStyle LineMap::GetStartLineEndStyle() const
{
    return Source->StartStyle();
}

LineMap::LineEndStyle LineMap::GetEndLineEndStyle() const
{
    return Source->EndStyle();
}

AnnotationEditArgsPtr LineMap::CreateStartLineEndStyleChangeArgs(LineEndStyle style) const
{
    auto args = TypedArgs();
    if (style != Source->StartStyle()) {
        args->StartLineEndStyle = style;
        args->EndLineEndStyle = Source->EndStyle();
    }
    return args;
}

AnnotationEditArgsPtr LineMap::CreateEndLineEndStyleChangeArgs(LineEndStyle style) const
{
    auto args = TypedArgs();
    if (style != Source->EndStyle()) {
        args->EndLineEndStyle = style;
        args->StartLineEndStyle = Source->StartStyle();
    }
    return args;
}

LineMap::LinePattern LineMap::GetLinePattern() const
{
    return Source->LinePattern();
}

AnnotationEditArgsPtr LineMap::CreateLinePatternChangeArgs(LinePattern style) const
{
    auto args = TypedArgs();
    if (style != Source->LinePattern())
        args->LinePattern = style;
    return args;
}

PolyLineMap::PolyLineMap(std::shared_ptr<ShapeMapMarkup::IDocumentPolyline> source) : ShapeMapBase(std::move(source)) {}

PolyLineMap::LinePattern PolyLineMap::GetLinePattern() const
{
    return Source->LinePattern();
}

AnnotationEditArgsPtr PolyLineMap::CreateLinePatternChangeArgs(LinePattern style) const
{
    auto args = TypedArgs();
    if (style != Source->LinePattern())
        args->LinePattern = style;
    return args;
}

} // namespace Kestrova
