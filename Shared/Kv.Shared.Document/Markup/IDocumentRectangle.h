#pragma once

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

namespace Kestrova::Shared::Document::Markup {

// Image stamps are rectangles whose appearance holds images.
class IDocumentRectangle : public virtual IDocumentShape
{
};

} // namespace Kestrova::Shared::Document::Markup
