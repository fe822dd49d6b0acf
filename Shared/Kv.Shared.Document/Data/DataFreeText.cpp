#include "Kv.Shared.Document/Data/DataFreeText.h"

#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

namespace Kestrova::Shared::Document::Data {

DataFreeText::DataFreeText(const std::shared_ptr<Markup::IDocumentFreeText>& freeText, bool populateElements)
    : DataMarkupBase(freeText, populateElements), DataTextBoxFields(*freeText)
{
}

} // namespace Kestrova::Shared::Document::Data
