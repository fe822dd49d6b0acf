#include "Kv.Shared.Document/Data/DataLink.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"

namespace Kestrova::Shared::Document::Data {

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
    const auto uri = documentLink->Uri();
    if (!uri.isEmpty())
        _webAddress = uri.toString();
}

} // namespace Kestrova::Shared::Document::Data
