#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"

#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"

namespace Kestrova::Shared::Document::Data {

DataRedactionAppearance::DataRedactionAppearance()
{
    SetIndex(-1);
}

DataRedactionAppearance::DataRedactionAppearance(const DataAnnotationBase& dataAnnotation)
{
    SetIndex(-1);
    if (const auto* preview = dynamic_cast<const DataRedactionPreview*>(&dataAnnotation))
        SetColour(preview->FillColor());
    else if (const auto* textPreview = dynamic_cast<const DataTextRedactionPreview*>(&dataAnnotation))
        SetColour(textPreview->Color());
}

void DataRedactionAppearance::SetColour(Types::Color::ColorComponents colour)
{
    _colour = colour.WithAlpha(255);
}

} // namespace Kestrova::Shared::Document::Data
