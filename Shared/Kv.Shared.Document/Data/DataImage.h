/*
 * Keeps one image as plain values: its encoded bytes, pixel size, opacity, optional soft mask and
 * id. The size is filled only when the record is built from a live image, and there is no setter
 * for it.
 */
#pragma once

#include "Kv.Shared.Document/Objects/Enums.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Document::Objects {
class IDocumentImage;
}

namespace Kestrova::Shared::Document::Data {

// An image of an appearance.
class DataImage
{
public:
    // A new 36-character id, the rest empty.
    DataImage();
    DataImage(QByteArray stream, Types::Numerics::Proportion opacity, QString id);
    DataImage(const Objects::IDocumentImage& image, QString id);

    Objects::DocumentObjectType ObjectType() const { return Objects::DocumentObjectType::Image; }

    // The encoded image data.
    const QByteArray& Stream() const { return _stream; }
    // Replaces the bytes alone; a size taken earlier from a live image stays as it was.
    void SetStream(QByteArray value) { _stream = std::move(value); }
    const std::shared_ptr<Objects::IDocumentImage>& SoftMask() const { return _softMask; }
    void SetSoftMask(std::shared_ptr<Objects::IDocumentImage> value) { _softMask = std::move(value); }
    // In pixels.
    const Types::Geometry::Dimensions& Size() const { return _size; }
    Types::Numerics::Proportion Opacity() const { return _opacity; }
    void SetOpacity(Types::Numerics::Proportion value) { _opacity = value; }
    const QString& Id() const { return _id; }
    void SetId(const QString& value) { _id = value; }

private:
    QByteArray _stream;
    // Copies of the record point to the same mask object, while the other fields are values of
    // their own.
    std::shared_ptr<Objects::IDocumentImage> _softMask;
    Types::Geometry::Dimensions _size;
    Types::Numerics::Proportion _opacity;
    QString _id;
};

} // namespace Kestrova::Shared::Document::Data
