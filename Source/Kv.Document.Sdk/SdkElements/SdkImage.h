#pragma once

#include "Kv.Shared.Document/Objects/IDocumentImage.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QByteArray>

#include <memory>

namespace Kestrova::Sdk {

class PdsImage;
class PdsSoftMask;
class PdsStream;

// An image drawn by an appearance stream: its pixel size, the opacity it is
// drawn with, its stream's bytes and its soft mask.
class SdkImage final : public Shared::Document::Objects::IDocumentImage
{
public:
    // A stream without handle fails with "Invalid object"; an opacity
    // outside 0..255 as out of range ("value").
    explicit SdkImage(const PdsImage& image);
    // Opacity 1.
    explicit SdkImage(const PdsSoftMask& mask);

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Image;
    }
    Shared::Types::Geometry::Dimensions Size() const override { return _size; }
    Shared::Types::Numerics::Proportion Opacity() const override { return _opacity; }
    // Empty when the engine could not read the stream.
    QByteArray Stream() const override { return _stream; }
    std::shared_ptr<Shared::Document::Objects::IDocumentImage> SoftMask() const override { return _softMask; }

    static double GetImageWidth(const PdsStream& stream);
    static double GetImageHeight(const PdsStream& stream);

private:
    void CopyData(const PdsStream& stream);

    Shared::Types::Geometry::Dimensions _size;
    Shared::Types::Numerics::Proportion _opacity{1.0};
    QByteArray _stream;
    std::shared_ptr<SdkImage> _softMask;
};

} // namespace Kestrova::Sdk
