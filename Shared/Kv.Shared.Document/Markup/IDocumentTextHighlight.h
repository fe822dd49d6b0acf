/*
 * Adds no members to a text review; regions and colour are inherited.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentTextHighlight : public virtual IDocumentTextReview
{
};

} // namespace Kestrova::Shared::Document::Markup
