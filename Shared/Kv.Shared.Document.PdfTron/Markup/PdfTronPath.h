#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentPath.h"

namespace Kestrova::Shared::Document::Data {
class DataPath;
}

namespace Kestrova::Shared::Document::PdfTron {

// A kit Ink annotation. Its points are transformed directly; the Rotation
// entry records the turn of the appearance.
class PdfTronPath final : public PdfTronShapeBase, public virtual Markup::IDocumentPath
{
public:
    std::shared_ptr<const Types::Geometry::PathGeometry2D> InkPaths() const override;

    void CopyData() override;
    // Only the colour counts; the appearance's paths are recoloured, filled
    // only where their first figure is.
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPath>>
    CreateData(const IAnnotationEditArgs& args);
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Data::DataPath& data);
    // New strokes, bounds and appearance from an ink record.
    void Update(const Data::DataPageElementBase& element) override;
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;

    mutable std::mutex _inkMutex;
    std::shared_ptr<Types::Geometry::PathGeometry2D> _inkPaths;
};

} // namespace Kestrova::Shared::Document::PdfTron
