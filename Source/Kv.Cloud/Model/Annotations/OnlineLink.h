#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineMarkup.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/EditArgs/PdfLinkEditArgs.h"

namespace Kestrova::Cloud::Model::Annotations {

// A hyperlink: a web address, a page of the document or an area on one.
// It is a markup rather than a shape: the link's thickness and border
// style are of other types than a shape's.
class OnlineLink : public OnlineMarkup, public virtual Shared::Document::Annotations::IDocumentLink
{
public:
    using OnlineMarkup::OnlineMarkup;

    Shared::Document::Enumerations::LinkType LinkType() const override { return _linkType; }
    QUrl Uri() const override { return _uri; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return _targetPage.lock(); }
    std::optional<std::int32_t> TargetPageNumber() const override { return _targetPageNumber; }
    Shared::Types::Color::ColorComponents StrokeColor() const override;
    float StrokeThickness() const override { return _strokeThickness; }
    QList<double> DashedPattern() const override { return _annotation.LineStyle; }
    Shared::Document::Enumerations::LinkAnnotationBorderStyle BorderStyle() const override { return _borderStyle; }
    Shared::Types::Geometry::Rectangle2D DestinationArea() const override { return _destinationArea; }
    Shared::Document::Enumerations::LinkHighLight HighLightMode() const override { return _highLightMode; }

    // The target from the record's address: fails for a page outside a
    // cloud document, a page id the document lacks or an address of no
    // known form.
    void UpdateLinkData(const Data::AnnotationDto& annotation, const std::shared_ptr<Shared::Document::IPage>& page);

    std::shared_ptr<Shared::Document::EditArgs::PdfLinkEditArgs> EditLink(const Shared::Document::EditArgs::PdfLinkEditArgs& args);

    // A well-formed web address, absolute or relative; the document's own
    // "#pageId-" addresses are not.
    static bool IsWellFormedAddress(const QString& address);

protected:
    void OnUpdated() override { UpdateLinkData(_annotation, Page()); }

private:
    Shared::Document::Enumerations::LinkType _linkType = Shared::Document::Enumerations::LinkType::Website;
    QUrl _uri;
    std::weak_ptr<Shared::Document::IPage> _targetPage;
    std::optional<std::int32_t> _targetPageNumber;
    Shared::Types::Geometry::Rectangle2D _destinationArea;
    Shared::Document::Enumerations::LinkHighLight _highLightMode = Shared::Document::Enumerations::LinkHighLight::None;
    float _strokeThickness = 0;
    Shared::Document::Enumerations::LinkAnnotationBorderStyle _borderStyle =
        Shared::Document::Enumerations::LinkAnnotationBorderStyle::None;
};

} // namespace Kestrova::Cloud::Model::Annotations
