#include "Kv.Shared.Document/Data/DataPolyLine.h"

#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

namespace Kestrova::Shared::Document::Data {

DataPolyLine::DataPolyLine(const std::shared_ptr<Markup::IDocumentPolyline>& polyLine, bool populateElements)
    : DataShapeBase(polyLine, populateElements)
    , _vertices(polyLine->Vertices())
    , _showTotalLength(polyLine->ShowTotalLength())
    , _showSegmentLengths(polyLine->ShowSegmentLengths())
    , _linePattern(polyLine->LinePattern())
{
}

} // namespace Kestrova::Shared::Document::Data
