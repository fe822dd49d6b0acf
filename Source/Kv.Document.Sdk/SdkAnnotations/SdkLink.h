#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"

namespace Kestrova::Shared::Document::Data {
class DataLink;
}

namespace Kestrova::Sdk {

// The four numbers of a fit-rectangle destination [page /FitR l b r t].
struct SdkDestinationFitR
{
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;

    // Normalised.
    Shared::Types::Geometry::Rectangle2D GetRectangle() const;
};

// An engine Link: to a web address, a page or an area of a page. Links are
// never grouped.
class SdkLink final : public SdkMarkupBase, public virtual Shared::Document::Annotations::IDocumentLink
{
public:
    bool IsValid() const override;
    Shared::Document::Enumerations::LinkType LinkType() const override;
    QUrl Uri() const override;
    std::shared_ptr<IPage> TargetPage() const override;
    std::optional<std::int32_t> TargetPageNumber() const override;
    Shared::Types::Color::ColorComponents StrokeColor() const override;
    float StrokeThickness() const override;
    QList<double> DashedPattern() const override;
    Shared::Document::Enumerations::LinkAnnotationBorderStyle BorderStyle() const override;
    Shared::Types::Geometry::Rectangle2D DestinationArea() const override;
    Shared::Document::Enumerations::LinkHighLight HighLightMode() const override;
    bool IsInGroup() const override { return false; }
    QString PrimaryGroupMemberId() const override { return {}; }
    QStringList GroupMemberIds() const override { return {}; }

    // A URI action, a FitR destination (a rectangle with an area makes an
    // area link, any other a page link) or another destination on a page.
    void CopyData() override;
    // A new action from the record's kind, then its other entries and its
    // border appearance. An area link without an area fails with an
    // argument error naming "data", before anything is written.
    void Update(const Shared::Document::Data::DataLink& data);
    // Thickness changes count above 0.01; border changes make the bounds
    // follow the new appearance.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

private:
    SdkLink(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
            std::int32_t index);
    friend class SdkAnnotationBase;
    std::shared_ptr<Shared::Document::Data::DataLink> Record();

    mutable std::mutex _linkMutex;
    bool _boundRead = false;
    Shared::Types::Geometry::Rectangle2D _nonCustomApperanceBound;
    bool _isValid = false;
    Shared::Document::Enumerations::LinkType _linkType = Shared::Document::Enumerations::LinkType::Page;
    QUrl _uri;
    std::optional<std::int32_t> _targetPageNumber;
    Shared::Types::Color::ColorComponents _strokeColor;
    float _strokeThickness = 1;
    QList<double> _dashedPattern;
    Shared::Document::Enumerations::LinkAnnotationBorderStyle _borderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle::None;
    Shared::Types::Geometry::Rectangle2D _destinationArea;
    Shared::Document::Enumerations::LinkHighLight _highLightMode = Shared::Document::Enumerations::LinkHighLight::Invert;
};

} // namespace Kestrova::Sdk
