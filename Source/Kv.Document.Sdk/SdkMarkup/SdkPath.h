#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentPath.h"

namespace Kestrova::Shared::Document::Data {
class DataPath;
}

namespace Kestrova::Sdk {

// An engine Ink annotation. Its points are transformed directly; the
// Rotation entry records the turn of the appearance.
class SdkPath final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentPath
{
public:
    std::shared_ptr<const Shared::Types::Geometry::PathGeometry2D> InkPaths() const override;

    void CopyData() override;
    // Only the colour counts; the appearance's paths are recoloured, filled
    // only where their first figure is.
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Shared::Document::Data::DataPath>>
    CreateData(const IAnnotationEditArgs& args);
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Shared::Document::Data::DataPath& data);
    // New strokes, bounds and appearance from an ink record.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;
    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle angle,
                     const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;

    mutable std::mutex _inkMutex;
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> _inkPaths;
};

} // namespace Kestrova::Sdk
