#include "Kv.Shared.Document/Data/DataTextBoxFields.h"

#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

namespace Kestrova::Shared::Document::Data {

DataTextBoxFields::DataTextBoxFields(const Markup::IDocumentFreeText& freeText)
    : _fontFamily(freeText.FontFamily())
    , _fontSize(freeText.FontSize())
    , _foreground(freeText.Foreground())
    , _background(freeText.Background())
    , _verticalAlignment(freeText.VerticalAlignment())
    , _horizontalAlignment(freeText.HorizontalAlignment())
    , _fontWeight(freeText.FontWeight())
    , _fontStyle(freeText.FontStyle())
    , _textDecoration(freeText.TextDecoration())
{
}

} // namespace Kestrova::Shared::Document::Data
