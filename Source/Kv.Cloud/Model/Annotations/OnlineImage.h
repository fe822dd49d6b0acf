#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

namespace Kestrova::Cloud::Model::Annotations {

// An image stamp: a rectangle whose appearance holds the record's images.
class OnlineImage : public OnlineShape, public virtual Shared::Document::Markup::IDocumentRectangle
{
public:
    using OnlineShape::OnlineShape;
};

} // namespace Kestrova::Cloud::Model::Annotations
