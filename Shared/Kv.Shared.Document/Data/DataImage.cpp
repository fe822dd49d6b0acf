/*
 * Fills an image record with a fresh id, from encoded bytes or from a live image; the last two
 * keep the id they are given.
 */
#include "Kv.Shared.Document/Data/DataImage.h"

#include "Kv.Shared.Document/Data/RecordIds.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"

namespace Kestrova::Shared::Document::Data {

DataImage::DataImage() : _id(RecordIds::NewId()) {}

// Size and soft mask stay at their defaults.
DataImage::DataImage(QByteArray stream, Types::Numerics::Proportion opacity, QString id)
    : _stream(std::move(stream)), _opacity(opacity), _id(std::move(id))
{
}

DataImage::DataImage(const Objects::IDocumentImage& image, QString id)
    : _stream(image.Stream()), _softMask(image.SoftMask()), _size(image.Size()), _opacity(image.Opacity()),
      _id(std::move(id))
{
}

} // namespace Kestrova::Shared::Document::Data
