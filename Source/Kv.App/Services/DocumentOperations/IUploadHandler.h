#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace Kestrova::Services {
class IDocumentHost;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::DocumentManagement {

// The annotation commands of an upload by page id, in page order.
using PageAnnotationCommands = QList<QPair<QString, QList<Cloud::Data::AnnotationCommand>>>;

// What an upload sends about a document besides its PDF. No record means
// the reading was cancelled.
struct UploadData
{
    std::optional<Cloud::Data::UploadPdfDto> UploadDto;
    PageAnnotationCommands Commands;
    QList<Cloud::Data::BookmarkCommandDto> Bookmarks;
};

// A held upload slot; dropping the last reference frees it.
class UploadSlot
{
public:
    explicit UploadSlot(std::function<void()> release) : _release(std::move(release)) {}
    UploadSlot(const UploadSlot&) = delete;
    UploadSlot& operator=(const UploadSlot&) = delete;
    ~UploadSlot() { Dispose(); }

    void Dispose()
    {
        auto release = std::move(_release);
        _release = nullptr;
        if (release)
            release();
    }

private:
    std::function<void()> _release;
};

// The single steps of uploading a local PDF as a new cloud document, one
// handler per window. The order of the steps belongs to its caller.
class IUploadHandler
{
public:
    using IFile = Shared::Services::Storage::IFile;
    using ProgressSink = std::function<void(std::int32_t)>;
    template <typename T = void>
    using Task = Shared::Types::Async::SharedTask<T>;

    virtual ~IUploadHandler() = default;

    virtual std::int32_t UploadQuota() const = 0;
    virtual std::int32_t FileSizeQuota() const = 0;

    virtual void FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main) = 0;
    virtual Task<bool> EnsureLoggedIn() = 0;
    virtual bool HasQuota() const = 0;
    virtual Task<bool> HasFileSizeQuota(std::shared_ptr<IFile> file) = 0;
    virtual Task<bool> EnsureFileIsSaved(std::shared_ptr<IFile> file) = 0;
    virtual Task<QString> GetRecentFileKey(std::shared_ptr<IFile> file) = 0;
    // Throws OperationCanceledException when stopped before the slot is free.
    virtual Task<std::shared_ptr<UploadSlot>> QueueUpload(std::stop_token token) = 0;
    virtual Task<> RemoveRecentFiles(QString key) = 0;
    virtual Task<> MakeTabCloud(std::shared_ptr<IFile> file, std::shared_ptr<IFile> optimizedFile, QString cloudId,
                                std::shared_ptr<Services::IDocumentHost> originDocumentHost) = 0;
    virtual UploadData GetUploadDataFromDocument(const std::shared_ptr<Shared::Document::IDocument>& document,
                                                 const ProgressSink& progress, std::stop_token token) = 0;
    virtual Task<std::optional<Cloud::Data::UploadPdfResponseDto>>
    UploadDocument(std::shared_ptr<IFile> file, Enumerations::FileCompressionType compressionType, QString fileName,
                   Cloud::Data::UploadPdfDto uploadDto, QString correlationId, ProgressSink progress,
                   std::stop_token token) = 0;
    virtual Task<std::pair<bool, QString>> WaitForUpload(QString id, std::int32_t timeout, std::stop_token token) = 0;
    virtual Task<bool> UploadAnnotations(QString documentId, PageAnnotationCommands allAnnotations,
                                         QString correlationId, std::stop_token token) = 0;
    virtual Task<bool> WaitForAnnotationsProcessed(QString documentId, std::int32_t totalAnnotations,
                                                   ProgressSink progress, QString correlationId,
                                                   std::stop_token token) = 0;
    virtual Task<bool> UploadBookmarks(QString documentId, QList<Cloud::Data::BookmarkCommandDto> bookmarkCommands,
                                       QString correlationId, std::stop_token token) = 0;
};

} // namespace Kestrova::DocumentManagement
