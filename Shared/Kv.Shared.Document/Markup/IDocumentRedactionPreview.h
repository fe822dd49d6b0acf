/*
 * Adds no members to a shape; the type itself sets it apart.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentRedactionPreview : public virtual IDocumentShape
{
};

} // namespace Kestrova::Shared::Document::Markup
