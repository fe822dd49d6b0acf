/*
 * Builds link records, either as a snapshot of a live link or new from single values. A new record
 * takes its bounds from the caller and has its appearance drawn once the other fields are filled.
 */
#include "Kv.Shared.Document/Data/DataLink.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"

namespace Kestrova::Shared::Document::Data {

// The live link must not be null. A target page number it lacks is stored as 0.
DataLink::DataLink(const std::shared_ptr<Annotations::IDocumentLink>& documentLink, bool populateElements)
    : DataMarkupBase(documentLink, populateElements)
    , _linkType(documentLink->LinkType())
    , _targetPage(documentLink->TargetPageNumber().value_or(0))
    , _strokeColor(documentLink->StrokeColor())
    , _strokeThickness(documentLink->StrokeThickness())
    , _dashedPattern(documentLink->DashedPattern())
    , _borderStyle(documentLink->BorderStyle())
    , _destinationArea(documentLink->DestinationArea())
    , _highLightMode(documentLink->HighLightMode())
{
    // An empty address leaves the member a null string instead of storing empty text.
    const auto uri = documentLink->Uri();
    if (!uri.isEmpty())
        _webAddress = uri.toString();
}

// Type, page, address and area are stored as passed and not checked against each other.
std::shared_ptr<DataLink> DataLink::CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Rectangle2D& bound,
                                              Enumerations::LinkType type, QList<double> dashedPattern,
                                              Types::Color::ColorComponents strokeColor,
                                              Enumerations::LinkAnnotationBorderStyle borderStyle,
                                              Enumerations::LinkHighLight highlight, float strokeThickness,
                                              std::int32_t targetPage, const QString& uri,
                                              std::optional<Types::Geometry::Rectangle2D> destinationArea)
{
    auto record = std::make_shared<DataLink>();
    record->SetPage(std::move(page));
    record->SetBounds(bound);
    record->_linkType = type;
    record->_targetPage = targetPage;
    record->_webAddress = uri;
    // Only the colour reflects a missing border: with style None and thickness 2, the record still
    // holds thickness 2 and the dashes given.
    record->_strokeColor =
        borderStyle == Enumerations::LinkAnnotationBorderStyle::None ? strokeColor.WithAlpha(0) : strokeColor;
    record->_strokeThickness = strokeThickness;
    record->_dashedPattern = std::move(dashedPattern);
    record->_borderStyle = borderStyle;
    record->_highLightMode = highlight;
    record->_destinationArea = destinationArea;
    // Drawn last, because the appearance is made from the record's own fields.
    record->SetAppearance(DataAppearance::From(*record));
    return record;
}

} // namespace Kestrova::Shared::Document::Data
