#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"

#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentPath;
}

namespace Kestrova::Shared::Document::Data {

// The record of ink strokes.
class DataPath final : public DataShapeBase
{
public:
    DataPath() = default;
    explicit DataPath(const std::shared_ptr<Markup::IDocumentPath>& path, bool populateElements = false);
    // The strokes are copied with the record.
    DataPath(const DataPath& other);

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Path; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataPath>(*this); }

    // One open figure per stroke, page space; may be null.
    const std::shared_ptr<Types::Geometry::PathGeometry2D>& InkPaths() const { return _inkPaths; }
    void SetInkPaths(std::shared_ptr<Types::Geometry::PathGeometry2D> value) { _inkPaths = std::move(value); }
    // Drawn as a highlighter, with multiply blending.
    bool IsHighlightMode() const { return _isHighlightMode; }
    void SetIsHighlightMode(bool value) { _isHighlightMode = value; }

    void TransformContent(const Types::Geometry::Matrix2D& matrix) override;
    // The strokes' outline bounds through the geometry service.
    Types::Geometry::Rectangle2D ComputeContentBounds() const override;

private:
    std::shared_ptr<Types::Geometry::PathGeometry2D> _inkPaths;
    bool _isHighlightMode = false;
};

} // namespace Kestrova::Shared::Document::Data
