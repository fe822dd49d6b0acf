#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services/Storage/FilePropertiesImage.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <atomic>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataRectangle;
}

namespace Kestrova::Shared::Canvas::Services::Image {

// Prepares images for image stamps: places them on a page and keeps every
// embedded image under 2 MiB by encoding it again, smaller. Image files are
// untrusted: decoding stops at an allocation limit with a clear error.
class ImageService final : public Foundation::NotifyBase2
{
public:
    static constexpr int MaxFileSize = 2097152;
    static constexpr float MaxImageWidth = 1.0f;
    static constexpr float MinImageWidth = 0.15f;
    static constexpr float ReductionAmount = 0.4f;
    // Decoded images larger than this many megabytes are refused.
    static constexpr int AllocationLimitMegabytes = 512;

    enum class Encoder { Png, Jpeg };

    // Rises by 3 per attempt while re-encoding, never past 99.
    int CompressProgressPercent() const { return _compressProgressPercent; }

    // Where the image would stand on the page: centred in the crop box at
    // its pixel size in points, fitted into 90 % of the box (turned with the
    // page) when larger.
    Types::Async::SharedTask<Types::Geometry::Rectangle2D> GetImageBounds(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                                        std::shared_ptr<Document::IPage> page);
    // An image stamp record, none when no image results (a cloud document
    // refuses one it cannot bring under the limit).
    Types::Async::SharedTask<std::shared_ptr<Document::Data::DataRectangle>>
    CreateDataImageFromFile(std::shared_ptr<Shared::Services::Storage::IFile> file, std::shared_ptr<Document::IPage> page);
    // The bytes themselves below the limit; else encoded again under it, or
    // none when that cannot be done.
    Types::Async::SharedTask<QByteArray> GetCompressedStreamFromStream(QByteArray stream);

    struct Prepared
    {
        QByteArray Stream;
        Shared::Services::Storage::FilePropertiesImage Properties;
    };
    Types::Async::SharedTask<Prepared> GetImageStreamFromFile(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                             bool forceMaxLimit);

    // Decodes within the allocation limit, turned by its orientation; the
    // encoder for it (PNG for PNG sources and for any image with alpha, which
    // JPEG would turn black). Throws FormatException for data that is no
    // image or too large.
    static std::pair<QImage, Encoder> DecodeImage(const QByteArray& bytes);
    // The search over quality and scale: none when nothing fits and
    // forceMaxLimit; else the last attempt even when it is too large.
    std::optional<std::pair<QByteArray, QSize>> CompressToImageAnnotationLimit(const QImage& image, Encoder encoder,
                                                                               bool forceMaxLimit);
    void UpdateProgressPercentEstimation();

private:
    void SetCompressProgressPercent(int value) { SetValue(_compressProgressPercent, value, "CompressProgressPercent"); }

    int _compressProgressPercent = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Image
