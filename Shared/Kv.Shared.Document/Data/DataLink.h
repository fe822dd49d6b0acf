/*
 * Holds what a link looks like and where it leads, detached from the live link it may have been
 * read from. The link type tells which of the target fields counts: page, address or area. Border
 * and highlight fields describe the look, and CreateNew draws the appearance from the record. The
 * setters here only store their value, so a later change neither redraws the appearance nor
 * adjusts a related field.
 */
#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentLink;
}

namespace Kestrova::Shared::Document::Data {

// The record of a hyperlink to a web address, a page or an area.
class DataLink final : public DataMarkupBase
{
public:
    // Leaves a link with no border, thickness 0 and no target.
    DataLink() = default;
    explicit DataLink(const std::shared_ptr<Annotations::IDocumentLink>& documentLink, bool populateElements = false);
    DataLink(const DataLink&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Link; }
    // The class is final, so this copy holds the complete record.
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataLink>(*this); }

    // A new link with its border appearance; without a border its colour
    // is kept with alpha 0.
    static std::shared_ptr<DataLink> CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Rectangle2D& bound,
                                               Enumerations::LinkType type, QList<double> dashedPattern,
                                               Types::Color::ColorComponents strokeColor,
                                               Enumerations::LinkAnnotationBorderStyle borderStyle,
                                               Enumerations::LinkHighLight highlight, float strokeThickness,
                                               std::int32_t targetPage, const QString& uri,
                                               std::optional<Types::Geometry::Rectangle2D> destinationArea = std::nullopt);

    Enumerations::LinkType LinkType() const { return _linkType; }
    // Does not clear the target of the former type; a caller switching from a page to a web
    // address sets both the type and the address.
    void SetLinkType(Enumerations::LinkType value) { _linkType = value; }
    // For Page and AreaInDocument; 0 when none.
    std::int32_t TargetPage() const { return _targetPage; }
    void SetTargetPage(std::int32_t value) { _targetPage = value; }
    // For Website; null otherwise.
    const QString& WebAddress() const { return _webAddress; }
    void SetWebAddress(const QString& value) { _webAddress = value; }
    Types::Color::ColorComponents StrokeColor() const { return _strokeColor; }
    // Stores the colour with the alpha it comes with, whatever the border style is.
    void SetStrokeColor(Types::Color::ColorComponents value) { _strokeColor = value; }
    float StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(float value) { _strokeThickness = value; }
    const QList<double>& DashedPattern() const { return _dashedPattern; }
    void SetDashedPattern(QList<double> value) { _dashedPattern = std::move(value); }
    Enumerations::LinkAnnotationBorderStyle BorderStyle() const { return _borderStyle; }
    // Leaves the stroke colour alone. A link created with style None has alpha 0, so giving it a
    // style here also takes a SetStrokeColor call before the colour is visible.
    void SetBorderStyle(Enumerations::LinkAnnotationBorderStyle value) { _borderStyle = value; }
    // The target area on the target page.
    const std::optional<Types::Geometry::Rectangle2D>& DestinationArea() const { return _destinationArea; }
    void SetDestinationArea(std::optional<Types::Geometry::Rectangle2D> value) { _destinationArea = value; }
    Enumerations::LinkHighLight HighLightMode() const { return _highLightMode; }
    void SetHighLightMode(Enumerations::LinkHighLight value) { _highLightMode = value; }

private:
    // The braces make this the enumerator with value zero instead of leaving it undefined.
    Enumerations::LinkType _linkType{};
    std::int32_t _targetPage = 0;
    QString _webAddress;
    Types::Color::ColorComponents _strokeColor;
    float _strokeThickness = 0;
    QList<double> _dashedPattern;
    Enumerations::LinkAnnotationBorderStyle _borderStyle = Enumerations::LinkAnnotationBorderStyle::None;
    // Empty when the link names no area, which differs from an area of zero size.
    std::optional<Types::Geometry::Rectangle2D> _destinationArea;
    Enumerations::LinkHighLight _highLightMode = Enumerations::LinkHighLight::None;
};

} // namespace Kestrova::Shared::Document::Data
