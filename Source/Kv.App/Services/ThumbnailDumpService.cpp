#include "Kv.App/Services/ThumbnailDumpService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QCryptographicHash>

namespace Kestrova::Services {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Storage::ByteStream;
using Shared::Services::Storage::CollisionOption;
using Shared::Services::Storage::IDirectory;
using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Async::SharedTask;

Shared::Types::Async::AsyncLock<QString> ThumbnailDumpService::FileLock;

namespace {

void ThrowIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw OperationCanceledException();
}

} // namespace

ThumbnailDumpService::ThumbnailDumpService(std::shared_ptr<IFileSystemService> fileSystemService,
                                           std::shared_ptr<IPdfFileService> pdfFileService)
    : _fileSystemService(std::move(fileSystemService))
    , _pdfFileService(std::move(pdfFileService))
{
    if (!_fileSystemService)
        throw ArgumentNullException(QStringLiteral("fileSystemService"));
    if (!_pdfFileService)
        throw ArgumentNullException(QStringLiteral("pdfFileService"));
}

QString ThumbnailDumpService::FolderName(const QString& key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString ThumbnailDumpService::FileName(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height)
{
    return QStringLiteral("%1.%2x%3.jpg").arg(pageNumber).arg(width).arg(height);
}

SharedTask<std::shared_ptr<IDirectory>> ThumbnailDumpService::KeyFolder(QString key)
{
    std::shared_ptr<IDirectory> root;
    {
        const std::scoped_lock lock(_rootLock);
        root = _root;
    }
    if (!root) {
        auto opening = _fileSystemService->AppData()->LocalVFolder()->CreateOrOpenDirectory(
            QString::fromLatin1(ThumbnailFolderName));
        root = co_await std::move(opening);
        const std::scoped_lock lock(_rootLock);
        _root = root;
    }
    auto opening = root->CreateOrOpenDirectory(FolderName(key));
    co_return co_await std::move(opening);
}

SharedTask<QByteArray> ThumbnailDumpService::CachedThumbnailRead(QString key, std::uint32_t pageNumber,
                                                                 std::uint32_t width, std::uint32_t height,
                                                                 std::stop_token stop)
{
    auto opening = KeyFolder(key);
    const auto folder = co_await std::move(opening);
    ThrowIfStopped(stop);
    const QString name = FileName(pageNumber, width, height);
    const QString lockKey = FolderName(key) + '/' + QString::number(pageNumber);
    auto held = co_await FileLock.Lock(lockKey);
    auto reading = folder->ReadFile(name);
    co_return co_await std::move(reading);
}

SharedTask<void> ThumbnailDumpService::CachedThumbnailWrite(QByteArray stream, QString key, std::uint32_t pageNumber,
                                                            std::uint32_t width, std::uint32_t height,
                                                            std::stop_token stop)
{
    auto opening = KeyFolder(key);
    const auto folder = co_await std::move(opening);
    ThrowIfStopped(stop);
    const QString name = FileName(pageNumber, width, height);
    const QString lockKey = FolderName(key) + '/' + QString::number(pageNumber);
    auto held = co_await FileLock.Lock(lockKey);
    auto creating = folder->CreateFile(name, CollisionOption::ReplaceExisting);
    const auto file = co_await std::move(creating);
    auto copying = file->CopyFrom(ByteStream::FromBytes(stream));
    co_await std::move(copying);
}

SharedTask<QByteArray> ThumbnailDumpService::CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                             std::uint32_t pageNumber, std::uint32_t width,
                                                             std::uint32_t height, std::stop_token stop)
{
    if (!file)
        throw ArgumentNullException(QStringLiteral("file"));
    auto opening = _pdfFileService->Open(std::move(file), false);
    const auto document = co_await std::move(opening);
    if (!document)
        co_return QByteArray();
    struct Closer
    {
        std::shared_ptr<Shared::Document::IDocument> document;
        ~Closer() { document->Dispose(); }
    } closer{document};
    if (document->IsPasswordProtected())
        co_return QByteArray();
    document->Initialize();
    if (document->IsDisposed() || pageNumber == 0 || pageNumber > document->PageCount())
        co_return QByteArray();
    ThrowIfStopped(stop);
    const auto page = document->GetPage(pageNumber);
    auto rendering = page->RenderThumbnail(width, height, true, false, stop);
    co_return co_await std::move(rendering);
}

} // namespace Kestrova::Services
