#pragma once

#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}

namespace Kestrova::Services {

class IFileSystemService;
class IPdfFileService;

// Thumbnails under "v2/Thumbnails", one folder per key, one file per page
// and size ("{page}.{width}x{height}.jpg"). A thumbnail is never read while
// it is written.
class ThumbnailDumpService final : public IThumbnailDumpService
{
public:
    static constexpr const char* ThumbnailFolderName = "Thumbnails";

    // Both are required (ArgumentNullException naming them).
    ThumbnailDumpService(std::shared_ptr<IFileSystemService> fileSystemService,
                         std::shared_ptr<IPdfFileService> pdfFileService);

    Shared::Types::Async::SharedTask<QByteArray> CachedThumbnailRead(QString key, std::uint32_t pageNumber,
                                                                    std::uint32_t width, std::uint32_t height,
                                                                    std::stop_token stop) override;
    Shared::Types::Async::SharedTask<void> CachedThumbnailWrite(QByteArray stream, QString key,
                                                               std::uint32_t pageNumber, std::uint32_t width,
                                                               std::uint32_t height, std::stop_token stop) override;
    Shared::Types::Async::SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                                std::uint32_t pageNumber, std::uint32_t width,
                                                                std::uint32_t height, std::stop_token stop) override;

    // Keys come from callers (access tokens, paths): the folder is named by
    // the key's digest so that no key can reach outside the cache.
    static QString FolderName(const QString& key);
    static QString FileName(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height);

private:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> KeyFolder(QString key);

    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IPdfFileService> _pdfFileService;
    std::mutex _rootLock;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _root;
    // Per file and page: thumbnails of page 1 of different files do not wait
    // for each other.
    static Shared::Types::Async::AsyncLock<QString> FileLock;
};

} // namespace Kestrova::Services
