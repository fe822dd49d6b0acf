#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"

namespace Kestrova::Shared::Document::Annotations {

// Marks the signature field kind.
class IDocumentWidgetSignature : public virtual IDocumentWidget
{
};

} // namespace Kestrova::Shared::Document::Annotations
