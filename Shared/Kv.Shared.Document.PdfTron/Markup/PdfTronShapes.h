#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

namespace Kestrova::Shared::Document::Data {
class DataEllipse;
class DataRectangle;
class DataRedactionPreview;
}

namespace Kestrova::Shared::Document::PdfTron {

// A kit Square.
class PdfTronRectangle final : public PdfTronShapeBase, public virtual Markup::IDocumentRectangle
{
public:
    // Fails as an invalid cast for arguments of another kind.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    // The record's shape entries, its appearance on the current box (kept
    // rotated), Rect from that box.
    void UpdateData(const Data::DataRectangle& data);
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

    using PdfTronShapeBase::HitTest;
    // Without a visible fill only the border band counts.
    bool HitTest(Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Types::Geometry::Line2D& pageLine) const override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;
};

// A kit Circle.
class PdfTronEllipse final : public PdfTronShapeBase, public virtual Markup::IDocumentEllipse
{
public:
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Data::DataEllipse& data);
    // The bounds follow the new appearance.
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;
};

// A kit Square marked as a redaction preview; never rotated.
class PdfTronRedactionPreview final : public PdfTronShapeBase, public virtual Markup::IDocumentRedactionPreview
{
public:
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Data::DataRedactionPreview& data);
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

    using PdfTronShapeBase::HitTest;
    bool HitTest(Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Types::Geometry::Line2D& pageLine) const override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
