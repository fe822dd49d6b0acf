#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"

namespace Kestrova::Shared::Document::Data {
class DataLink;
}

namespace Kestrova::Shared::Document::PdfTron {

// The four numbers of a fit-rectangle destination [page /FitR l b r t].
struct DestinationFitTypeHelperFitR
{
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;

    // Normalised.
    Types::Geometry::Rectangle2D GetRectangle() const;
};

// A kit Link: to a web address, a page or an area of a page. Links are
// never grouped.
class PdfTronLink final : public PdfTronMarkupBase, public virtual Annotations::IDocumentLink
{
public:
    bool IsValid() const override;
    Enumerations::LinkType LinkType() const override;
    QUrl Uri() const override;
    std::shared_ptr<IPage> TargetPage() const override;
    std::optional<std::int32_t> TargetPageNumber() const override;
    Types::Color::ColorComponents StrokeColor() const override;
    float StrokeThickness() const override;
    QList<double> DashedPattern() const override;
    Enumerations::LinkAnnotationBorderStyle BorderStyle() const override;
    Types::Geometry::Rectangle2D DestinationArea() const override;
    Enumerations::LinkHighLight HighLightMode() const override;
    bool IsInGroup() const override { return false; }
    QString PrimaryGroupMemberId() const override { return {}; }
    QStringList GroupMemberIds() const override { return {}; }

    // A URI action, a FitR destination (a rectangle with an area makes an
    // area link, any other a page link) or another destination on a page.
    void CopyData() override;
    // A new action from the record's kind, then its other entries and its
    // border appearance. An area link without an area fails with an
    // argument error naming "data", before anything is written.
    void Update(const Data::DataLink& data);
    // Thickness changes count above 0.01; border changes make the bounds
    // follow the new appearance.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

private:
    PdfTronLink(kit::Obj annotation, const std::shared_ptr<IPage>& page, std::int32_t index);
    friend class PdfTronAnnotationBase;
    std::shared_ptr<Data::DataLink> Record();

    mutable std::mutex _linkMutex;
    bool _boundRead = false;
    Types::Geometry::Rectangle2D _nonCustomApperanceBound;
    bool _isValid = false;
    Enumerations::LinkType _linkType = Enumerations::LinkType::Page;
    QUrl _uri;
    std::optional<std::int32_t> _targetPageNumber;
    Types::Color::ColorComponents _strokeColor;
    float _strokeThickness = 1;
    QList<double> _dashedPattern;
    Enumerations::LinkAnnotationBorderStyle _borderStyle = Enumerations::LinkAnnotationBorderStyle::None;
    Types::Geometry::Rectangle2D _destinationArea;
    Enumerations::LinkHighLight _highLightMode = Enumerations::LinkHighLight::Invert;
};

} // namespace Kestrova::Shared::Document::PdfTron
