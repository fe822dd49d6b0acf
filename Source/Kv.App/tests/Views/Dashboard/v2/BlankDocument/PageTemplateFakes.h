#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/IDocumentTemplateOperations.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "KvTesting/Cloud/UnusedDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include "KvTesting/Document/UnusedPdfFileService.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <stdexcept>

// Fakes around the page template service: a cache of templates in a
// folder, a cloud that answers as told, a PDF service that writes a file.
namespace Kestrova::Testing::PageTemplates {

// The result type of the overrides below. They fill it in three ways: as a coroutine, from a
// completed source, or by passing on the task of a real object.
template <typename T>
using Task = Shared::Types::Async::SharedTask<T>;
using Shared::Services::Storage::IFile;
using Services::ICommonFolders;
using Services::NullFileSystemService;

// Answers are fixed and the setter does nothing, so automatic calibration stays off even after a
// call to turn it on.
class TemplateSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
    bool IsMetric() const override { return true; }
    bool EnableAutoApplyCalibration() const override { return false; }
    void SetEnableAutoApplyCalibration(bool) override {}
};

// Each kind of folder is the same directory. A file stored through one is found through the
// others, and equal names collide.
class TemplateFolders final : public ICommonFolders
{
public:
    explicit TemplateFolders(const QString& path)
        : _folder(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path, Shared::Services::Storage::StorageType::LocalState))
    {
    }
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _folder; }

private:
    std::shared_ptr<Shared::Services::Storage::DirectoryWrapper> _folder;
};

// Only AppData is replaced; the rest keeps the behaviour of the null service.
class TemplateFileSystem final : public NullFileSystemService
{
public:
    explicit TemplateFileSystem(const QString& path) : _folders(std::make_shared<TemplateFolders>(path)) {}
    std::shared_ptr<ICommonFolders> AppData() const override { return _folders; }

private:
    std::shared_ptr<TemplateFolders> _folders;
};

// The real cache, whose writes fail while FailSaves is set.
class SwitchableCache final : public Services::ICacheService
{
public:
    using ICacheService::Load;
    using ICacheService::Save;
    // Reads go to the real cache even while FailSaves is set, so data stored earlier can still be
    // loaded.
    Task<QByteArray> Load(QString key, std::shared_ptr<IDirectory> folder) override { return _real.Load(key, folder); }
    Task<void> Save(QString key, QByteArray data, std::shared_ptr<IDirectory> folder) override
    {
        // Counted before the failure, so Saves includes attempts that threw.
        ++Saves;
        // This method is not a coroutine, so the exception leaves the call itself and no task is
        // returned. The real cache isn't reached and keeps what it had.
        if (FailSaves)
            throw std::runtime_error("the disk is full");
        return _real.Save(key, data, folder);
    }
    Task<bool> Exists(QString key, std::shared_ptr<IDirectory> folder) override { return _real.Exists(key, folder); }
    Task<bool> Delete(QString key, std::shared_ptr<IDirectory> folder) override { return _real.Delete(key, folder); }

    // May be switched between two saves to let one pass and the next fail.
    bool FailSaves = false;
    int Saves = 0;

private:
    Services::CacheService _real;
};

// The template cache: the change stream the test pushes, PDF files in a
// folder of the test, thumbnails that arrive as the test says.
class TemplateRepository final : public ::Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    // The folder must already exist, because opening a file for writing doesn't create its
    // directory.
    explicit TemplateRepository(QString folder) : _folder(std::move(folder)) {}

    // The stream replays its last event, so a change pushed before the service subscribes still
    // arrives; of several earlier ones only the last does.
    void Push(Cloud::Events::DocumentTemplatesDataEventArgs change)
    {
        Stream->OnNext(std::make_shared<const Cloud::Events::DocumentTemplatesDataEventArgs>(std::move(change)));
    }
    // The single place that builds the name, so creating, reading and deleting agree: id "a" gives
    // "a-template.pdf" in the folder.
    QString PdfPath(const QString& id) const { return QDir(_folder).filePath(id + QStringLiteral("-template.pdf")); }

    Task<Cloud::CacheStream<Cloud::DocumentTemplatesEvent>> GetDocumentTemplates() override { co_return Stream; }
    Task<std::shared_ptr<IFile>> CreateDocumentTemplateFile(QString templateId) override
    {
        // Opening for writing empties a file left under the same id. In this coroutine a failure
        // is carried by the task and surfaces when it is awaited.
        QFile file(PdfPath(templateId));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create");
        // Closed before the wrapper is handed out, so that the PDF writer can open the path
        // itself.
        file.close();
        co_return std::make_shared<Shared::Services::Storage::FileWrapper>(PdfPath(templateId), Shared::Services::Storage::StorageType::LocalState);
    }
    Task<std::shared_ptr<IFile>> GetDocumentTemplateFile(QString templateId) override
    {
        // Existence isn't checked: an id that was never created still gets a wrapper, for a path
        // with no file.
        co_return std::make_shared<Shared::Services::Storage::FileWrapper>(PdfPath(templateId), Shared::Services::Storage::StorageType::LocalState);
    }
    Task<void> DeleteDocumentTemplateFile(QString templateId) override
    {
        // Recorded even if there was no file to remove. PDFs and thumbnails share one list, so
        // "a.pdf" and "a.thumbnail" also show the order of deletion.
        Deleted.append(templateId + QStringLiteral(".pdf"));
        QFile::remove(PdfPath(templateId));
        co_return;
    }
    Task<std::optional<QByteArray>> GetDocumentTemplateThumbnail(QString templateId) override
    {
        // Counts each request, whether or not it finds something.
        ++ThumbnailReads;
        std::optional<QByteArray> answer;
        if (!PendingThumbnails.isEmpty())
            answer = PendingThumbnails.takeFirst();
        else if (Thumbnails.contains(templateId))
            answer = Thumbnails.value(templateId);
        // Completed at once, without a coroutine frame for the optional.
        Shared::Types::Async::TaskCompletionSource<std::optional<QByteArray>> read;
        // The source is completed before its task is returned, so the caller gets a finished task.
        read.TrySetResult(std::move(answer));
        return read.Task();
    }
    Task<void> SetDocumentTemplateThumbnail(QString templateId, QByteArray bytes) override
    {
        // Replaces the stored bytes, but an entry waiting in PendingThumbnails is still answered
        // first.
        Thumbnails.insert(templateId, bytes);
        co_return;
    }
    Task<void> DeleteDocumentTemplateThumbnail(QString templateId) override
    {
        Deleted.append(templateId + QStringLiteral(".thumbnail"));
        Thumbnails.remove(templateId);
        co_return;
    }

    // The rest of the cache is not used by the template service.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic pop

    Cloud::CacheStream<Cloud::DocumentTemplatesEvent> Stream =
        Shared::Types::Reactive::ReplaySubject<Cloud::DocumentTemplatesEvent>::Create(Shared::Types::Reactive::ReplayMode::Last);
    // A read consults this only once PendingThumbnails is empty. With an empty optional and then
    // bytes pending, the first read finds nothing, the second gets those bytes and the third gets
    // what is stored here.
    QHash<QString, QByteArray> Thumbnails;
    // Answers of the next thumbnail reads, before the stored ones.
    QList<std::optional<QByteArray>> PendingThumbnails;
    int ThumbnailReads = 0;
    QStringList Deleted;

private:
    QString _folder;
};

// The cloud's template endpoints, answering as told.
class TemplateCloud final : public ::Kestrova::Cloud::Testing::UnusedDocumentService
{
public:
    Task<bool> UploadPageTemplatePdf(std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                                     ::Kestrova::Enumerations::FileCompressionType compressionType, QString fileName,
                                     Cloud::Data::Document::UploadPageTemplatePdfDto record, ProgressSink, std::stop_token,
                                     QString correlationId) override
    {
        // Raised before the throw, so a retry after a lost connection shows as 2.
        ++Uploads;
        if (ThrowOnUpload)
            throw std::runtime_error("connection reset");
        // A null stream is recorded as empty bytes.
        UploadedBytes = stream ? stream->ReadAll() : QByteArray();
        Compression = compressionType;
        FileName = fileName;
        Record = record;
        CorrelationId = correlationId;
        co_return UploadAnswer;
    }
    Task<bool> RemovePageTemplate(QString templateId) override
    {
        // Recorded whatever the answer, so a refused removal is listed too.
        Removed.append(templateId);
        co_return RemoveAnswer;
    }
    Task<bool> EditPageTemplateName(QString templateId, QString name, QString) override
    {
        // An entry reads "id=name". The third argument is not kept.
        Renamed.append(templateId + QStringLiteral("=") + name);
        co_return RenameAnswer;
    }

    // An upload can fail in two ways: false here is a refusal by the cloud, while ThrowOnUpload is
    // an exception in the task.
    bool UploadAnswer = true;
    bool ThrowOnUpload = false;
    bool RemoveAnswer = true;
    bool RenameAnswer = true;
    int Uploads = 0;
    // These fields hold the last upload that got past the throw. Compression reads GZip even
    // before the first one, so a check on it needs a check on Uploads as well.
    QByteArray UploadedBytes;
    ::Kestrova::Enumerations::FileCompressionType Compression = ::Kestrova::Enumerations::FileCompressionType::GZip;
    QString FileName;
    Cloud::Data::Document::UploadPageTemplatePdfDto Record;
    QString CorrelationId;
    QStringList Removed;
    QStringList Renamed;
};

// Registering leaves no trace and gives a new default registration; only refreshes are recorded.
class TemplateDownloads final : public Cloud::Services::IDownloadService
{
public:
    Task<std::shared_ptr<Cloud::Services::DownloadRegistration>> Register(Cloud::Services::CloudResource) override
    {
        co_return std::make_shared<Cloud::Services::DownloadRegistration>();
    }
    Task<void> Refresh(Cloud::Services::CloudResource resource) override
    {
        // Only the kind of resource is kept, so two templates of the same kind can't be told apart
        // here.
        Refreshed.append(static_cast<int>(resource.Type));
        co_return;
    }
    QList<int> Refreshed;
};

// Writes a small file for every template PDF asked for (none while
// WritesNothing), and opens the document the test gives.
class TemplatePdfService final : public Document::UnusedPdfFileService
{
public:
    Task<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile> file, bool autoFix) override
    {
        // A null file is recorded as an empty name instead of failing.
        Opened.append(file ? file->Name() : QString());
        OpenedWithRepair = autoFix;
        co_return OpenedDocument;
    }
    Task<void> CreateTemplatePdf(std::shared_ptr<IFile> target, QString title, QString author,
                                 Shared::Document::PaperSize, std::shared_ptr<IPage>, bool isFlattenAnnots) override
    {
        // An entry reads "Plan by Ada", or "Plan by Ada flat" when annotations are flattened. It
        // is added before the write, so it doesn't prove that a file exists.
        Written.append(title + QStringLiteral(" by ") + author + (isFlattenAnnots ? QStringLiteral(" flat") : QString()));
        // With WritesNothing the task succeeds and the target stays as it was, which is empty if
        // the repository has just created it.
        if (!WritesNothing) {
            QFile file(target->Path());
            // The write is tried only if the file opened, and a negative result means an error.
            // The 13 bytes make the file non-empty but are not a complete PDF.
            if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.7 page") < 0)
                throw std::runtime_error("cannot write");
        }
        co_return;
    }

    // Returned for each file opened, and null until a test sets it.
    std::shared_ptr<IDocument> OpenedDocument;
    QStringList Opened;
    bool OpenedWithRepair = false;
    QStringList Written;
    bool WritesNothing = false;
};

// Passes uploads on to the real operations and counts them, so a test sees both the effect and the
// number of calls.
class TemplateUploads final : public Views::Dashboard::v2::BlankDocument::IDocumentTemplateOperations
{
public:
    explicit TemplateUploads(std::shared_ptr<IDocumentTemplateOperations> real) : _real(std::move(real)) {}
    Task<bool> Upload(std::shared_ptr<IFile> file, QString templateId, QString name, Shared::Document::PaperSize paperSize,
                      std::stop_token token) override
    {
        // Counted before forwarding, so an upload that then fails is included.
        ++Calls;
        return _real->Upload(std::move(file), std::move(templateId), std::move(name), paperSize, token);
    }
    // Not counted: Calls stands for uploads alone.
    Task<bool> DownloadAllTemplates() override { return _real->DownloadAllTemplates(); }
    int Calls = 0;

private:
    // Must not be null, since both methods call through it unchecked.
    std::shared_ptr<IDocumentTemplateOperations> _real;
};

} // namespace Kestrova::Testing::PageTemplates
