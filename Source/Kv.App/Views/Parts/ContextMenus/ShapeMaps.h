#pragma once

#include "Kv.App/Views/Parts/ContextMenus/ShapeMapBase.h"

#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

namespace Kestrova {

// The maps of the shapes. Each throws ArgumentNullException ("source")
// without an annotation.
class RectangleMap final : public BorderedShapeMapBase<Shared::Document::Markup::IDocumentRectangle>
{
public:
    explicit RectangleMap(std::shared_ptr<Shared::Document::Markup::IDocumentRectangle> source);
};

class PolygonMap final : public BorderedShapeMapBase<Shared::Document::Markup::IDocumentPolygon>
{
public:
    explicit PolygonMap(std::shared_ptr<Shared::Document::Markup::IDocumentPolygon> source);
};

class EllipseMap final : public FilledShapeMapBase<Shared::Document::Markup::IDocumentEllipse>
{
public:
    explicit EllipseMap(std::shared_ptr<Shared::Document::Markup::IDocumentEllipse> source);
};

// A line with its two ends and its pattern. Ends and pattern are set only
// when they change; a changed end sets both.
class LineMap final : public ShapeMapBase<Shared::Document::Markup::IDocumentLine>,
                      public IStartLineEndStyleable,
                      public ILinePatternStyleable
{
public:
    explicit LineMap(std::shared_ptr<Shared::Document::Markup::IDocumentLine> source);

    LineEndStyle GetStartLineEndStyle() const override;
    LineEndStyle GetEndLineEndStyle() const override;
    AnnotationEditArgsPtr CreateStartLineEndStyleChangeArgs(LineEndStyle style) const override;
    AnnotationEditArgsPtr CreateEndLineEndStyleChangeArgs(LineEndStyle style) const override;
    LinePattern GetLinePattern() const override;
    AnnotationEditArgsPtr CreateLinePatternChangeArgs(LinePattern style) const override;
};

class PolyLineMap final : public ShapeMapBase<Shared::Document::Markup::IDocumentPolyline>,
                          public ILinePatternStyleable
{
public:
    explicit PolyLineMap(std::shared_ptr<Shared::Document::Markup::IDocumentPolyline> source);

    LinePattern GetLinePattern() const override;
    // Set only when it changes.
    AnnotationEditArgsPtr CreateLinePatternChangeArgs(LinePattern style) const override;
};

} // namespace Kestrova
