/*
 * Presents an image by its pixel size, opacity and encoded bytes, together with its soft mask.
 */
#pragma once

#include "Kv.Shared.Document/Objects/IDocumentObject.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QByteArray>

#include <memory>

namespace Kestrova::Shared::Document::Objects {

class IDocumentImage : public virtual IDocumentObject
{
public:
    // In pixels.
    virtual Types::Geometry::Dimensions Size() const = 0;
    virtual Types::Numerics::Proportion Opacity() const = 0;
    // The encoded image data.
    virtual QByteArray Stream() const = 0;
    // The mask is itself an image object, so its size and data are read through the same members.
    virtual std::shared_ptr<IDocumentImage> SoftMask() const = 0;
};

} // namespace Kestrova::Shared::Document::Objects
