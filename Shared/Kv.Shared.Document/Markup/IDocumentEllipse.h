/*
 * Adds no members to a shape; the type itself identifies an ellipse.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentEllipse : public virtual IDocumentShape
{
};

} // namespace Kestrova::Shared::Document::Markup
