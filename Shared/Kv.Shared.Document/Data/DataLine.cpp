#include "Kv.Shared.Document/Data/DataLine.h"

#include "Kv.Shared.Document/Markup/IDocumentLine.h"

namespace Kestrova::Shared::Document::Data {

DataLine::DataLine(const std::shared_ptr<Markup::IDocumentLine>& line, bool populateElements)
    : DataShapeBase(line, populateElements)
    , _line(line->Line())
    , _startStyle(line->StartStyle())
    , _endStyle(line->EndStyle())
    , _linePattern(line->LinePattern())
{
}

} // namespace Kestrova::Shared::Document::Data
