/*
 * Gets image files and byte streams ready for embedding and works out where an image stands on a
 * page. A file or stream below the size limit goes through byte for byte; a larger one is decoded
 * and encoded again at falling quality and scale until it fits. CreateDataImageFromFile leads
 * through GetImageStreamFromFile to DecodeImage and CompressToImageAnnotationLimit, and
 * GetCompressedStreamFromStream ends in the same two. Decoding and encoding run on the thread
 * pool, after the bytes have been read.
 */
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Services::Image {
namespace {

using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// The largest rectangle of the candidate's proportions inside bounds,
// centred where the candidate is.
Rectangle2D FitInside(const Rectangle2D& candidate, const Rectangle2D& bounds)
{
    const double width = candidate.Width();
    const double height = candidate.Height();
    // A side of zero would divide by zero below, so an empty candidate comes back unchanged.
    if (width <= 0 || height <= 0)
        return candidate;
    // The tighter side decides: 1440 x 540 inside 720 x 540 gives min(0.5, 1) = 0.5 and so 720 x
    // 270.
    const double scale = std::min(static_cast<double>(bounds.Width()) / width, static_cast<double>(bounds.Height()) / height);
    return Rectangle2D::FromCenter(candidate.Center(), width * scale, height * scale);
}

QByteArray Encode(const QImage& image, ImageService::Encoder encoder, QSize size, float quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, encoder == ImageService::Encoder::Png ? "png" : "jpeg");
    // The quality has no effect for PNG. Rounding matters because 0.55f * 100 need not come out as
    // exactly 55 in floating point.
    if (encoder == ImageService::Encoder::Jpeg)
        writer.setQuality(static_cast<int>(std::lround(quality * 100)));
    const QImage scaled =
        size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!writer.write(scaled))
        throw Diagnostics::FormatException(QStringLiteral("The image could not be encoded: %1").arg(writer.errorString()));
    return bytes;
}

} // namespace

Types::Async::SharedTask<Rectangle2D> ImageService::GetImageBounds(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                                 std::shared_ptr<Document::IPage> page)
{
    const Rectangle2D crop = page->CropBounds();
    const Point2D centre = crop.Center();
    // The page's rotation, taken as degrees, is applied backwards about the crop centre, so the
    // centre stays put. A 600 x 800 crop box gives 540 x 720, and on a page turned by 90 degrees
    // 720 x 540.
    const auto turn = Types::Geometry::Matrix2D::CreateRotation(
        -static_cast<double>(static_cast<int>(page->Rotation())) * M_PI / 180.0, centre);
    const Rectangle2D allowed = crop.Scale(0.9, centre).Transform(turn).Bounds();
    const auto properties = co_await file->GetImageProperties();
    const Rectangle2D candidate = Rectangle2D::FromCenter(centre, properties.Width, properties.Height);
    co_return allowed.Contains(candidate) ? candidate : FitInside(candidate, allowed);
}

Types::Async::SharedTask<std::shared_ptr<Document::Data::DataRectangle>>
ImageService::CreateDataImageFromFile(std::shared_ptr<Shared::Services::Storage::IFile> file, std::shared_ptr<Document::IPage> page)
{
    const Rectangle2D crop = page->CropBounds();
    const Rectangle2D bounds = crop.Scale(0.9, crop.Center());
    const auto document = page->Document();
    const bool online = document && document->IsOnline();
    const Prepared prepared = co_await GetImageStreamFromFile(file, online);
    // Online documents force the limit, so an empty stream here can mean that no attempt fitted.
    if (prepared.Stream.isEmpty())
        co_return nullptr;
    co_return Document::Data::DataRectangle::CreateNewImage(page, bounds, false, true, prepared.Stream, prepared.Properties);
}

Types::Async::SharedTask<QByteArray> ImageService::GetCompressedStreamFromStream(QByteArray stream)
{
    // The test is strict, so a stream of exactly the limit is encoded again.
    if (stream.size() < MaxFileSize)
        co_return stream;
    co_await Types::Async::ResumeOnThreadPool();
    const auto [image, encoder] = DecodeImage(stream);
    const auto compressed = CompressToImageAnnotationLimit(image, encoder, true);
    co_return compressed ? compressed->first : QByteArray();
}

Types::Async::SharedTask<ImageService::Prepared>
ImageService::GetImageStreamFromFile(std::shared_ptr<Shared::Services::Storage::IFile> file, bool forceMaxLimit)
{
    Prepared prepared;
    prepared.Properties = co_await file->GetImageProperties();
    const auto size = co_await file->GetSize();
    const auto memory = Shared::Services::Storage::ByteStream::FromBytes();
    co_await file->CopyTo(memory);
    // Reading has to start at the first byte, not where the copy ended.
    memory->Seek(0);
    const QByteArray bytes = memory->ReadAll();
    if (size < static_cast<uint64_t>(MaxFileSize)) {
        prepared.Stream = bytes;
        co_return prepared;
    }
    co_await Types::Async::ResumeOnThreadPool();
    const auto [image, encoder] = DecodeImage(bytes);
    // If nothing fits and the limit is forced, the stream stays empty while the properties keep
    // the file's values.
    if (const auto compressed = CompressToImageAnnotationLimit(image, encoder, forceMaxLimit)) {
        prepared.Stream = compressed->first;
        prepared.Properties.Width = static_cast<uint32_t>(compressed->second.width());
        prepared.Properties.Height = static_cast<uint32_t>(compressed->second.height());
        // The pixels are already turned upright.
        prepared.Properties.Orientation = Shared::Services::Storage::PhotoOrientation::Normal;
    }
    co_return prepared;
}

std::pair<QImage, ImageService::Encoder> ImageService::DecodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A static Qt setting: it holds for the whole process, not just for this reader.
    reader.setAllocationLimit(AllocationLimitMegabytes);
    // Asked before read(), while the buffer still stands at the start of the image.
    const bool png = reader.format() == "png";
    QImage image = reader.read();
    if (image.isNull())
        throw Diagnostics::FormatException(QStringLiteral("The image could not be read: %1").arg(reader.errorString()));
    return {image, png || image.hasAlphaChannel() ? Encoder::Png : Encoder::Jpeg};
}

std::optional<std::pair<QByteArray, QSize>> ImageService::CompressToImageAnnotationLimit(const QImage& image,
                                                                                         Encoder encoder,
                                                                                         bool forceMaxLimit)
{
    SetCompressProgressPercent(0);
    QByteArray last;
    QSize lastSize;
    // Scale runs through about 1, 0.6 and 0.2; the next step falls below the minimum. A 4000 x
    // 3000 image is tried at that size, at 2400 x 1800 and at 800 x 600, and a JPEG at 13
    // qualities from 100 down to 40 for each.
    for (float scale = MaxImageWidth; scale >= MinImageWidth; scale -= ReductionAmount) {
        const QSize size(std::max(1, static_cast<int>(image.width() * scale)),
                         std::max(1, static_cast<int>(image.height() * scale)));
        if (encoder == Encoder::Jpeg) {
            for (int quality = 100; quality >= 40; quality -= 5) {
                UpdateProgressPercentEstimation();
                QByteArray attempt = Encode(image, encoder, size, quality / 100.0f);
                if (attempt.size() < MaxFileSize)
                    return std::pair{std::move(attempt), size};
            }
        }
        // PNG has no quality steps, so this is its one attempt per scale. For JPEG it leaves a
        // full-quality result to return when nothing fits.
        last = Encode(image, encoder, size, 1.0f);
        lastSize = size;
        if (last.size() < MaxFileSize)
            return std::pair{last, size};
    }
    if (forceMaxLimit)
        return std::nullopt;
    return std::pair{last, lastSize};
}

void ImageService::UpdateProgressPercentEstimation()
{
    // Counting from 0 in steps of 3 reaches 96, then 99, and stays there however many attempts
    // follow.
    SetCompressProgressPercent(_compressProgressPercent > 97 ? 99 : _compressProgressPercent + 3);
}

} // namespace Kestrova::Shared::Canvas::Services::Image
