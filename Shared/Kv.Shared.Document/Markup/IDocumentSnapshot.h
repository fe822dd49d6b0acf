#pragma once

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

namespace Kestrova::Shared::Document::Markup {

// A pasted region of page content.
class IDocumentSnapshot : public virtual IDocumentMarkup
{
};

} // namespace Kestrova::Shared::Document::Markup
