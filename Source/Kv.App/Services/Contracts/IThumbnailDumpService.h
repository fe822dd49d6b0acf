#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// Page thumbnails of files that are not open, kept on disk between runs.
// Thumbnails are encoded images; a null array is none.
class IThumbnailDumpService
{
public:
    virtual ~IThumbnailDumpService() = default;

    // Null when nothing is stored for the key, page and size.
    virtual Shared::Types::Async::SharedTask<QByteArray> CachedThumbnailRead(QString key, std::uint32_t pageNumber,
                                                                            std::uint32_t width, std::uint32_t height,
                                                                            std::stop_token stop) = 0;
    virtual Shared::Types::Async::SharedTask<void> CachedThumbnailWrite(QByteArray stream, QString key,
                                                                       std::uint32_t pageNumber, std::uint32_t width,
                                                                       std::uint32_t height, std::stop_token stop) = 0;
    // Null for a password-protected file or a page past the last.
    virtual Shared::Types::Async::SharedTask<QByteArray>
    CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile> file, std::uint32_t pageNumber,
                    std::uint32_t width, std::uint32_t height, std::stop_token stop) = 0;
};

} // namespace Kestrova::Services
