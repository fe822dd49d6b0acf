#pragma once

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

namespace Kestrova::Shared::Document::Markup {

// The note's text is its Contents.
class IDocumentNote : public virtual IDocumentMarkup
{
};

} // namespace Kestrova::Shared::Document::Markup
