/*
 * Holds an image's id, size and opacity, set once in the constructor and returned unchanged
 * through both the general image interface and the cloud one. Code that sees only the general
 * interface gets no pixel data from it and has to go through Id to obtain any.
 */
#pragma once

#include "Kv.Shared.Document/Cloud/IOnlineDocumentImage.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"

namespace Kestrova::Cloud::Model {

// An image of a cloud appearance: its bytes are the cloud resource of Id,
// fetched by whoever draws it.
class OnlineDocumentImage final : public virtual Shared::Document::Objects::IDocumentImage,
                                  public Shared::Document::Cloud::IOnlineDocumentImage
{
public:
    OnlineDocumentImage(QString id, Shared::Types::Geometry::Dimensions size, Shared::Types::Numerics::Proportion opacity)
        : _id(std::move(id)), _size(size), _opacity(opacity)
    {
    }

    QString Id() const override { return _id; }
    Shared::Types::Geometry::Dimensions Size() const override { return _size; }
    Shared::Types::Numerics::Proportion Opacity() const override { return _opacity; }
    // Empty for every instance, so an empty stream here does not mean that the image is missing.
    QByteArray Stream() const override { return {}; }
    // No mask is offered; Opacity is the only transparency this class reports.
    std::shared_ptr<IDocumentImage> SoftMask() const override { return nullptr; }
    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Image;
    }

private:
    QString _id;
    Shared::Types::Geometry::Dimensions _size;
    Shared::Types::Numerics::Proportion _opacity;
};

} // namespace Kestrova::Cloud::Model
