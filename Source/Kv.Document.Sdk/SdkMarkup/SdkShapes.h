#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

namespace Kestrova::Shared::Document::Data {
class DataEllipse;
class DataRectangle;
class DataRedactionPreview;
}

namespace Kestrova::Sdk {

// An engine Square.
class SdkRectangle final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentRectangle
{
public:
    // Fails as an invalid cast for arguments of another kind.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    // The record's shape entries, its appearance on the current box (kept
    // rotated), Rect from that box.
    void UpdateData(const Shared::Document::Data::DataRectangle& data);
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

    using SdkShapeBase::HitTest;
    // Without a visible fill only the border band counts.
    bool HitTest(Shared::Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Shared::Types::Geometry::Line2D& pageLine) const override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;
};

// An engine Circle.
class SdkEllipse final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentEllipse
{
public:
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Shared::Document::Data::DataEllipse& data);
    // The bounds follow the new appearance.
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;
};

// An engine Square marked as a redaction preview; never rotated.
class SdkRedactionPreview final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentRedactionPreview
{
public:
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Shared::Document::Data::DataRedactionPreview& data);
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

    using SdkShapeBase::HitTest;
    bool HitTest(Shared::Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Shared::Types::Geometry::Line2D& pageLine) const override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;
};

} // namespace Kestrova::Sdk
