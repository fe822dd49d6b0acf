/*
 * Copies an image or soft mask out of the engine at construction, so the getters later answer from
 * members alone. Both constructors need a data stream and pass it to CopyData for bytes and pixel
 * size; only the image constructor sets an opacity and follows a mask.
 */
#include "Kv.Document.Sdk/SdkElements/SdkImage.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsSoftMask.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Sdk {

namespace {

// Image streams come from the file: a size the engine reports beyond this
// is not read into memory.
constexpr std::int32_t MaxImageBytes = 256 * 1024 * 1024;

double NonNegative(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    if (!(value >= 0))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), value,
                                                               QStringLiteral("Must not be negative."));
    return value;
}

double Entry(const PdsStream& stream, const char* key)
{
    const auto dict = stream.GetStreamDict();
    // A missing key counts as 0, so a stream without Width gives a zero width instead of an error.
    return dict && dict->Known(QString::fromLatin1(key)) ? dict->GetNumber(QString::fromLatin1(key)) : 0.0;
}

} // namespace

SdkImage::SdkImage(const PdsImage& image)
{
    // Maps 0..255 to 0..1: 255 gives 1 and 51 gives 0.2.
    const double opacity = image.GetGState().color_state.fill_opacity / 255.0;
    if (!(opacity >= 0 && opacity <= 1))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), opacity,
                                                               QStringLiteral("Value must be between 0 and 1."));
    _opacity = Shared::Types::Numerics::Proportion(opacity);
    const std::shared_ptr<PdsStream> stream = image.GetDataStm();
    if (!stream)
        throw InvalidObjectException();
    CopyData(*stream);
    // The nesting ends after one level, because the mask constructor looks for no further mask.
    if (image.HasSMask())
        if (const auto mask = image.GetSMask())
            _softMask = std::make_shared<SdkImage>(*mask);
}

SdkImage::SdkImage(const PdsSoftMask& mask)
{
    const std::shared_ptr<PdsStream> stream = mask.GetDataStm();
    if (!stream)
        throw InvalidObjectException();
    CopyData(*stream);
}

void SdkImage::CopyData(const PdsStream& stream)
{
    const std::int32_t size = stream.GetSize();
    // An empty or oversized stream leaves _stream empty, yet the pixel size below is still read.
    // The bytes are moved in only after Read succeeds, so a failed read leaves no half-filled
    // buffer.
    if (size > 0 && size <= MaxImageBytes) {
        QByteArray bytes;
        bytes.resize(size);
        if (stream.Read(0, bytes))
            _stream = std::move(bytes);
    }
    _size = Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(NonNegative(GetImageWidth(stream))),
                                                Shared::Types::Numerics::UDouble(NonNegative(GetImageHeight(stream))));
}

double SdkImage::GetImageWidth(const PdsStream& stream) { return Entry(stream, "Width"); }

double SdkImage::GetImageHeight(const PdsStream& stream) { return Entry(stream, "Height"); }

} // namespace Kestrova::Sdk
