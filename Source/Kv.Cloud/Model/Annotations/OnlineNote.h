#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/Markup/IDocumentNote.h"

namespace Kestrova::Cloud::Model::Annotations {

// A sticky note: its text is the record's content, its bounds the icon's.
class OnlineNote : public OnlineShape, public virtual Shared::Document::Markup::IDocumentNote
{
public:
    using OnlineShape::OnlineShape;
};

} // namespace Kestrova::Cloud::Model::Annotations
